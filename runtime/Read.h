// SPDX-License-Identifier: GPL-3.0-or-later
// How an element takes an argument: a connected data point first, then a non-empty property default,
// then the next value of the event's own record (which is consumed), then the default.
#pragma once

#include "runtime/TEventPoint.h"

QByteArray ReadString(TData &data, const TEventPoint &point, const QByteArray &def = QByteArray());
int32_t ReadInteger(TData &data, const TEventPoint &point, int32_t def = 0);
double ReadReal(TData &data, const TEventPoint &point, double def = 0.0);
TData ReadValue(TData &data, const TEventPoint &point, const TData &def = TData());
// The whole chain: a pulled answer, a non-empty default, or the incoming record (left as KindNone).
TData ReadAll(TData &data, const TEventPoint &point, const TData &def = TData());
TStream *ReadStream(TData &data, const TEventPoint &point, TStream *def = nullptr);

// Only the pull: KindAbsent when the point is not connected.
TData PullValue(const TEventPoint &point);
// The same into `data`, the record the asker passed on (a pull across a sub-scheme's boundary keeps it).
void PullOrAbsent(const TEventPoint &point, TData &data);
// The pulled reference when the answer has `kind` (KindArray or KindMatrix), else nullptr.
void *PullObject(const TEventPoint &point, uint8_t kind);

// Takes the first value of a chain: the next link is copied over `data`, or `data` becomes empty.
void ConsumeValue(TData &data);
