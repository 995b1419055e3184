// SPDX-License-Identifier: GPL-3.0-or-later
// The readable summary that `quiven --status` prints from the status answer of the command socket.
#pragma once

#include <QJsonObject>
#include <QString>

QString StatusText(const QJsonObject &status);
// The link's line of the summary: "connected to COM 3 (model)", or why not ("not connected: ...").
QString LinkText(const QJsonObject &status);
