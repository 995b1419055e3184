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
