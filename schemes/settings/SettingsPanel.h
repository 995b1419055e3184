// SPDX-License-Identifier: GPL-3.0-or-later
// What the panels of the other settings page share: the panel itself, beside the page's selector, and
// their keys in rds.ini. A panel is brought to the front by its input Show; its keys are read by its input
// Load and written by its input Save, each in the panel's own key order. Each panel has an event Changed,
// fired when the user changes one of its options.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class QObject;
class QWidget;
class TCheckControl;
class TWin;
class THIini;
class THIPanelRush;

class TSettingsPanel : public TSchemeContainer
{
    Q_GADGET
  public:
    // The inputs every panel has; a panel's own inputs follow.
    enum CommonInput : uint16_t { Show = 0, Load = 1, Save = 2, CommonInputCount = 3 };
    Q_ENUM(CommonInput)

    // The place of every panel inside the page.
    static constexpr int PanelLeft = 135, PanelTop = 8, PanelWidth = 327, PanelHeight = 299;

    static constexpr const char *Section = "Other settings";

  protected:
    // The panel inside `parentControl` (the page's widget), named `name`; its widget is the parent of the
    // panel's controls.
    QWidget *buildPanel(QObject *parentControl, const char *name);

    // Load: a stored 1 ticks `box` as a click would (a stored 0 leaves it as it is); then, when given,
    // the stored value goes to `stored` as well.
    void loadCheck(TCheckControl *box, const char *key, const TEventPoint &stored = TEventPoint());
    // Load: the key's value goes to `target`.
    void loadValue(const char *section, const char *key, uint8_t valueType, const TEventPoint &target);
    // An input that ticks `box` whatever value comes.
    TEventPoint tick(TCheckControl *box);
    // Save: the state of `box` is written as 0 or 1.
    void saveCheck(TCheckControl *box, const char *key);
    // Save: the value answered by `value` is written.
    void saveValue(const char *section, const char *key, uint8_t valueType, const TEventPoint &value);

    // A click on each of `controls` (the user's change of an option) fires `changed`.
    void reportClicks(std::initializer_list<TWin *> controls, const TEventPoint &changed);

    // Wires Show, Load and Save of `iface` (made by the panel with its input count).
    void wireCommonInputs(THIEditMulti *iface);

  private:
    THIPanelRush *m_panel = nullptr;
    std::vector<TEventPoint> m_loads;
    std::vector<TEventPoint> m_saves;
};
