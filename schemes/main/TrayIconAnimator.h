// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon's picture: each text sent to the encoder plays the five tray pictures, 200 ms each; when
// the window is hidden to the tray, and after each play, the icon shows picture "1" after a connect and
// "5" (the bare mast) after a disconnect (and before the first of either) and while the link is lost.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;
class TMultiParent;

class TrayIconAnimator : public TSchemeContainer
{
    Q_GADGET
  public:
    enum Input : uint16_t {
        TextSent = 0,
        ConnectStarted = 1,
        DisconnectStarted = 2,
        HiddenToTray = 3,
        // 1 when the open link's device went away (the bare mast shows at once), 0 when it is back (the
        // connected picture shows after the next play).
        LinkLost = 4,
        InputCount = 5
    };
    Q_ENUM(Input)
    // The picture to show (an icon).
    enum Event : uint16_t { Icon = 0, EventCount = 1 };
    Q_ENUM(Event)

    static constexpr int PictureCount = 5;
    static constexpr int PicturePeriodMs = 200;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit TrayIconAnimator(TMultiParent *element);
};
