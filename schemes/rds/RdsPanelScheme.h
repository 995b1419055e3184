// SPDX-License-Identifier: GPL-3.0-or-later
// What the sub-schemes of the RDS settings page share: the panel rectangle inside the page, the settings
// keys of section "RDS Settings", and the points of the sub-scheme boundary.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <QByteArray>
#include <cstdint>

#include <vector>

class QObject;
class QWidget;
class TCheckControl;
class THIini;
class THIPanelRush;
class THIComboBox;
class TStoredPosition;

class TRdsPanelScheme : public TSchemeContainer
{
  public:
    // Every panel of the page lies at this rectangle of the page's widget.
    static constexpr int Left = 134, Top = 10, Width = 325, Height = 200;

  protected:
    explicit TRdsPanelScheme(TMultiParent *element, int inputs, int dataOutputs);

    // The panel at the page rectangle, inside `parentControl` (the page's widget).
    THIPanelRush *makePanel(QObject *parentControl, const QByteArray &name);
    // One key of section "RDS Settings" of "rds.ini".
    THIini *settingsKey(const QByteArray &key, uint8_t valueType);
    // What a stored flag does to its box at load: a stored 1 ticks the box (which fires the box's
    // change); anything else leaves the box as it is.
    TEventPoint tickOnStoredOne(TCheckControl *box);
    // A flag key (TStoredFlag reads it: only a true 1 is on): load fires 0 or 1 to `flag`.
    THIini *flagKey(const QByteArray &key, const TEventPoint &flag);
    // The key of a check box: load applies it as above, save writes the box state. The inputs are
    // appended to `load` and `save`.
    void boxKey(TCheckControl *box, const QByteArray &key, std::vector<TEventPoint> &load,
                std::vector<TEventPoint> &save);
    // A drop-down list whose stored position is loaded through the returned element: a position
    // outside the list selects nothing and reports -1 as the list's position.
    TStoredPosition *storedPosition(THIComboBox *list, int count, const TEventPoint &position);
};

// Where the page's settings are kept.
namespace RdsSettings {
inline constexpr const char *Section = "RDS Settings";
} // namespace RdsSettings
