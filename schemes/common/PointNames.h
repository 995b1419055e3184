// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the schemes' boundary points, read from their point enums (declared with Q_ENUM in a
// Q_GADGET scheme) and recorded when a sub-scheme of the kind is made, so that the wiring check and the
// tests say "RdsSettingsPage event ClockTick", not "event 6".
#pragma once

#include <QMetaObject>
#include <QString>
#include <typeinfo>

// Records the point enums of the scheme class `scheme` (those of its bases with it).
void RecordPointNames(const std::type_info &scheme, const QMetaObject &points);
template <class S> void RecordPointNames()
{
    RecordPointNames(typeid(S), S::staticMetaObject);
}

// The name of point `index` of a kind ("input", "event", "data output", "data input") of the scheme
// class named `container` (as ContainerName gives it); the number when no recorded enum names it.
QString PointName(const QString &container, const QString &kind, int index);
