// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiCopy.h"

#include "runtime/Read.h"

#include <algorithm>

bool TTextSpanBase::readSpan(TData &data, Span &span)
{
    span.text = ReadString(data, dtText);
    if (span.text.isEmpty()) return false;
    span.position = ReadInteger(data, dtPosition, Position);
    span.count = ReadInteger(data, dtCount, Count);
    if (Direction == 1) span.position = span.text.size() - span.count - span.position + 2;
    return true;
}

void TTextSpanBase::clip(const Span &span, qsizetype &first, qsizetype &length)
{
    const int64_t size = span.text.size();
    first = 0;
    length = 0;
    if (span.position < 1 || span.position > size || span.count <= 0) return;
    first = qsizetype(span.position - 1);
    length = qsizetype(std::min<int64_t>(span.count, size - first));
}

void THICopy::doCopy(TData &data, uint16_t)
{
    Span span;
    if (!readSpan(data, span)) return;
    // A span that starts before the text keeps only its part inside the text.
    if (span.position <= 0) {
        span.count += span.position - 1;
        span.position = 1;
    }
    qsizetype first = 0;
    qsizetype length = 0;
    clip(span, first, length);
    ContinueWithString(data, onCopied, span.text.mid(first, length));
}
