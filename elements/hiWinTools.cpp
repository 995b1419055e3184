// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiWinTools.h"

#include "platform/WindowHandle.h"
#include "runtime/Read.h"

#include <QWidget>

void THIWinTools::doBringToForeground(TData &data, uint16_t)
{
    QWidget *window = WindowOfHandle(ReadInteger(data, dtHandle));
    if (!window) return;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void THIWinTools::doSetLeft(TData &data, uint16_t)
{
    QWidget *window = WindowOfHandle(ReadInteger(data, dtHandle));
    const int32_t left = ReadInteger(data, TEventPoint());
    if (window) window->move(left, window->y());
}

void THIWinTools::doSetTop(TData &data, uint16_t)
{
    QWidget *window = WindowOfHandle(ReadInteger(data, dtHandle));
    const int32_t top = ReadInteger(data, TEventPoint());
    if (window) window->move(window->x(), top);
}

void THIWinTools::getLeft(TData &data, uint16_t)
{
    const QWidget *window = WindowOfHandle(ReadInteger(data, dtHandle));
    SetInteger(data, window ? window->x() : 0);
}

void THIWinTools::getTop(TData &data, uint16_t)
{
    const QWidget *window = WindowOfHandle(ReadInteger(data, dtHandle));
    SetInteger(data, window ? window->y() : 0);
}
