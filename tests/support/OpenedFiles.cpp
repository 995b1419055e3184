// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/OpenedFiles.h"

#include <QDesktopServices>

OpenedFiles::OpenedFiles()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

OpenedFiles::~OpenedFiles()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void OpenedFiles::open(const QUrl &url)
{
    paths.append(url.toLocalFile());
}
