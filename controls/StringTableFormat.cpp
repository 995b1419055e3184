// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/StringTableFormat.h"

#include "runtime/TData.h"

namespace {
constexpr char PartSeparator = '=';
constexpr char AttributeSeparator = '#';
constexpr char CellSeparator = ';';

Qt::Alignment alignmentOf(const QByteArray &part)
{
    switch (StrToInt(part)) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}
} // namespace

TColumnSpec ParseColumnDefinition(const QByteArray &definition, int defaultWidth)
{
    const QList<QByteArray> parts = definition.split(PartSeparator);
    TColumnSpec spec;
    spec.definition = definition;
    spec.caption = parts.value(0);
    const int width = StrToInt(parts.value(1));
    spec.width = width > 0 ? width : defaultWidth;
    spec.alignment = alignmentOf(parts.value(3));
    return spec;
}

QByteArray SavedColumnDefinition(const QByteArray &definition, int width)
{
    const qsizetype first = definition.indexOf(PartSeparator);
    const QByteArray caption = first < 0 ? definition : definition.left(first);
    QByteArray remainder = definition;
    if (first >= 0) {
        const QByteArray rest = definition.mid(first + 1);
        const qsizetype second = rest.indexOf(PartSeparator);
        remainder = second < 0 ? QByteArray() : rest.mid(second + 1);
    }
    return caption + PartSeparator + QByteArray::number(width) + PartSeparator + remainder;
}

QByteArray HeaderLine(const QList<QByteArray> &savedDefinitions)
{
    QByteArray line;
    for (const QByteArray &definition : savedDefinitions)
        line += definition + CellSeparator;
    return line;
}

QList<QByteArray> HeaderDefinitions(const QByteArray &line)
{
    const QByteArray marked = line + AttributeSeparator;
    const qsizetype first = marked.indexOf(AttributeSeparator);
    const qsizetype second = marked.indexOf(AttributeSeparator, first + 1);
    const bool plain = first > 0 && (second < 0 || second == first + 1);
    if (!plain) return {};
    QByteArray text = line;
    text.replace(AttributeSeparator, QByteArray());
    // Every definition ends at its separator; the last one needs none.
    QList<QByteArray> definitions = text.split(CellSeparator);
    if (definitions.last().isEmpty()) definitions.removeLast();
    for (const QByteArray &definition : definitions)
        if (!definition.isEmpty()) return definitions;
    return {};
}

QList<QByteArray> FileLines(const QByteArray &bytes)
{
    // A file with line feeds has its lines end there (an old Mac file, with none, at each CR): a lone CR
    // inside a line of such a file is a byte of that line.
    const char end = bytes.contains('\n') ? '\n' : '\r';
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype stop = bytes.indexOf(end, start);
        if (stop < 0) stop = bytes.size();
        const bool crlf = end == '\n' && stop > start && bytes[stop - 1] == '\r';
        lines.append(bytes.mid(start, stop - start - (crlf ? 1 : 0)));
        start = stop + 1;
    }
    return lines;
}
