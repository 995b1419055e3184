// SPDX-License-Identifier: GPL-3.0-or-later
// A panel of the RDS settings page: the panels lie on top of each other at one place of the page and share
// the input points every panel has and the command outputs.
#pragma once

#include "schemes/rds/RdsPanelScheme.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class QObject;
class QWidget;
class THIPanelRush;

class TRdsPanel : public TRdsPanelScheme
{
    Q_GADGET
  public:
    // The inputs every panel has; a panel's own inputs follow.
    enum CommonInput : uint16_t { Show = 0, Load = 1, Save = 2, Visible = 3, CommonInputCount = 4 };
    Q_ENUM(CommonInput)
    // Output 0 of every panel: a command text for the encoder, as it is written. Output 1: the user (or an
    // input) changed a setting that Save writes. Output 2: a command without its line end (the model's is
    // appended where the command is handed to the encoder). A panel's own outputs follow.
    enum CommonEvent : uint16_t {
        Command = 0,
        Changed = 1,
        Line = 2,
        FirstOwnEvent = 3,
        CommonEventCount = 3
    };
    Q_ENUM(CommonEvent)

  protected:
    // Makes the interface, and the panel (named `name`) inside `parentControl`, wired to Show and Visible.
    TRdsPanel(TMultiParent *element, QObject *parentControl, const char *name, int inputs, int dataOutputs);

    QWidget *area() const;
    // Where a command leaves the panel as it is (its format fixes its own line end).
    TEventPoint commandOutput() const;
    // Where a command without its line end leaves the panel (event Line).
    TEventPoint lineOutput() const;

    // A panel kept under one key: Load reads it into `apply`, Save writes what `value` answers.
    void singleKey(const char *key, uint8_t valueType, const TEventPoint &apply, const TEventPoint &value);
    // Each of `changeOutputs` (the change outputs of the controls that Save reads) fires Changed as well,
    // after what it fired before.
    void reportChanges(std::initializer_list<TEventPoint *> changeOutputs);
    // Wires Load and Save to the inputs given, in their order.
    void setLoadAndSave(const std::vector<TEventPoint> &load, const std::vector<TEventPoint> &save);

  private:
    THIPanelRush *m_panel = nullptr;
};
