// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/FindControl.h"

#include "shared/Codepage.h"

#include <QApplication>

namespace {
QString normalized(QString name)
{
    return name.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
} // namespace

QWidget *FindControl(QWidget *root, const QByteArray &name)
{
    if (!root) return nullptr;
    const QString wanted = normalized(FromCp1251(name));
    if (normalized(root->objectName()) == wanted) return root;
    const QList<QWidget *> children = root->findChildren<QWidget *>();
    for (QWidget *child : children)
        if (normalized(child->objectName()) == wanted) return child;
    return nullptr;
}

QWidget *FindControl(const QByteArray &name)
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (QWidget *found = FindControl(window, name)) return found;
    return nullptr;
}
