// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/TEventPoint.h"

namespace {
bool g_hooksEnabled = false;
}

void SetHooksEnabled(bool enabled)
{
    g_hooksEnabled = enabled;
}

bool HooksEnabled()
{
    return g_hooksEnabled;
}

void FireEvent(const TEventPoint &event, TData &data)
{
    // A handler that marks a continuation has returned; the loop makes its last call for it, so long
    // chains run at constant stack depth. `nextEvent` means something only while the mark is set.
    const TEventPoint *next = &event;
    while (g_hooksEnabled && next->handler) {
        next->handler(next->target, data, next->index);
        if (!(data.kind & ContinuationMark)) return;
        data.kind &= ~ContinuationMark;
        next = data.nextEvent;
    }
}

void PullValue(const TEventPoint &point, TData &data)
{
    if (g_hooksEnabled && point.handler) point.handler(point.target, data, point.index);
}

void FireData(const TEventPoint &event, const TData &data)
{
    TData copy = data;
    FireEvent(event, copy);
}

void FireInteger(const TEventPoint &event, int32_t value)
{
    TData d;
    SetInteger(d, value);
    FireEvent(event, d);
}

void FireString(const TEventPoint &event, const QByteArray &value)
{
    TData d;
    SetString(d, value);
    FireEvent(event, d);
}

void FireReal(const TEventPoint &event, double value)
{
    TData d;
    SetReal(d, value);
    FireEvent(event, d);
}

void FireNone(const TEventPoint &event)
{
    TData d;
    FireEvent(event, d);
}

void FireFont(const TEventPoint &event, TFontRec *font)
{
    TData d;
    SetFont(d, font);
    FireEvent(event, d);
}

void ContinueWithNone(TData &data, const TEventPoint &output)
{
    SetNone(data);
    ContinueWith(data, output);
}

void ContinueWithInteger(TData &data, const TEventPoint &output, int32_t value)
{
    SetInteger(data, value);
    ContinueWith(data, output);
}

void ContinueWithString(TData &data, const TEventPoint &output, const QByteArray &value)
{
    SetString(data, value);
    ContinueWith(data, output);
}

void ContinueWithReal(TData &data, const TEventPoint &output, double value)
{
    SetReal(data, value);
    ContinueWith(data, output);
}

void ContinueWithCopy(TData &data, const TEventPoint &output, const TData &value)
{
    CopyValue(data, value);
    ContinueWith(data, output);
}
