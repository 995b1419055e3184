// SPDX-License-Identifier: GPL-3.0-or-later
// List properties (items of a list or menu, picture names) are texts with one item a line.
#pragma once

#include <QByteArray>
#include <QList>

// The lines of a text ("\r\n" or "\n" between them); a final line break adds no empty item, and the
// empty text has no lines.
QList<QByteArray> SplitLines(const QByteArray &text);
