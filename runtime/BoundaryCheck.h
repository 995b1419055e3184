// SPDX-License-Identifier: GPL-3.0-or-later
// The wiring check: walks a container and every sub-scheme built under it and lists the boundary points
// that are neither wired nor declared free (TClassMultiBase::leaveFree).
#pragma once

#include <QStringList>
#include <functional>
#include <typeinfo>

class TClassMultiBase;

// Calls `visit` for `root` and for each container built under it, parents before their sub-schemes.
void ForEachContainer(const TClassMultiBase &root, const std::function<void(const TClassMultiBase &)> &visit);

// Builds every sub-scheme under `root` that waits for its first use (THIMultiElement mode 1), and those
// they bring, so that a walk sees the whole program.
void CreateWaitingSubSchemes(const TClassMultiBase &root);

// The unconnected, undeclared boundary points under `root`, each named by its container and role, as
// "TrayMenuChecks input 2" or "RdsSettingsPage event 4 (in MainWindow)".
QStringList UnwiredPoints(const TClassMultiBase &root);

// The class name of a container, as written in the source.
QString ContainerName(const TClassMultiBase &container);
// The name of a class, as written in the source.
QString TypeName(const std::type_info &type);
