// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/windows/LogoWindow.h"

#include "controls/PaintedArea.h"
#include "controls/hiChildForm.h"
#include "elements/hiCounter.h"
#include "elements/hiHub.h"
#include "elements/hiTimer.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/Artwork.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
constexpr int32_t White = 0xFFFFFF;
constexpr int32_t Opaque = 255;

QPoint centredOnScreen(int size)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, size, size);
    return area.center() - QPoint(size / 2, size / 2);
}

THITimer *timer(THITimer *made, int intervalMs, int ticks)
{
    made->setInterval(intervalMs);
    made->setTickLimit(ticks);
    return made;
}
} // namespace

LogoWindow::LogoWindow(TMultiParent *element, QObject *parentControl)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    const QPoint at = centredOnScreen(Size);
    auto *form =
        make<THIChildForm>(qobject_cast<QWidget *>(parentControl), at.x(), at.y(), Size, Size, "Quiven logo");
    // Drawn at each paint: the logo keeps no picture of itself, only its round shape.
    make<TPaintedArea>(form->widget(), 0, 0, Size, Size, [](QPainter &painter) { PaintLogo(painter, Size); });
    form->setMaskPicture(LogoMask(Size), White);
    // The logo must not take the focus from the main window.
    form->widget()->setAttribute(Qt::WA_ShowWithoutActivating);

    auto *fade = timer(make<THITimer>(), FadeStepMs, FadeSteps);
    auto *opacity = make<THICounter>();
    opacity->Direction = THICounter::Down;
    opacity->Max = Opaque;
    opacity->Step = Opaque / FadeSteps;
    opacity->setInitial(Opaque);
    fade->onTick = Point<&THICounter::doNext>(opacity);
    opacity->onCounted = Point<&THIChildForm::doAlpha>(form);
    fade->onStopped = Point<&THIChildForm::doClose>(form);

    auto *shown = timer(make<THITimer>(), TickMs, Ticks);
    shown->onStopped = Point<&THITimer::doStart>(fade);

    auto *show = make<THIHub>(2);
    show->onEvent[0] = Point<&THIChildForm::doShow>(form);
    show->onEvent[1] = Point<&THITimer::doStart>(shown);
    iface->inputs[ShowLogo] = Point<&THIHub::doWork>(show);
    iface->inputs[CloseLogo] = Point<&THIChildForm::doClose>(form);
}

THIEditMulti *LogoWindow::create(TMultiParent *element, QObject *parentControl)
{
    return (new LogoWindow(element, parentControl))->interfaceElement();
}
