// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiDelete.h"

void THIDelete::doDelete(TData &data, uint16_t)
{
    Span span;
    if (!readSpan(data, span)) return;
    qsizetype first = 0;
    qsizetype length = 0;
    clip(span, first, length);
    FireString(onDeleted, span.text.remove(first, length));
}
