#include "schemes/ValueTags.h"

#include "elements/hiDateConvertor.h"
#include "elements/hiMemory.h"
#include "elements/hiReplace.h"
#include "runtime/hiEditMulti.h"

#include <vector>

TValueTags::TValueTags(TMultiParent *element, const QByteArray &datePicture)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    const auto outside = [iface](uint16_t point) { return Point<&THIEditMulti::getData>(iface, point); };

    // The clock is formatted first, into three kept texts.
    std::vector<TEventPoint> steps;
    const QByteArray pictures[3] = {"HH:mm", datePicture, "HH:mm:ss"};
    THIMemory *clock[3];
    for (int i = 0; i < 3; ++i) {
        auto *convert = make<THIDateConvertor>();
        convert->Format = pictures[i];
        convert->dtDate = outside(DateTime);
        clock[i] = make<THIMemory>();
        convert->onConverted = Point<&THIMemory::doSetValue>(clock[i]);
        steps.push_back(Point<&THIDateConvertor::doConvert>(convert));
    }

    const struct
    {
        const char *tag;
        TEventPoint value;
    } tags[] = {
        {"%Date%", Point<&THIMemory::getCurrent>(clock[1])},
        {"%Time2%", Point<&THIMemory::getCurrent>(clock[0])},
        {"%Time1%", Point<&THIMemory::getCurrent>(clock[2])},
        {"%Temp%", outside(Temperature)},
        {"%NPFile%", outside(NowPlaying)},
        {"%Day%", outside(DayName)},
    };
    // One replacement per tag, each on the text the one before it left.
    THIReplace *previous = nullptr;
    for (const auto &t : tags) {
        auto *replace = make<THIReplace>();
        replace->SubStr = t.tag;
        replace->dtNewStr = t.value;
        if (previous) {
            previous->onReplaced = Point<&THIReplace::doReplace>(replace);
        } else {
            replace->dtText = outside(Text);
            steps.push_back(Point<&THIReplace::doReplace>(replace));
        }
        previous = replace;
    }
    previous->onReplaced = Point<&THIEditMulti::doWork>(iface, Result);
    iface->inputs[Substitute] = fanOut(steps);
}

THIEditMulti *TValueTags::build(TMultiParent *element, const QByteArray &datePicture)
{
    return (new TValueTags(element, datePicture))->interfaceElement();
}
