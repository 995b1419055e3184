// SPDX-License-Identifier: GPL-3.0-or-later
// Asks for a new password twice, its characters hidden, in a dialog over `parent`. Both entries the same
// and at least MinLength characters long: onPassword gets it (UTF-8); otherwise it asks again, saying
// why; cancelled: nothing.
#pragma once

#include "runtime/TEventPoint.h"

class QWidget;

class THIPasswordDialog : public TDebug
{
  public:
    // Characters a password needs at least: a short one falls to guessing.
    static constexpr int MinLength = 10;

    explicit THIPasswordDialog(QWidget *parent) : m_parent(parent) {}

    void doAsk(TData &data, uint16_t index);

    TEventPoint onPassword;

  private:
    QWidget *m_parent;
};
