// SPDX-License-Identifier: GPL-3.0-or-later
// The four state pictures of the connection panel, drawn at run time.
#pragma once

#include <QPixmap>

enum class ConnectionPicture { Idle, PortsFound, Failure, Success };

QPixmap DrawConnectionPicture(ConnectionPicture kind, int width, int height);
