#include "schemes/SchemeContainer.h"

#include "elements/hiHub.h"

TEventPoint TSchemeContainer::fanOut(std::initializer_list<TEventPoint> outputs)
{
    return fanOut(std::vector<TEventPoint>(outputs));
}

TEventPoint TSchemeContainer::fanOut(const std::vector<TEventPoint> &outputs)
{
    auto *hub = make<THIHub>(int(outputs.size()));
    hub->onEvent = outputs;
    return Point<&THIHub::doWork>(hub);
}

THIMultiElement *TSchemeContainer::subScheme(int outputs, int dataPoints, QObject *parentControl,
                                             TCreateRoutine create)
{
    auto *element = make<THIMultiElement>(outputs, dataPoints, parentControl);
    m_pending.emplace_back(element, create);
    return element;
}

void TSchemeContainer::createSubSchemes()
{
    for (const auto &[element, create] : m_pending)
        if (create) element->setCreateRoutine(create);
    m_pending.clear();
}
