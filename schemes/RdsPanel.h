// What the panels of the RDS settings page share: their place on the page, the input points every panel
// has, the command output, the line end they read, and their keys in section "RDS Settings" of rds.ini.
#pragma once

#include "runtime/TEventPoint.h"
#include "schemes/SchemeContainer.h"

#include <cstdint>

class QObject;
class QWidget;
class TCheckControl;
class THIini;
class THIPanelRush;

class TRdsPanel : public TSchemeContainer
{
  public:
    // The inputs every panel has; a panel's own inputs follow.
    enum CommonInput : uint16_t { Show = 0, Load = 1, Save = 2, Visible = 3, CommonInputCount = 4 };
    // Output 0 of every panel: a command text for the encoder.
    enum CommonEvent : uint16_t { Command = 0 };
    // Data input 0 of every panel: the model's line end.
    enum CommonDataInput : uint16_t { LineTerminator = 0, CommonDataInputCount = 1 };

    // The panels lie on top of each other at this place of the page.
    static constexpr int Left = 134, Top = 10, Width = 325, Height = 200;
    static constexpr const char *SettingsFile = "rds.ini";
    static constexpr const char *Section = "RDS Settings";

  protected:
    // Makes the interface, and the panel (named `name`) inside `parentControl`, wired to Show and Visible.
    TRdsPanel(TMultiParent *element, QObject *parentControl, const char *name, int inputs, int dataOutputs);

    QWidget *area() const;
    THIEditMulti *iface() const { return m_iface; }
    TEventPoint commandOutput() const;
    TEventPoint output(uint16_t event) const;
    TEventPoint lineTerminator() const;

    // One key of the section, read as text or integer.
    THIini *settingsKey(const char *key, uint8_t valueType);
    // Load reads the key and ticks the box when it holds 1 (which fires the box's change); anything
    // else leaves the box as it is. Save writes the box state. The inputs are appended to `load`, `save`.
    void boxKey(TCheckControl *box, const char *key, std::vector<TEventPoint> &load,
                std::vector<TEventPoint> &save);
    // A panel kept under one key: Load reads it into `apply`, Save writes what `value` answers.
    void singleKey(const char *key, uint8_t valueType, const TEventPoint &apply, const TEventPoint &value);
    // Wires Load and Save to the inputs given, in their order.
    void setLoadAndSave(const std::vector<TEventPoint> &load, const std::vector<TEventPoint> &save);

  private:
    THIEditMulti *m_iface = nullptr;
    THIPanelRush *m_panel = nullptr;
};
