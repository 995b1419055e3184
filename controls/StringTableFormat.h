// SPDX-License-Identifier: GPL-3.0-or-later
// The text forms of the string table: column definitions, the header line of its files, row texts and the
// lines of a file.
#pragma once

#include <QByteArray>
#include <QList>
#include <Qt>

// One column as a definition describes it: "caption=width=image=alignment", the parts after the caption
// optional. The caption keeps its spaces.
struct TColumnSpec
{
    QByteArray definition;
    QByteArray caption;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A definition with the default width where it gives none (or no number).
TColumnSpec ParseColumnDefinition(const QByteArray &definition, int defaultWidth);

// The definition as saved: the width part replaced by `width`. A definition without "=" has no width
// part; it comes back as "definition=width=definition".
QByteArray SavedColumnDefinition(const QByteArray &definition, int width);

// The header line of a file: every definition followed by ";".
QByteArray HeaderLine(const QList<QByteArray> &savedDefinitions);

// The column definitions of a plain header line (one without "#"-separated attribute parts); none for a
// line that is empty, carries attributes or has nothing but separators.
QList<QByteArray> HeaderDefinitions(const QByteArray &line);

// The lines of a file: a line ends at LF or CR LF, or, in a file without any LF, at CR; a break at the very
// end adds no empty line.
QList<QByteArray> FileLines(const QByteArray &bytes);
