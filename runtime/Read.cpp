// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Read.h"

namespace {

// Step 1 of every read: a connected point answers unless the answer is KindAbsent.
bool pulled(const TEventPoint &point, TData &answer)
{
    if (!point.connected()) return false;
    PullValue(point, answer);
    return KindOf(answer) != KindAbsent;
}

template <class T, class Convert, class NonEmpty>
T readWithDefault(TData &data, const TEventPoint &point, const T &def, Convert convert, NonEmpty nonEmpty)
{
    TData answer;
    if (pulled(point, answer)) return convert(answer);
    if (nonEmpty(def)) return def;
    if (!IsNone(data)) {
        T value = convert(data);
        ConsumeValue(data);
        return value;
    }
    return def;
}

TData singleValue(const TData &d)
{
    TData v;
    CopyValue(v, d);
    return v;
}

} // namespace

void ConsumeValue(TData &data)
{
    if (data.nextValue) {
        const TData next = *data.nextValue;
        data = next;
    } else {
        SetNone(data);
    }
}

QByteArray ReadString(TData &data, const TEventPoint &point, const QByteArray &def)
{
    return readWithDefault<QByteArray>(data, point, def, ToString,
                                       [](const QByteArray &s) { return !s.isEmpty(); });
}

int32_t ReadInteger(TData &data, const TEventPoint &point, int32_t def)
{
    return readWithDefault<int32_t>(data, point, def, ToInteger, [](int32_t v) { return v != 0; });
}

double ReadReal(TData &data, const TEventPoint &point, double def)
{
    return readWithDefault<double>(data, point, def, ToReal, [](double v) { return v != 0.0; });
}

TData ReadValue(TData &data, const TEventPoint &point, const TData &def)
{
    return readWithDefault<TData>(data, point, singleValue(def), singleValue,
                                  [](const TData &v) { return !IsNone(v); });
}

TData ReadAll(TData &data, const TEventPoint &point, const TData &def)
{
    TData answer;
    if (pulled(point, answer)) return answer;
    if (!IsNone(def)) return def;
    TData all = data;
    SetNone(data);
    return all;
}

TStream *ReadStream(TData &data, const TEventPoint &point, TStream *def)
{
    TData answer;
    if (pulled(point, answer))
        return KindOf(answer) == KindStream ? static_cast<TStream *>(answer.ref) : nullptr;
    if (def) return def;
    if (KindOf(data) == KindStream) {
        TStream *stream = static_cast<TStream *>(data.ref);
        ConsumeValue(data);
        return stream;
    }
    return nullptr;
}

TData PullValue(const TEventPoint &point)
{
    TData answer;
    PullOrAbsent(point, answer);
    return answer;
}

void PullOrAbsent(const TEventPoint &point, TData &data)
{
    if (point.connected())
        PullValue(point, data);
    else
        SetAbsent(data);
}

void *PullObject(const TEventPoint &point, uint8_t kind)
{
    const TData answer = PullValue(point);
    return KindOf(answer) == kind ? answer.ref : nullptr;
}
