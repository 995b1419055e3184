// SPDX-License-Identifier: GPL-3.0-or-later
// The list of RDS parameters on the left of the RDS settings page: a click on an entry moves the marker
// to it and names the panel to bring to the front. Which entries show follows the encoder model. The
// entries are the rows of the RDS parameter table (RdsParameters.h).
#pragma once

#include "runtime/hiMultiBase.h"
#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;
class TMultiParent;

class RdsSelector : public TSchemeContainer
{
    Q_GADGET
  public:
    // 0/1: hide or show "Scrolling PS" and "Page PS"; "PS"; "AF".
    enum Input : uint16_t { ShowScrollingPs = 0, ShowStaticPs = 1, ShowAf = 2, InputCount = 3 };
    Q_ENUM(Input)
    // The entry clicked: its RdsParameter::Id (the entries are the rows of RdsParameter::Entries).
    enum Event : uint16_t { EntryChosen = 0, EventCount = 1 };
    Q_ENUM(Event)

    static constexpr int Left = 10, EntryLeft = 28, EntryWidth = 100, EntryHeight = 20;
    static constexpr int HintDelay = 500, HintDuration = 5000;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    RdsSelector(TMultiParent *element, QObject *parentControl);
};
