// SPDX-License-Identifier: GPL-3.0-or-later
// An event filter that hands every event of one object to a function.
#pragma once

#include <QObject>
#include <functional>

class TEventTap : public QObject
{
  public:
    // Returning true swallows the event.
    using THandler = std::function<bool(QObject *watched, QEvent *event)>;

    // Installs itself on `watched` and lives as long as it does.
    TEventTap(QObject *watched, THandler handler);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    THandler m_handler;
};
