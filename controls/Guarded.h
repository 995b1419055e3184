// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps a Qt object that may also belong to a Qt parent: deletes it at the end unless Qt already did.
#pragma once

#include <QPointer>

template <class T> class TGuarded
{
  public:
    explicit TGuarded(T *object) : m_object(object) {}
    TGuarded(const TGuarded &) = delete;
    TGuarded &operator=(const TGuarded &) = delete;
    ~TGuarded() { delete m_object.data(); }

    T *get() const { return m_object.data(); }
    T *operator->() const { return m_object.data(); }
    explicit operator bool() const { return !m_object.isNull(); }

  private:
    QPointer<T> m_object;
};
