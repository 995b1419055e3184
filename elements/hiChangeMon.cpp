// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiChangeMon.h"

#include "runtime/Read.h"

namespace {

bool sameValue(const TData &a, const TData &b)
{
    if (KindOf(a) != KindOf(b)) return false;
    switch (KindOf(a)) {
    case KindNone:
        return true;
    case KindInteger:
        return a.intValue == b.intValue;
    case KindString:
        return a.strValue == b.strValue;
    case KindReal:
        return a.realValue == b.realValue;
    default:
        return false;
    }
}

} // namespace

void THIChangeMon::doCheck(TData &data, uint16_t)
{
    const TData value = ReadValue(data, dtValue);
    if (sameValue(value, m_last)) {
        ContinueWithCopy(data, onUnchanged, value);
        return;
    }
    m_last = value;
    ContinueWithCopy(data, onChanged, value);
}

void THIChangeMon::doClear(TData &, uint16_t)
{
    m_last = TData();
}
