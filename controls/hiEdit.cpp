#include "controls/hiEdit.h"

#include "controls/Arguments.h"
#include "platform/Codepage.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace {
// What QLineEdit takes for "no limit".
constexpr int NoLimit = 32767;
} // namespace

THIEdit::THIEdit(QWidget *parent, int left, int top, int width, int height, const QByteArray &text)
    : TWin(new QLineEdit(parent), left, top, width, height)
{
    QLineEdit *line = edit();
    QObject::connect(line, &QLineEdit::textEdited, line, [this] { FireString(onChange, currentText()); });
    QObject::connect(line, &QLineEdit::returnPressed, line, [this] { FireString(onEnter, currentText()); });
    setCaption(text);
}

QLineEdit *THIEdit::edit() const
{
    return static_cast<QLineEdit *>(widget());
}

void THIEdit::setMaxLength(int length)
{
    if (!edit()) return;
    const QString before = edit()->text();
    {
        const QSignalBlocker blocker(edit());
        edit()->setMaxLength(length > 0 ? length : NoLimit);
    }
    if (edit()->text() != before) FireString(onChange, currentText());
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
        edit()->setText(text);
    }
    FireString(onChange, currentText());
}

QByteArray THIEdit::currentText() const
{
    // One line, whatever was pasted or loaded: a typed text goes into a command as it is.
    return edit() ? OneLine(ToCp1251(edit()->text())) : QByteArray();
}
