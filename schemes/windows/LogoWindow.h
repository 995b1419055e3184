// SPDX-License-Identifier: GPL-3.0-or-later
// The logo shown at start: a round window of 300 x 300 pixels in the middle of the screen, without a
// taskbar button. It stays for ten ticks of a 1000 ms timer, then fades out and closes.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;
class TMultiParent;

class LogoWindow : public TSchemeContainer
{
    Q_GADGET
  public:
    enum Input : uint16_t { ShowLogo = 0, CloseLogo = 1, InputCount = 2 };
    Q_ENUM(Input)

    static constexpr int Size = 300;
    static constexpr int TickMs = 1000;
    static constexpr int Ticks = 10;
    // The fade: the opacity falls in FadeSteps steps, FadeStepMs apart, then the window closes.
    static constexpr int FadeStepMs = 40;
    static constexpr int FadeSteps = 10;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    LogoWindow(TMultiParent *element, QObject *parentControl);
};
