// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/BoundaryCheck.h"

#include "runtime/hiMultiBase.h"
#include "runtime/hiMultiElement.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <vector>

namespace {
// The sub-schemes a container made, with the container inside each.
template <class Visit> void forEachSubScheme(const TClassMultiBase &container, Visit visit)
{
    for (TDebug *element : container.elements())
        if (auto *scheme = dynamic_cast<THIMultiElement *>(element))
            if (scheme->interface && scheme->interface->owner) visit(*scheme, *scheme->interface->owner);
}

// Adds "<name> <role> <i><where>" for each unconnected point of `points` that `declarer` did not declare.
void addUnwired(QStringList &found, const std::vector<TEventPoint> &points, const TClassMultiBase &declarer,
                const QString &name, const char *role, const QString &where)
{
    for (size_t i = 0; i < points.size(); ++i)
        if (!points[i].handler && !declarer.freeReason(points[i]))
            found << QStringLiteral("%1 %2 %3%4").arg(name, QLatin1String(role)).arg(i).arg(where);
}
} // namespace

QString ContainerName(const TClassMultiBase &container)
{
    return TypeName(typeid(container));
}

QString TypeName(const std::type_info &type)
{
    const char *mangled = type.name();
    int status = 0;
    char *readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && readable ? readable : mangled);
    std::free(readable);
    return name;
}

void ForEachContainer(const TClassMultiBase &root, const std::function<void(const TClassMultiBase &)> &visit)
{
    visit(root);
    forEachSubScheme(
        root, [&](const THIMultiElement &, const TClassMultiBase &inner) { ForEachContainer(inner, visit); });
}

void CreateWaitingSubSchemes(const TClassMultiBase &root)
{
    for (;;) {
        std::vector<THIMultiElement *> waiting;
        ForEachContainer(root, [&](const TClassMultiBase &container) {
            for (TDebug *element : container.elements())
                if (auto *scheme = dynamic_cast<THIMultiElement *>(element);
                    scheme && !scheme->interface && scheme->creation)
                    waiting.push_back(scheme);
        });
        int made = 0;
        for (THIMultiElement *scheme : waiting) {
            scheme->createNow();
            made += scheme->interface ? 1 : 0;
        }
        if (made == 0) return;
    }
}

QStringList UnwiredPoints(const TClassMultiBase &root)
{
    QStringList found;
    ForEachContainer(root, [&](const TClassMultiBase &container) {
        const QString name = ContainerName(container);
        if (const THIEditMulti *iface = container.interfaceElement()) {
            addUnwired(found, iface->inputs, container, name, "input", {});
            addUnwired(found, iface->dataPoints, container, name, "data output", {});
        }
        const QString where = QStringLiteral(" (in %1)").arg(name);
        forEachSubScheme(container, [&](const THIMultiElement &scheme, const TClassMultiBase &inner) {
            addUnwired(found, scheme.onEvent, container, ContainerName(inner), "event", where);
            addUnwired(found, scheme.dtData, container, ContainerName(inner), "data input", where);
        });
    });
    return found;
}
