// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiButtonRush.h"

#include "controls/Arguments.h"
#include "controls/ColorRef.h"

#include <QEvent>
#include <QPushButton>

namespace {
enum Part { Light, Frame, Face, Text };
enum State { Normal, Hover, Pressed, Disabled, Focus };
constexpr int Shadow = 20;

constexpr ThiButtonRush::TColors DefaultColors = {
    0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, // normal
    -1,       -1,       -1,       -1,       // mouse over
    -1,       -1,       -1,       -1,       // pressed
    0xF0F0F0, 0xA0A0A0, 0xD8D8D8, 0x808080, // disabled
    -1,       -1,       -1,       -1,       // keyboard focus
    -1,                                     // shadow
};

// A piece of a colour list, or -1 when it is no number (empty, junk) and leaves its colour alone.
int32_t pieceValue(const QByteArray &piece)
{
    const int digit = piece.startsWith('-') || piece.startsWith('+') ? 1 : 0;
    if (piece.size() <= digit || piece.at(digit) < '0' || piece.at(digit) > '9') return -1;
    return StrToInt(piece);
}

QColor shade(const QColor &color, State state)
{
    switch (state) {
    case Hover:
        return color.lighter(112);
    case Pressed:
        return color.darker(115);
    default:
        return color;
    }
}

QString rule(const QString &selector, const QColor (&c)[4], const QColor &shadow)
{
    return QStringLiteral(
               "%1 { color: %2; border: 1px solid %3; border-bottom-color: %4; border-radius: 3px; "
               "padding: 0px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
               "stop:0 %5, stop:1 %6); }\n")
        .arg(selector, c[Text].name(), c[Frame].name(), shadow.name(), c[Light].name(), c[Face].name());
}
} // namespace

ThiButtonRush::ThiButtonRush(QWidget *parent, int left, int top, int width, int height,
                             const QByteArray &caption)
    : TWin(new QPushButton(parent), left, top, width, height), m_colors(DefaultColors)
{
    button()->setFocusPolicy(Qt::TabFocus);
    setCaption(caption);
    applyColors();
}

QPushButton *ThiButtonRush::button() const
{
    return static_cast<QPushButton *>(widget());
}

void ThiButtonRush::setColors(const QByteArray &list)
{
    const QList<QByteArray> pieces = list.split(';');
    for (int i = 0; i < ColorCount && i < pieces.size(); ++i) {
        const int32_t value = pieceValue(pieces.at(i).trimmed());
        if (value >= 0) m_colors[i] = value & 0xFFFFFF;
    }
    applyColors();
}

void ThiButtonRush::setPicture(const QPixmap &picture)
{
    if (!button()) return;
    m_pictureShown = true;
    button()->setText(QString());
    button()->setIcon(QIcon(picture));
    button()->setIconSize(picture.deviceIndependentSize().toSize());
}

void ThiButtonRush::showText(const QString &text)
{
    if (button() && !m_pictureShown) button()->setText(text);
}

bool ThiButtonRush::widgetEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && m_sheetPending) applyColors();
    return TWin::widgetEvent(watched, event);
}

void ThiButtonRush::applyColors()
{
    if (!button()) return;
    // A style sheet is dear to parse and apply: a button that is not on screen (its window is being built
    // and its colours are usually set next, or its page is hidden) gets its sheet when it shows.
    m_sheetPending = !button()->isVisible();
    if (m_sheetPending) return;
    static const QString selectors[] = {QStringLiteral("QPushButton"), QStringLiteral("QPushButton:hover"),
                                        QStringLiteral("QPushButton:pressed"),
                                        QStringLiteral("QPushButton:disabled"),
                                        QStringLiteral("QPushButton:focus")};
    // Later rules win: focus, then mouse over, then pressed, then disabled.
    static const State order[] = {Normal, Focus, Hover, Pressed, Disabled};
    QString sheet;
    for (State state : order) {
        QColor c[4];
        for (int part = 0; part < 4; ++part) {
            const int32_t own = m_colors[state * 4 + part];
            c[part] = own >= 0 ? ColorFromRef(own) : shade(ColorFromRef(m_colors[part]), state);
        }
        const QColor shadow = m_colors[Shadow] >= 0 ? ColorFromRef(m_colors[Shadow]) : c[Frame];
        sheet += rule(selectors[state], c, shadow);
    }
    button()->setStyleSheet(sheet);
}

void ThiButtonRush::doColors(TData &data, uint16_t)
{
    setColors(ReadString(data, NoPoint));
}

void ThiButtonRush::doSelect(TData &, uint16_t)
{
    setColors(m_selectedColors);
}

void ThiButtonRush::doNormal(TData &, uint16_t)
{
    setColors(m_normalColors);
}
