// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/Win.h"

#include "controls/Arguments.h"
#include "controls/ColorRef.h"
#include "controls/EventTap.h"
#include "controls/HintTip.h"
#include "shared/Codepage.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace {
// 0 left, 1 right, 2 middle, -1 any other button.
int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 0;
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    default:
        return -1;
    }
}

void setPaletteColor(QWidget *w, std::initializer_list<QPalette::ColorRole> roles, int32_t colorRef)
{
    QPalette palette = w->palette();
    for (QPalette::ColorRole role : roles)
        palette.setColor(role, ColorFromRef(colorRef));
    w->setPalette(palette);
}
} // namespace

TWin::TWin(QWidget *widget, int left, int top, int width, int height) : m_widget(widget)
{
    widget->setGeometry(left, top, width, height);
    if (!widget->isWindow()) widget->setVisible(true);
    m_tap = new TEventTap(widget,
                          [this](QObject *watched, QEvent *event) { return widgetEvent(watched, event); });
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { FireNone(onClick); });
}

TWin::~TWin()
{
    QWidget *w = m_widget.data();
    if (!w) return;
    delete m_tap.data();
    QObject::disconnect(w, nullptr, nullptr, nullptr);
    delete w;
}

QString TWin::widgetText(const QByteArray &text)
{
    QString s = FromCp1251(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

void TWin::setCaption(const QByteArray &caption)
{
    m_text = caption;
    showText(widgetText(caption));
    if (!m_named && m_widget) m_widget->setObjectName(FromCp1251(caption));
}

void TWin::setName(const QByteArray &name)
{
    m_named = true;
    if (m_widget) m_widget->setObjectName(FromCp1251(name));
}

THintTip *TWin::hintTip()
{
    if (!m_hint && m_widget) m_hint = new THintTip(m_widget);
    return m_hint.data();
}

void TWin::setHint(const QByteArray &hint)
{
    if (THintTip *tip = hintTip()) tip->setText(widgetText(hint));
}

void TWin::setHintTiming(int delayMs, int durationMs)
{
    if (THintTip *tip = hintTip()) tip->setTiming(delayMs, durationMs);
}

QByteArray TWin::hint() const
{
    return m_hint ? ToCp1251(m_hint->text()) : QByteArray();
}

void TWin::setEnabled(bool enabled)
{
    if (m_widget) m_widget->setEnabled(enabled);
}

void TWin::setVisible(bool visible)
{
    if (m_widget) m_widget->setVisible(visible);
}

void TWin::setFont(const TFontRec &font)
{
    if (!m_widget) return;
    QFont f = m_widget->font();
    if (!font.name.isEmpty()) f.setFamily(FromCp1251(font.name));
    if (font.size > 0) f.setPointSize(font.size);
    f.setBold(font.style & 1);
    f.setItalic(font.style & 2);
    f.setUnderline(font.style & 4);
    f.setStrikeOut(font.style & 8);
    m_widget->setFont(f);
    setTextColor(static_cast<int32_t>(font.color));
}

void TWin::setTextColor(int32_t colorRef)
{
    if (m_widget)
        setPaletteColor(m_widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, colorRef);
}

void TWin::setColor(int32_t colorRef)
{
    if (!m_widget) return;
    setPaletteColor(m_widget, {QPalette::Window, QPalette::Base, QPalette::Button}, colorRef);
    m_widget->setAutoFillBackground(true);
}

void TWin::showText(const QString &) {}

QByteArray TWin::currentText() const
{
    return m_text;
}

void TWin::doText(TData &data, uint16_t)
{
    m_text = ReadString(data, NoPoint);
    showText(widgetText(m_text));
}

void TWin::doEnabled(TData &data, uint16_t)
{
    setEnabled(ReadInteger(data, NoPoint) != 0);
}

void TWin::doVisible(TData &data, uint16_t)
{
    setVisible(ReadInteger(data, NoPoint) != 0);
}

void TWin::doShow(TData &, uint16_t)
{
    setVisible(true);
}

void TWin::doHide(TData &, uint16_t)
{
    setVisible(false);
}

void TWin::doBringToFront(TData &, uint16_t)
{
    if (m_widget) m_widget->raise();
}

void TWin::doSendToBack(TData &, uint16_t)
{
    if (m_widget) m_widget->lower();
}

void TWin::doHint(TData &data, uint16_t)
{
    setHint(ReadString(data, NoPoint));
}

void TWin::doFont(TData &data, uint16_t)
{
    if (IsFont(data) && data.ref) setFont(*static_cast<const TFontRec *>(data.ref));
}

void TWin::doTextColor(TData &data, uint16_t)
{
    setTextColor(ReadInteger(data, NoPoint));
}

void TWin::doColor(TData &data, uint16_t)
{
    setColor(ReadInteger(data, NoPoint));
}

void TWin::doLeft(TData &data, uint16_t)
{
    if (m_widget) m_widget->move(ReadInteger(data, NoPoint), m_widget->y());
}

void TWin::doTop(TData &data, uint16_t)
{
    if (m_widget) m_widget->move(m_widget->x(), ReadInteger(data, NoPoint));
}

void TWin::doWidth(TData &data, uint16_t)
{
    if (m_widget) m_widget->resize(ReadInteger(data, NoPoint), m_widget->height());
}

void TWin::doHeight(TData &data, uint16_t)
{
    if (m_widget) m_widget->resize(m_widget->width(), ReadInteger(data, NoPoint));
}

void TWin::doMove(TData &data, uint16_t)
{
    const int left = ReadInteger(data, NoPoint);
    const int top = ReadInteger(data, NoPoint);
    if (m_widget) m_widget->move(left, top);
}

void TWin::getText(TData &data, uint16_t)
{
    SetString(data, currentText());
}

void TWin::getEnabled(TData &data, uint16_t)
{
    SetInteger(data, m_widget && m_widget->isEnabled() ? 1 : 0);
}

void TWin::getVisible(TData &data, uint16_t)
{
    SetInteger(data, m_widget && !m_widget->isHidden() ? 1 : 0);
}

void TWin::getLeft(TData &data, uint16_t)
{
    SetInteger(data, m_widget ? m_widget->x() : 0);
}

void TWin::getTop(TData &data, uint16_t)
{
    SetInteger(data, m_widget ? m_widget->y() : 0);
}

void TWin::getWidth(TData &data, uint16_t)
{
    SetInteger(data, m_widget ? m_widget->width() : 0);
}

void TWin::getHeight(TData &data, uint16_t)
{
    SetInteger(data, m_widget ? m_widget->height() : 0);
}

bool TWin::widgetEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return handleMouse(watched, event);
    default:
        break;
    }
    return false;
}

// True when the press is taken here: a press on a label that answers clicks (a list entry, a picture)
// goes no further, so that it does not also reach the window, which would start dragging the window.
bool TWin::handleMouse(QObject *watched, QEvent *event)
{
    if (watched != m_widget || !m_widget->isEnabled()) return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const int button = buttonNumber(mouse->button());
    if (button < 0) return false;
    const bool clicks = !qobject_cast<QAbstractButton *>(m_widget);
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressed = button == 0;
        FireInteger(onMouseDown, button);
        return qobject_cast<QLabel *>(m_widget) && onClick.connected();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        FireInteger(onDblClick, button);
    } else {
        const bool click = m_pressed && button == 0 && m_widget->rect().contains(mouse->position().toPoint());
        if (button == 0) m_pressed = false;
        FireInteger(onMouseUp, button);
        if (click && clicks) FireNone(onClick);
    }
    return false;
}
