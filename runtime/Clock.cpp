#include "runtime/Clock.h"

#include <optional>

namespace {
std::optional<QDateTime> g_override;
}

QDateTime CurrentDateTime()
{
    return g_override ? g_override->toLocalTime() : QDateTime::currentDateTime();
}

void SetClockOverride(const QDateTime &fixed)
{
    g_override = fixed;
}

void ClearClockOverride()
{
    g_override.reset();
}
