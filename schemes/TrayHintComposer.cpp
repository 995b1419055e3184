#include "schemes/TrayHintComposer.h"

#include "elements/hiFormatStr.h"
#include "elements/hiMemory.h"
#include "elements/hiStrPart.h"

TrayHintComposer::TrayHintComposer(TMultiParent *element) : m_interface(makeInterface(element, InputCount, 0))
{
    auto *psLine = make<THIMemory>();
    auto *rtLine = make<THIMemory>();
    auto *tip = make<THIFormatStr>(2);
    tip->Mask = QByteArray(Title) + "\r\n%1%2";
    tip->dtArg[0] = Point<&THIMemory::getCurrent>(psLine);
    tip->dtArg[1] = Point<&THIMemory::getCurrent>(rtLine);
    tip->onFormatted = Point<&THIEditMulti::doWork>(m_interface, Tip);

    m_interface->inputs[PsCommand] = linePath("S", "PS:%1", psLine, PsRest);
    psLine->onChanged =
        fanOut({Point<&THIEditMulti::doWork>(m_interface, PsLine), Point<&THIFormatStr::doFormat>(tip)});
    // Both lines are replaced before the tip is built, so the tip always shows the latest RT line.
    m_interface->inputs[RtCommand] = linePath("T", "RT: %1", rtLine, RtRest);
    rtLine->onChanged = Point<&THIFormatStr::doFormat>(tip);
}

TEventPoint TrayHintComposer::linePath(const char *separator, const char *mask, THIMemory *line,
                                       uint16_t restEvent)
{
    auto *part = make<THIStrPart>();
    part->Char = separator;
    auto *format = make<THIFormatStr>(1);
    format->Mask = mask;
    format->onFormatted = Point<&THIMemory::doSetValue>(line);
    part->onAfter = fanOut(
        {Point<&THIEditMulti::doWork>(m_interface, restEvent), Point<&THIFormatStr::doFormat>(format)});
    return Point<&THIStrPart::doSplit>(part);
}

THIEditMulti *TrayHintComposer::create(TMultiParent *element, QObject *)
{
    return (new TrayHintComposer(element))->interfaceElement();
}
