// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/PtyTagCode.h"

#include "runtime/Read.h"

namespace {
constexpr int HighestCode = 31;
}

bool TPtyTagCode::IsCode(const QByteArray &text)
{
    if (text.isEmpty() || text[0] < '0' || text[0] > '9') return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > HighestCode) return false;
    }
    return true;
}

void TPtyTagCode::doCheck(TData &data, uint16_t)
{
    const QByteArray text = ReadString(data, TEventPoint());
    if (IsCode(text)) ContinueWithString(data, onCode, text);
}
