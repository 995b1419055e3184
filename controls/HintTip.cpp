// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/HintTip.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

THintTip::THintTip(QWidget *widget) : QObject(widget), m_widget(widget)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(DefaultDelay);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { show(); });
    widget->installEventFilter(this);
}

void THintTip::setText(const QString &text)
{
    m_text = text;
    if (m_widget) m_widget->setToolTip(text);
    if (text.isEmpty()) cancel();
}

void THintTip::setTiming(int delayMs, int durationMs)
{
    m_timer.setInterval(delayMs);
    m_duration = durationMs;
}

bool THintTip::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_inside = true;
        if (!m_text.isEmpty()) m_timer.start();
        return false;
    case QEvent::Leave:
    case QEvent::Hide:
        m_inside = false;
        cancel();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        cancel();
        return false;
    case QEvent::ToolTip:
        return true; // our own timing replaces the application's
    default:
        return false;
    }
}

void THintTip::show()
{
    if (m_widget && m_inside && m_widget->isVisible())
        QToolTip::showText(QCursor::pos(), m_text, m_widget, QRect(), m_duration);
}

void THintTip::cancel()
{
    m_timer.stop();
    if (QToolTip::isVisible() && QToolTip::text() == m_text) QToolTip::hideText();
}
