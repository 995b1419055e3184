// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiEdit.h"

#include "controls/Arguments.h"
#include "shared/Codepage.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace {
// What QLineEdit takes for "no limit".
constexpr int NoLimit = 32767;
} // namespace

THIEdit::THIEdit(QWidget *parent, int left, int top, int width, int height, const QByteArray &text)
    : TWin(new QLineEdit(parent), left, top, width, height)
{
    QLineEdit *line = edit();
    QObject::connect(line, &QLineEdit::textEdited, line, [this](const QString &edited) {
        fitLimit(edited.size());
        FireString(onChange, currentText());
    });
    QObject::connect(line, &QLineEdit::returnPressed, line, [this] { FireString(onEnter, currentText()); });
    setCaption(text);
}

QLineEdit *THIEdit::edit() const
{
    return static_cast<QLineEdit *>(widget());
}

void THIEdit::setMaxLength(int length)
{
    m_limit = length > 0 ? length : 0;
    if (edit()) fitLimit(edit()->text().size());
}

void THIEdit::fitLimit(qsizetype textLength)
{
    const int typed = m_limit > 0 ? m_limit : NoLimit;
    const int wanted = int(std::max<qsizetype>(typed, textLength));
    QLineEdit *line = edit();
    if (line->maxLength() == wanted) return;
    // The widget sets its text again for a new limit, which moves the cursor to the end.
    const int cursor = line->cursorPosition();
    line->setMaxLength(wanted);
    line->setCursorPosition(cursor);
}

void THIEdit::setReadOnly(bool readOnly)
{
    if (edit()) edit()->setReadOnly(readOnly);
}

void THIEdit::doMaxLength(TData &data, uint16_t)
{
    setMaxLength(ReadInteger(data, NoPoint));
}

void THIEdit::showText(const QString &text)
{
    if (!edit()) return;
    {
        const QSignalBlocker blocker(edit());
        fitLimit(text.size());
        edit()->setText(text);
    }
    FireString(onChange, currentText());
}

QByteArray THIEdit::currentText() const
{
    // One line, whatever was pasted or loaded: a typed text goes into a command as it is.
    return edit() ? OneLine(ToCp1251(edit()->text())) : QByteArray();
}
