// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiButtonRush.h"

#include "controls/Arguments.h"
#include "controls/ColorRef.h"
#include "controls/SkinnedButton.h"

namespace {
enum Part { Light, Frame, Face, Text };
using State = TSkinnedButton::State;
using enum TSkinnedButton::State;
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

} // namespace

ThiButtonRush::ThiButtonRush(QWidget *parent, int left, int top, int width, int height,
                             const QByteArray &caption)
    : TWin(new TSkinnedButton(parent), left, top, width, height), m_colors(DefaultColors)
{
    button()->setFocusPolicy(Qt::TabFocus);
    setCaption(caption);
    applyColors();
}

TSkinnedButton *ThiButtonRush::button() const
{
    return static_cast<TSkinnedButton *>(widget());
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

void ThiButtonRush::applyColors()
{
    if (!button()) return;
    std::array<TSkinnedButton::Face, TSkinnedButton::StateCount> faces;
    for (int state = 0; state < TSkinnedButton::StateCount; ++state) {
        QColor c[4];
        for (int part = 0; part < 4; ++part) {
            const int32_t own = m_colors[state * 4 + part];
            c[part] = own >= 0 ? ColorFromRef(own) : shade(ColorFromRef(m_colors[part]), State(state));
        }
        const QColor shadow = m_colors[Shadow] >= 0 ? ColorFromRef(m_colors[Shadow]) : c[Frame];
        faces[state] = {c[Light], c[Frame], c[Face], c[Text], shadow};
    }
    button()->setFaces(faces);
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
