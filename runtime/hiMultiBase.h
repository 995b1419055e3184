// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every scheme container: it owns its elements and frees them in reverse order of creation.
#pragma once

#include "runtime/TDebug.h"

#include <utility>
#include <vector>

class THIEditMulti;
class TMultiParent;

class TClassMultiBase
{
  public:
    TClassMultiBase() = default;
    TClassMultiBase(const TClassMultiBase &) = delete;
    TClassMultiBase &operator=(const TClassMultiBase &) = delete;
    virtual ~TClassMultiBase();

    // The interface element through which the parent reaches this container (sub-schemes only).
    THIEditMulti *interfaceElement() const { return m_interface; }

  protected:
    template <class T, class... Args> T *make(Args &&...args)
    {
        T *element = new T(std::forward<Args>(args)...);
        m_elements.push_back(element);
        return element;
    }
    // Creates the interface element with `inputs` input records and `dataPoints` data records.
    THIEditMulti *makeInterface(TMultiParent *parent, int inputs, int dataPoints);

  private:
    std::vector<TDebug *> m_elements;
    THIEditMulti *m_interface = nullptr;
};
