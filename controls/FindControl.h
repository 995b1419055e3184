// SPDX-License-Identifier: GPL-3.0-or-later
// Finds a control by its name: the caption it was made with, or the name given to it (setName). Line
// breaks match whether written "\r\n" or "\n". For tests and containers that need a control's widget.
#pragma once

#include <QByteArray>
#include <QWidget>

// `root` and everything inside it.
QWidget *FindControl(QWidget *root, const QByteArray &name);
// Every window of the program.
QWidget *FindControl(const QByteArray &name);

template <class T> T *FindControl(QWidget *root, const QByteArray &name)
{
    return qobject_cast<T *>(FindControl(root, name));
}

template <class T> T *FindControl(const QByteArray &name)
{
    return qobject_cast<T *>(FindControl(name));
}
