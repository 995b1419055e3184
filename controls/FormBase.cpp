// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/FormBase.h"

#include "controls/Arguments.h"
#include "controls/Pictures.h"
#include "platform/WindowHandle.h"
#include "runtime/StartList.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

TFormBase::TFormBase(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption,
                     Qt::WindowFlags flags, bool showAtStart)
    : TWin(new QWidget(parent, Qt::Window | flags), left, top, width, height), m_showAtStart(showAtStart)
{
    setCaption(caption);
    AddStartNotification(&TFormBase::start, this);
}

TFormBase::~TFormBase()
{
    RemoveStartNotifications(this);
}

void TFormBase::start(TDebug *self)
{
    auto *form = static_cast<TFormBase *>(self);
    form->m_started = true;
    FireNone(form->onCreate);
    if (form->m_showAtStart && !form->m_closed && form->widget()) form->widget()->show();
    if (form->onStartIdle.handler && form->widget())
        QTimer::singleShot(0, form->widget(), [form] {
            if (!form->m_closed) FireNone(form->onStartIdle);
        });
}

void TFormBase::setVisible(bool visible)
{
    if (m_started)
        TWin::setVisible(visible);
    else
        m_showAtStart = visible;
}

void TFormBase::setIcon(const QIcon &icon)
{
    if (widget()) widget()->setWindowIcon(icon);
}

namespace {
// Wayland has no window opacity: its platform plugin writes a warning for every attempt, which would fill
// the journal at each start.
bool OpacityShown()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
} // namespace

void TFormBase::setAlpha(int alpha)
{
    const int level = std::clamp(alpha, 0, 255);
    if (level == m_alpha) return;
    m_alpha = level;
    if (widget() && OpacityShown()) widget()->setWindowOpacity(level / 255.0);
}

void TFormBase::setWindowFlags(Qt::WindowFlags flags)
{
    QWidget *w = widget();
    if (!w || w->windowFlags() == flags) return;
    // Changing the flags hides a shown window.
    const bool shown = w->isVisible();
    w->setWindowFlags(flags);
    if (shown) w->show();
}

void TFormBase::setWindowFlag(Qt::WindowType hint, bool on)
{
    if (widget()) setWindowFlags(on ? widget()->windowFlags() | hint : widget()->windowFlags() & ~hint);
}

void TFormBase::setOnTop(bool onTop)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void TFormBase::setFrameless(bool frameless)
{
    setWindowFlag(Qt::FramelessWindowHint, frameless);
}

void TFormBase::showText(const QString &text)
{
    if (widget()) widget()->setWindowTitle(text);
}

void TFormBase::doClose(TData &, uint16_t)
{
    if (onCloseRequest) onCloseRequest();
    if (widget()) widget()->close();
}

void TFormBase::doActivate(TData &, uint16_t)
{
    if (!widget()) return;
    widget()->raise();
    widget()->activateWindow();
}

void TFormBase::doRestore(TData &data, uint16_t index)
{
    if (!widget()) return;
    if (widget()->isMinimized())
        widget()->showNormal();
    else
        widget()->show();
    doActivate(data, index);
}

void TFormBase::doMinimize(TData &, uint16_t)
{
    if (!widget()) return;
    m_minimizing = true;
    widget()->showMinimized();
    m_minimizing = false;
}

void TFormBase::doAlpha(TData &data, uint16_t)
{
    setAlpha(ReadInteger(data, NoPoint));
}

void TFormBase::doOnTop(TData &data, uint16_t)
{
    setOnTop(ReadInteger(data, NoPoint) != 0);
}

void TFormBase::doIcon(TData &data, uint16_t)
{
    setIcon(IconFromData(data));
}

void TFormBase::getAlpha(TData &data, uint16_t)
{
    SetInteger(data, m_alpha);
}

void TFormBase::getOnTop(TData &data, uint16_t)
{
    SetInteger(data, widget() && widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? 1 : 0);
}

void TFormBase::getShown(TData &data, uint16_t)
{
    SetInteger(data, widget() && onScreen() ? 1 : 0);
}

void TFormBase::getHandle(TData &data, uint16_t)
{
    SetInteger(data, widget() ? HandleOfWindow(widget()) : 0);
}

bool TFormBase::queryClose()
{
    TData answer;
    SetInteger(answer, 1);
    FireEvent(onCloseQuery, answer);
    return !(IsInteger(answer) && answer.intValue == 0);
}

void TFormBase::windowStateChanged()
{
    followOnScreen(onScreen());
    if (m_minimizing || !widget()->isMinimized()) return;
    if (RedirectMinimize) widget()->setWindowState(widget()->windowState() & ~Qt::WindowMinimized);
    FireNone(onMinimize);
}

bool TFormBase::onScreen() const
{
    return widget()->isVisible() && !widget()->isMinimized();
}

void TFormBase::followOnScreen(bool nowOnScreen)
{
    const bool cameBack = nowOnScreen && !m_onScreen;
    m_onScreen = nowOnScreen;
    if (cameBack) FireNone(onShown);
}

void TFormBase::drag(QMouseEvent *event)
{
    QWidget *w = widget();
    const QPoint global = event->globalPosition().toPoint();
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton && Draggable) {
        QWindow *window = w->windowHandle();
        m_dragging = !(window && window->startSystemMove());
        m_dragOffset = global - w->pos();
    } else if (event->type() == QEvent::MouseMove && m_dragging && (event->buttons() & Qt::LeftButton)) {
        w->move(global - m_dragOffset);
    } else if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
        m_dragging = false;
    }
}

bool TFormBase::widgetEvent(QObject *watched, QEvent *event)
{
    if (watched != widget()) return TWin::widgetEvent(watched, event);
    switch (event->type()) {
    case QEvent::Close:
        if (!queryClose()) {
            event->ignore();
            return true;
        }
        m_closed = true;
        FireNone(onClose);
        closed();
        return false;
    case QEvent::Show:
        m_closed = false;
        if (!m_shownOnce) {
            m_shownOnce = true;
            if (onFirstShow) onFirstShow();
        }
        followOnScreen(!widget()->isMinimized());
        return false;
    case QEvent::Hide:
        followOnScreen(false);
        return TWin::widgetEvent(watched, event);
    case QEvent::WindowStateChange:
        windowStateChanged();
        return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        FireInteger(onActivate, event->type() == QEvent::WindowActivate ? 1 : 0);
        return false;
    case QEvent::Move:
        if (widget()->isVisible()) FireNone(onMove);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        drag(static_cast<QMouseEvent *>(event));
        return TWin::widgetEvent(watched, event);
    default:
        return TWin::widgetEvent(watched, event);
    }
}
