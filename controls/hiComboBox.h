// SPDX-License-Identifier: GPL-3.0-or-later
// A drop-down list of texts to pick from (the user cannot type into it).
//
// Adding items never changes the selection: a list starts with nothing selected. Selecting by an input
// (doSelectIndex, doSearch) fires onChange every time it selects an item, also the one already
// selected; a user pick fires onChange and then onSelect. Clearing, adding and a failed search fire
// nothing.
#pragma once

#include "controls/Win.h"

class QComboBox;

class THIComboBox : public TWin
{
  public:
    THIComboBox(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption = {});

    // Property: the items, one a line ("\r\n" or "\n" between them).
    void setItems(const QByteArray &lines);
    // Property: shows the items of `owner`, sharing one copy with it (for lists that hold the same items and
    // never change them: adding or clearing in one changes both). The selection stays each list's own.
    void shareItems(const THIComboBox &owner);

    // Inputs.
    void doAdd(TData &data, uint16_t index);
    void doClear(TData &data, uint16_t index);
    // Selects the item at the index; an index outside the list changes and fires nothing.
    void doSelectIndex(TData &data, uint16_t index);
    // Selects the first item equal to the text as a whole, regardless of letter case; when there is none
    // the list shows no selection.
    void doSearch(TData &data, uint16_t index);

    // Value handlers: the selected text (empty when none), the selected index (-1 when none), the count.
    void getIndex(TData &data, uint16_t index);
    void getCount(TData &data, uint16_t index);
    // getText (of the base) answers the selected text.

    // Outputs: the selected index.
    TEventPoint onChange;
    TEventPoint onSelect;

  protected:
    QByteArray currentText() const override;

  private:
    QComboBox *combo() const;
    void addItem(const QByteArray &text);
    void select(int index);
    int find(const QByteArray &text) const;
};
