// SPDX-License-Identifier: GPL-3.0-or-later
// The icon in the desktop's notification area (tray), with its tip.
//
// Where the desktop has no tray the element still takes every input and keeps its state; it only shows
// nothing (getAvailable answers 0, so that the container can fall back to minimising).
#pragma once

#include "runtime/TEventPoint.h"

#include <QSystemTrayIcon>

class QMenu;

class THITrayIcon : public TDebug
{
  public:
    // A tip is cut to this many characters.
    static constexpr int TipLength = 63;

    explicit THITrayIcon(const QByteArray &tip = {});

    // Properties.
    void setTip(const QByteArray &tip);
    void setIcon(const QIcon &icon);
    // The icon's menu. A tray of the StatusNotifierItem kind (over D-Bus) shows it itself, from the
    // exported copy; an XEmbed tray has it opened on a right press. Either way onRightClick still fires.
    void setMenu(QMenu *menu);
    QByteArray tip() const { return m_tip; }
    bool added() const { return m_added; }
    QSystemTrayIcon *trayIcon() { return &m_tray; }

    // Inputs: show the icon in the tray; take it away; set the tip; set the icon from a picture (see
    // controls/Pictures.h).
    void doAdd(TData &data, uint16_t index);
    void doRemove(TData &data, uint16_t index);
    void doTip(TData &data, uint16_t index);
    void doIcon(TData &data, uint16_t index);

    // Value handlers: whether the desktop has a tray (1/0); whether the icon is added (1/0).
    void getAvailable(TData &data, uint16_t index);
    void getAdded(TData &data, uint16_t index);

    // Outputs: a click with the left, right or middle button (on release); a double click.
    TEventPoint onLeftClick;
    TEventPoint onRightClick;
    TEventPoint onMiddleClick;
    TEventPoint onDblClick;

  private:
    void activated(QSystemTrayIcon::ActivationReason reason);
    void showIfPossible();

    QSystemTrayIcon m_tray;
    QByteArray m_tip;
    bool m_added = false;
};
