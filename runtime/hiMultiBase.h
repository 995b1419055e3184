// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every scheme container: it owns its elements and frees them in reverse order of creation.
#pragma once

#include "runtime/TDebug.h"

#include <utility>
#include <vector>

class THIEditMulti;
class TMultiParent;
struct TEventPoint;

class TClassMultiBase
{
  public:
    TClassMultiBase() = default;
    TClassMultiBase(const TClassMultiBase &) = delete;
    TClassMultiBase &operator=(const TClassMultiBase &) = delete;
    virtual ~TClassMultiBase();

    // The interface element through which the parent reaches this container (sub-schemes only).
    THIEditMulti *interfaceElement() const { return m_interface; }
    // Every element this container made, in order of creation.
    const std::vector<TDebug *> &elements() const { return m_elements; }
    // Why a boundary point of this container is left unconnected, or null when it was not declared free.
    const char *freeReason(const TEventPoint &point) const;

  protected:
    template <class T, class... Args> T *make(Args &&...args)
    {
        T *element = new T(std::forward<Args>(args)...);
        m_elements.push_back(element);
        return element;
    }
    // Creates the interface element with `inputs` input records and `dataPoints` data records.
    THIEditMulti *makeInterface(TMultiParent *parent, int inputs, int dataPoints);
    // Declares a boundary point unconnected on purpose, with the reason: an input or data output of this
    // container's interface, or an event or data input of a sub-scheme element it made. The wiring
    // check (BoundaryCheck.h) reports every other unconnected point.
    void leaveFree(const TEventPoint &point, const char *reason);

  private:
    std::vector<TDebug *> m_elements;
    THIEditMulti *m_interface = nullptr;
    std::vector<std::pair<const TEventPoint *, const char *>> m_free;
};
