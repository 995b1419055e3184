// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/StartList.h"

#include <cstddef>
#include <vector>

namespace {
struct Entry
{
    TStartNotification notify;
    TDebug *element;
};
std::vector<Entry> g_startList;
bool g_started = false;
} // namespace

void AddStartNotification(TStartNotification notify, TDebug *element)
{
    g_startList.push_back({notify, element});
}

void RunStartList()
{
    // A notification may register further ones (a sub-scheme built by a window's creation event).
    for (std::size_t i = 0; i < g_startList.size(); ++i) {
        const Entry entry = g_startList[i];
        if (entry.notify) entry.notify(entry.element);
    }
    g_startList.clear();
    g_started = true;
}

bool StartFlag()
{
    return g_started;
}

void SetStartFlag(bool started)
{
    g_started = started;
}

void RemoveStartNotifications(TDebug *element)
{
    for (Entry &entry : g_startList)
        if (entry.element == element) entry.notify = nullptr;
}
