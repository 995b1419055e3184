// SPDX-License-Identifier: GPL-3.0-or-later
// Event records, the dispatcher and its continuation setters.
#pragma once

#include "runtime/TData.h"
#include "runtime/TDebug.h"

#include <cstdint>

// Input handlers and value handlers share one signature: (target element, record, point number).
using THandler = void (*)(TDebug *target, TData &data, uint16_t index);

struct TEventPoint
{
    THandler handler = nullptr;
    TDebug *target = nullptr;
    uint16_t index = 0;

    bool connected() const { return handler != nullptr; }
};

namespace detail {
template <auto Method> struct MethodOf;
template <class C, void (C::*Method)(TData &, uint16_t)> struct MethodOf<Method>
{
    using Class = C;
    static void call(TDebug *target, TData &data, uint16_t index)
    {
        (static_cast<C *>(target)->*Method)(data, index);
    }
};
} // namespace detail

// The record that joins a wire to `Method` of `target`: Point<&THIHub::doWork>(hub).
template <auto Method> TEventPoint Point(typename detail::MethodOf<Method>::Class *target, uint16_t index = 0)
{
    return TEventPoint{&detail::MethodOf<Method>::call, target, index};
}

// The two global hooks. Both do nothing at all while disabled (the state at program start).
void FireEvent(const TEventPoint &event, TData &data);
void PullValue(const TEventPoint &point, TData &data);
void SetHooksEnabled(bool enabled);
bool HooksEnabled();

void FireData(const TEventPoint &event, const TData &data);
void FireInteger(const TEventPoint &event, int32_t value);
void FireString(const TEventPoint &event, const QByteArray &value);
void FireReal(const TEventPoint &event, double value);
void FireNone(const TEventPoint &event);
void FireFont(const TEventPoint &event, TFontRec *font);

// Continuation setters: the last act of an input handler that hands its record on to `output`.
inline void ContinueWith(TData &data, const TEventPoint &output)
{
    data.kind |= ContinuationMark;
    data.nextEvent = &output;
}
void ContinueWithNone(TData &data, const TEventPoint &output);
void ContinueWithInteger(TData &data, const TEventPoint &output, int32_t value);
void ContinueWithString(TData &data, const TEventPoint &output, const QByteArray &value);
void ContinueWithReal(TData &data, const TEventPoint &output, double value);
void ContinueWithCopy(TData &data, const TEventPoint &output, const TData &value);
