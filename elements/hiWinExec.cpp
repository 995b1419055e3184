// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiWinExec.h"

#include "platform/Codepage.h"
#include "platform/ShellOpen.h"
#include "runtime/MessageBox.h"
#include "runtime/Read.h"

#include <QDir>

namespace {

// Why `file` did not open, for a person.
QString failureText(const QByteArray &file)
{
    const QString path = ShellOpenPath(file);
    if (!path.isEmpty())
        return QStringLiteral("No program to open this file was found (for a PDF file: install a PDF "
                              "viewer, and xdg-utils):\n%1")
            .arg(QDir::toNativeSeparators(path));
    return QStringLiteral("The file \"%1\" was not found in:\n%2")
        .arg(FromCp1251(file.trimmed()), DocumentFolders().join(QLatin1Char('\n')));
}

} // namespace

void THIWinExec::doShellOpen(TData &data, uint16_t)
{
    const QByteArray file = ReadString(data, dtFileName, FileName);
    // Read to keep the argument order of a multi-value event; a document takes no parameters.
    ReadString(data, dtParams, Params);
    if (ShellOpen(file)) return;
    const QString text = failureText(file);
    qWarning("quiven: %s", qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    if (!FailureCaption.isEmpty()) ShowMessageBox(ToCp1251(text), FailureCaption);
}
