// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiWinEnum.h"

#include "platform/WindowHandle.h"
#include "shared/Codepage.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

void THIWinEnum::doEnumerate(TData &data, uint16_t)
{
    // A handler may close windows while the walk goes on: keep guarded pointers.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget> &window : windows) {
        if (!window || !window->isWindow() || (VisibleOnly && !window->isVisible())) continue;
        m_current = HandleOfWindow(window);
        FireString(onWindowFound, ToCp1251(window->windowTitle()));
    }
    ContinueWithNone(data, onEnumerationDone);
}

void THIWinEnum::getCurrentWindow(TData &data, uint16_t)
{
    SetInteger(data, m_current);
}
