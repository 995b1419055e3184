// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiMainForm.h"

#include "platform/MessageBoxDialog.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int FlashMs = 1000;
} // namespace

THIMainForm::THIMainForm(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption)
    : TFormBase(parent, left, top, width, height, caption, Qt::FramelessWindowHint, true)
{
    Draggable = true;
    QGuiApplication::setQuitOnLastWindowClosed(false);
    SetMessageBoxOwner(widget());
}

THIMainForm::~THIMainForm()
{
    SetMessageBoxOwner(nullptr);
}

void THIMainForm::doFlash(TData &, uint16_t)
{
    if (widget()) QApplication::alert(widget(), FlashMs);
}

void THIMainForm::closed()
{
    SetHooksEnabled(false);
    // Ends the message loop once it runs: the window may close before it started (from the start list).
    QTimer::singleShot(0, qApp, [] {
        if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
    });
}
