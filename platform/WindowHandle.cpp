// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowHandle.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace {
constexpr const char *HandleProperty = "quivenWindowHandle";
int32_t g_lastHandle = 0;
} // namespace

int32_t HandleOfWindow(QWidget *window)
{
    if (!window) return 0;
    const QVariant known = window->property(HandleProperty);
    if (known.isValid()) return known.toInt();
    window->setProperty(HandleProperty, ++g_lastHandle);
    return g_lastHandle;
}

QWidget *WindowOfHandle(int32_t handle)
{
    if (handle <= 0) return nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->property(HandleProperty).toInt() == handle) return window;
    return nullptr;
}
