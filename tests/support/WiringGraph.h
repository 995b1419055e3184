// SPDX-License-Identifier: GPL-3.0-or-later
// The wiring between the schemes under a root as a Graphviz graph: one node per scheme, an edge for each
// boundary wire from an event or input to an input or event out (through hubs, channel routes and
// constants), and a dashed edge for each data read, every edge labelled with its two points' names.
// docs/wiring.dot is this graph of the main window (scripts/wiring_graph.sh draws docs/wiring.svg).
#pragma once

#include <QString>

class TClassMultiBase;

QString WiringDot(const TClassMultiBase &root);
