// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/RdsParameters.h"

namespace RdsParameter {

// "PS" stands in the row of "Scrolling PS": a model shows one or the other.
const Entry Entries[Count] = {
    {"PI", "Program Identification", 13},
    {"Scrolling PS", "Scrolling Program Service", 36},
    {"Page PS", "Page Program Service", 59},
    {"RT", "Radio Text", 82},
    {"PTY", "Program Type", 105},
    {"DI", "Decoder Identification", 128},
    {"TP,TA,M/S", "", 151},
    {"PS", "Program Service", 36},
    {"AF", "Alternative Frequencies", 174},
};

} // namespace RdsParameter
