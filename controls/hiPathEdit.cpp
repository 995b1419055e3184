// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiPathEdit.h"

#include "runtime/Read.h"
#include "shared/PathText.h"

#include <QLineEdit>

void THIPathEdit::doPath(TData &data, uint16_t)
{
    showText(PathFromBytes(ReadString(data, TEventPoint())));
}

QByteArray THIPathEdit::currentText() const
{
    const auto *line = qobject_cast<const QLineEdit *>(widget());
    return line ? PathToBytes(line->text()) : QByteArray();
}
