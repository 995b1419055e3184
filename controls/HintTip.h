// SPDX-License-Identifier: GPL-3.0-or-later
// The hint of a control: a tool tip that appears after the mouse has rested on the control for a while
// and disappears after a few seconds, the way the desktop's own hints behave.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

class THintTip : public QObject
{
  public:
    static constexpr int DefaultDelay = 500;
    static constexpr int DefaultDuration = 5000;

    // Watches `widget` and lives as long as it does.
    explicit THintTip(QWidget *widget);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setTiming(int delayMs, int durationMs);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void show();
    void cancel();

    QPointer<QWidget> m_widget;
    QString m_text;
    QTimer m_timer;
    int m_duration = DefaultDuration;
    bool m_inside = false;
};
