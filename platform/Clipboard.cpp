// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clipboard.h"

#include "shared/Codepage.h"

#include <QClipboard>
#include <QGuiApplication>

void PutClipboardText(const QByteArray &text)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(FromCp1251(text));
}
