// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/common/PointNames.h"

#include "runtime/BoundaryCheck.h"

#include <QMetaEnum>
#include <map>

namespace {
std::map<QString, const QMetaObject *> &recorded()
{
    static std::map<QString, const QMetaObject *> schemes;
    return schemes;
}

// The kind of point an enum of a scheme names: its own (Input) or shared with its family (CommonInput).
QString kindOf(QLatin1StringView enumName)
{
    static const std::pair<const char *, const char *> kinds[] = {
        {"Input", "input"}, {"Event", "event"}, {"DataOutput", "data output"}, {"DataInput", "data input"}};
    for (const auto &[name, kind] : kinds)
        if (enumName == QLatin1String(name) || enumName == QLatin1String("Common") + QLatin1String(name))
            return QLatin1String(kind);
    return {};
}

// A key that counts the enum's points (InputCount) or marks where a scheme's own points begin, not a point.
bool isMarker(QLatin1StringView enumName, QLatin1StringView key)
{
    return key == enumName + QLatin1String("Count") || key.startsWith(QLatin1String("FirstOwn"));
}
} // namespace

void RecordPointNames(const std::type_info &scheme, const QMetaObject &points)
{
    recorded()[TypeName(scheme)] = &points;
    // A scheme class that only builds one of its base (a create routine of its own) is named as the base.
    recorded().try_emplace(QLatin1String(points.className()), &points);
}

QString PointName(const QString &container, const QString &kind, int index)
{
    const auto found = recorded().find(container);
    // The scheme's own enums first, then its base's.
    for (const QMetaObject *meta = found == recorded().end() ? nullptr : found->second; meta;
         meta = meta->superClass())
        for (int e = meta->enumeratorOffset(); e < meta->enumeratorCount(); ++e) {
            const QMetaEnum points = meta->enumerator(e);
            const QLatin1StringView enumName(points.enumName());
            if (kindOf(enumName) != kind) continue;
            for (int k = 0; k < points.keyCount(); ++k) {
                const QLatin1StringView key(points.key(k));
                if (points.value(k) == index && !isMarker(enumName, key)) return key.toString();
            }
        }
    return QString::number(index);
}
