// SPDX-License-Identifier: GPL-3.0-or-later
// The flag tags of a PS text: "<TA1>", "<TA0>", "<TP1>", "<TP0>", '<M/S1>' and '<M/S0>' are cut out, and
// each found gives its flag 1 or 0. The passes run in that order, so of two contradictory tags the later
// pass wins wherever the tags stand ("<TA1>" and "<TA0>" leave TA at 0). Each flag's value goes out once
// per text, after the text has been processed, and only when it differs from the last one that went out.
#pragma once

#include "schemes/dynamic/ControlTagScheme.h"

#include <cstdint>

class QObject;
class THIEditMulti;
class TMultiParent;

class FlagTags : public TControlTagScheme
{
    Q_GADGET
  public:
    // A PS text.
    enum Input : uint16_t { TakeText = 0, InputCount = 1 };
    Q_ENUM(Input)
    // The text without flag tags; the TA, TP and M/S values (integers 0 or 1), each only on change.
    enum Event : uint16_t { Text = 0, Ta = 1, Tp = 2, MusicSpeech = 3, EventCount = 4 };
    Q_ENUM(Event)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit FlagTags(TMultiParent *element);
};
