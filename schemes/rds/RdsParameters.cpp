// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/RdsParameters.h"

#include "schemes/rds/AfPanel.h"
#include "schemes/rds/DiPanel.h"
#include "schemes/rds/PagedPsPanel.h"
#include "schemes/rds/PiPanel.h"
#include "schemes/rds/PtyPanel.h"
#include "schemes/rds/RadioTextPanel.h"
#include "schemes/rds/ScrollingPsPanel.h"
#include "schemes/rds/StaticPsPanel.h"
#include "schemes/rds/TrafficFlagsPanel.h"

namespace RdsParameter {

// "PS" stands in the row of "Scrolling PS": a model shows one or the other.
const Entry Entries[Count] = {
    {"PI", "Program Identification", 13, PiPanel::EventCount, &PiPanel::create},
    {"Scrolling PS", "Scrolling Program Service", 36, ScrollingPsPanel::EventCount,
     &ScrollingPsPanel::create},
    {"Page PS", "Page Program Service", 59, PagedPsPanel::EventCount, &PagedPsPanel::create},
    {"RT", "Radio Text", 82, RadioTextPanel::EventCount, &RadioTextPanel::create},
    {"PTY", "Program Type", 105, PtyPanel::EventCount, &PtyPanel::create},
    {"DI", "Decoder Identification", 128, DiPanel::EventCount, &DiPanel::create},
    {"TP,TA,M/S", "", 151, TrafficFlagsPanel::EventCount, &TrafficFlagsPanel::create},
    {"PS", "Program Service", 36, StaticPsPanel::EventCount, &StaticPsPanel::create},
    {"AF", "Alternative Frequencies", 174, AfPanel::EventCount, &AfPanel::create},
};

} // namespace RdsParameter
