// SPDX-License-Identifier: GPL-3.0-or-later
// Asks for a new password twice, its characters hidden, in a dialog over `parent`. Both entries the same
// and not empty: onPassword gets it (UTF-8); cancelled: nothing.
#pragma once

#include "runtime/TEventPoint.h"

class QWidget;

class THIPasswordDialog : public TDebug
{
  public:
    explicit THIPasswordDialog(QWidget *parent) : m_parent(parent) {}

    void doAsk(TData &data, uint16_t index);

    TEventPoint onPassword;

  private:
    QWidget *m_parent;
};
