// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiWinExec.h"

#include "platform/ShellOpen.h"
#include "runtime/MessageBox.h"
#include "runtime/Read.h"
#include "shared/Codepage.h"

#include <QDir>

namespace {

// Why `file` was not found, for a person.
QString notFoundText(const QByteArray &file)
{
    return QStringLiteral("The file \"%1\" was not found in:\n%2")
        .arg(FromCp1251(file.trimmed()), DocumentFolders().join(QLatin1Char('\n')));
}

// Why the document at `path` did not open, for a person: the opener's failure and where the file is.
QString failureText(const QString &path, const QString &failure)
{
    return QStringLiteral("The desktop could not open this file (%1). It is here:\n%2")
        .arg(failure, QDir::toNativeSeparators(path));
}

// Logs `text` and, with a caption, shows it in a box that does not wait.
void report(const QString &text, const QByteArray &caption)
{
    qWarning("quiven: %s", qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    if (!caption.isEmpty()) ShowNotice(ToCp1251(text), caption);
}

} // namespace

void THIWinExec::doShellOpen(TData &data, uint16_t)
{
    const QByteArray file = ReadString(data, dtFileName, FileName);
    // Read to keep the argument order of a multi-value event; a document takes no parameters.
    ReadString(data, dtParams, Params);
    const QString path = ShellOpenPath(file);
    if (path.isEmpty()) {
        report(notFoundText(file), FailureCaption);
        return;
    }
    // The answer comes when the opener has ended; this element may be gone by then.
    ShellOpen(path, [path, caption = FailureCaption](const QString &failure) {
        if (!failure.isEmpty()) report(failureText(path, failure), caption);
    });
}
