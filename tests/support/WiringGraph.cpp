// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WiringGraph.h"

#include "elements/hiDoData.h"
#include "elements/hiHub.h"
#include "elements/hiIndexToChanel.h"
#include "runtime/BoundaryCheck.h"
#include "runtime/hiMultiBase.h"
#include "runtime/hiMultiElement.h"
#include "schemes/common/PointNames.h"

#include <QStringList>
#include <map>
#include <vector>

namespace {
// A boundary point a wire reaches: a point of a scheme, named.
struct End
{
    const TClassMultiBase *scheme;
    QString point;
};

QString nameOf(const TClassMultiBase &scheme, const char *kind, uint16_t index)
{
    return PointName(ContainerName(scheme), QLatin1String(kind), index);
}

// The sub-scheme inputs and the events out of `container` that `wire` reaches.
void collectEnds(const TEventPoint &wire, const TClassMultiBase &container, std::vector<End> &ends,
                 int depth = 0)
{
    if (!wire.handler || depth > 8) return;
    const auto follow = [&](const std::vector<TEventPoint> &branches) {
        for (const TEventPoint &branch : branches)
            collectEnds(branch, container, ends, depth + 1);
    };
    if (auto *hub = dynamic_cast<THIHub *>(wire.target))
        follow(hub->onEvent);
    else if (auto *route = dynamic_cast<THIIndexToChanel *>(wire.target))
        follow(route->onEvent);
    else if (auto *constant = dynamic_cast<THIDoData *>(wire.target))
        follow({constant->onEmitted});
    else if (auto *scheme = dynamic_cast<THIMultiElement *>(wire.target);
             scheme && scheme->interface && wire.handler == Point<&THIMultiElement::doWork>(scheme).handler)
        ends.push_back({scheme->interface->owner, nameOf(*scheme->interface->owner, "input", wire.index)});
    else if (wire.target == container.interfaceElement() &&
             wire.handler == Point<&THIEditMulti::doWork>(container.interfaceElement()).handler)
        ends.push_back({&container, nameOf(container, "event", wire.index)});
}

// The scheme whose data output (or, for the container's own, data input) a read pulls.
bool dataSource(const TEventPoint &read, const TClassMultiBase &container, End &source)
{
    if (auto *scheme = dynamic_cast<THIMultiElement *>(read.target);
        scheme && scheme->interface && read.handler == Point<&THIMultiElement::getData>(scheme).handler) {
        source = {scheme->interface->owner, nameOf(*scheme->interface->owner, "data output", read.index)};
        return true;
    }
    if (read.target == container.interfaceElement() && read.target &&
        read.handler == Point<&THIEditMulti::getData>(container.interfaceElement()).handler) {
        source = {&container, nameOf(container, "data input", read.index)};
        return true;
    }
    return false;
}

class Graph
{
  public:
    void addContainer(const TClassMultiBase &container)
    {
        const THIEditMulti *own = container.interfaceElement();
        for (size_t i = 0; own && i < own->inputs.size(); ++i)
            addWire(container, nameOf(container, "input", uint16_t(i)), own->inputs[i], container);
        for (size_t i = 0; own && i < own->dataPoints.size(); ++i)
            addRead(container, nameOf(container, "data output", uint16_t(i)), own->dataPoints[i], container);
        for (TDebug *element : container.elements()) {
            auto *scheme = dynamic_cast<THIMultiElement *>(element);
            if (!scheme || !scheme->interface || !scheme->interface->owner) continue;
            const TClassMultiBase &inner = *scheme->interface->owner;
            for (size_t i = 0; i < scheme->onEvent.size(); ++i)
                addWire(inner, nameOf(inner, "event", uint16_t(i)), scheme->onEvent[i], container);
            for (size_t i = 0; i < scheme->dtData.size(); ++i)
                addRead(inner, nameOf(inner, "data input", uint16_t(i)), scheme->dtData[i], container);
        }
    }

    QString dot() const
    {
        return QStringLiteral("digraph wiring {\n  rankdir=LR;\n  node [shape=box, fontname=\"sans\"];\n"
                              "  edge [fontname=\"sans\", fontsize=9];\n") +
               m_nodes.join(QString()) + m_edges.join(QString()) + QStringLiteral("}\n");
    }

  private:
    QString node(const TClassMultiBase &scheme)
    {
        auto [at, added] = m_ids.try_emplace(&scheme, int(m_ids.size()));
        if (added)
            m_nodes << QStringLiteral("  n%1 [label=\"%2\"];\n").arg(at->second).arg(ContainerName(scheme));
        return QStringLiteral("n%1").arg(at->second);
    }
    void edge(const TClassMultiBase &from, const TClassMultiBase &to, const QString &label, bool data)
    {
        const QString style = data ? QStringLiteral(", style=dashed") : QString();
        const QString tail = node(from);
        const QString head = node(to);
        const QString line = QStringLiteral("  %1 -> %2 [label=\"%3\"%4];\n").arg(tail, head, label, style);
        if (!m_edges.contains(line)) m_edges << line;
    }
    // A wire from `point` of `from`: an edge to each boundary point it reaches.
    void addWire(const TClassMultiBase &from, const QString &point, const TEventPoint &wire,
                 const TClassMultiBase &container)
    {
        std::vector<End> ends;
        collectEnds(wire, container, ends);
        for (const End &end : ends)
            // A container's input that leaves as its own event is no wire between schemes.
            if (end.scheme != &from || &from != &container)
                edge(from, *end.scheme, point + QStringLiteral(" → ") + end.point, false);
    }
    // A read of `point` of `reader` answered by another scheme's data point.
    void addRead(const TClassMultiBase &reader, const QString &point, const TEventPoint &read,
                 const TClassMultiBase &container)
    {
        End source;
        if (dataSource(read, container, source))
            edge(*source.scheme, reader, source.point + QStringLiteral(" → ") + point, true);
    }

    std::map<const TClassMultiBase *, int> m_ids;
    QStringList m_nodes;
    QStringList m_edges;
};
} // namespace

QString WiringDot(const TClassMultiBase &root)
{
    Graph graph;
    ForEachContainer(root, [&](const TClassMultiBase &container) { graph.addContainer(container); });
    return graph.dot();
}
