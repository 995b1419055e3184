// SPDX-License-Identifier: GPL-3.0-or-later
// The four state pictures of the connection panel, drawn by code at each paint (none is kept).
#pragma once

class QPainter;

enum class ConnectionPicture { Idle, PortsFound, Failure, Success };

// Paints the picture of `kind` into width x height on a transparent ground.
void PaintConnectionPicture(QPainter &painter, ConnectionPicture kind, int width, int height);
