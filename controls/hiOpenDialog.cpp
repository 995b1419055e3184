// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiOpenDialog.h"

#include "platform/FileDialog.h"
#include "runtime/Read.h"
#include "shared/Codepage.h"
#include "shared/PathText.h"

#include <QStringList>

QString THIOpenDialog::DialogFilter(const QByteArray &filter)
{
    const QStringList parts = FromCp1251(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

void THIOpenDialog::doExecute(TData &data, uint16_t)
{
    const QString current = PathFromBytes(ReadString(data, dtFileName, FileName));
    const QString chosen = AskOpenFileName(FromCp1251(Title), DialogFilter(Filter), StartFolderFor(current));
    if (chosen.isEmpty()) {
        ContinueWithNone(data, onCancel);
        return;
    }
    ContinueWithString(data, onExecute, PathToBytes(chosen));
}
