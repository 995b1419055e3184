// SPDX-License-Identifier: GPL-3.0-or-later
// A pop-up menu.
//
// The items are given one a line; a line "-" is a separator, and a line indented by one more tab than
// the line above it starts a sub-menu of that line. Items are numbered from 0 in the order of the lines,
// separators and sub-menu headers included; every input and output uses these numbers.
//
// The container sets the check marks and enabled states; a click on an item does not change its mark.
#pragma once

#include "controls/Guarded.h"
#include "runtime/TEventPoint.h"

#include <QMenu>
#include <vector>

class QAction;
class QWidget;

class THIXPMenus : public TDebug
{
  public:
    explicit THIXPMenus(QWidget *parent = nullptr, const QByteArray &items = {});

    // Properties.
    void setItems(const QByteArray &lines);
    void setName(const QByteArray &name);
    QMenu *menu() const { return m_menu.get(); }
    QAction *item(int index) const;
    int count() const { return static_cast<int>(m_items.size()); }

    // Inputs.
    // Opens the menu at the mouse pointer, or at the two values left, top (screen pixels).
    void doPopup(TData &data, uint16_t index);
    // Two values each: the item number, then 1 (check, enable) or 0.
    void doCheck(TData &data, uint16_t index);
    void doEnable(TData &data, uint16_t index);

    // Output: the number of the item clicked.
    TEventPoint onClick;

  private:
    void addItem(QMenu *menu, const QByteArray &text, bool header, std::vector<QMenu *> &path);

    TGuarded<QMenu> m_menu;
    std::vector<QAction *> m_items;
};
