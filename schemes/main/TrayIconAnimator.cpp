// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/TrayIconAnimator.h"

#include "controls/hiIconAnimation.h"
#include "elements/hiDoData.h"
#include "elements/hiMemory.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/Artwork.h"

namespace {
constexpr int32_t ConnectedPicture = 0;
constexpr int32_t DisconnectedPicture = TrayIconAnimator::PictureCount - 1;
} // namespace

TrayIconAnimator::TrayIconAnimator(TMultiParent *element)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    auto *animation = make<THIIconAnimation>();
    animation->Period = PicturePeriodMs;
    std::vector<QIcon> pictures;
    for (int number = 1; number <= PictureCount; ++number)
        pictures.emplace_back(TrayPicture(number));
    animation->setPictures(pictures);
    animation->onIcon = event(Icon);

    // The position of the picture that stands for the last link event.
    auto *linkPicture = make<THIMemory>();
    linkPicture->setInitial(IntegerData(DisconnectedPicture));
    auto *disconnected = make<THIDoData>();
    disconnected->Data = IntegerData(DisconnectedPicture);
    disconnected->onEmitted = Point<&THIMemory::doSetValue>(linkPicture);
    auto *showLink = make<THIDoData>();
    showLink->dtData = Point<&THIMemory::getCurrent>(linkPicture);
    showLink->onEmitted = Point<&THIIconAnimation::doSelect>(animation);
    // After a play the icon shows the link state again: the last picture alone would read "disconnected".
    animation->onEnd = Point<&THIDoData::doEmit>(showLink);

    iface->inputs[TextSent] = Point<&THIIconAnimation::doPlay>(animation);
    iface->inputs[DisconnectStarted] = Point<&THIDoData::doEmit>(disconnected);
    iface->inputs[HiddenToTray] = Point<&THIDoData::doEmit>(showLink);
    const TEventPoint connected = withValue(ConnectedPicture, Point<&THIMemory::doSetValue>(linkPicture));
    iface->inputs[ConnectStarted] = connected;
    // A lost link shows at once (an icon left waving would say "on air"); its return shows with the next
    // play, which the texts sent again at once bring.
    iface->inputs[LinkLost] = ifOne(
        fanOut({Point<&THIDoData::doEmit>(disconnected), Point<&THIDoData::doEmit>(showLink)}), connected);
}

THIEditMulti *TrayIconAnimator::create(TMultiParent *element, QObject *)
{
    return (new TrayIconAnimator(element))->interfaceElement();
}
