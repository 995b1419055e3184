// SPDX-License-Identifier: GPL-3.0-or-later
// A typed handle on a sub-scheme: its wiring calls take only the scheme's own point enums (its Input,
// Event, DataOutput and DataInput, and the Common... enums of the base it shares them with), so a wire
// to another scheme's point, or to a point of the wrong kind, does not compile.
#pragma once

#include "runtime/TEventPoint.h"
#include "runtime/hiMultiElement.h"

#include <concepts>
#include <cstdint>

namespace SchemePoints {
// The kinds of point, each naming the enum a scheme S declares its own points of that kind in, and the
// enum of those it shares with its base (TRdsPanel::CommonInput).
struct Input
{
    template <class S> using Own = typename S::Input;
    template <class S> using Common = typename S::CommonInput;
};
struct Event
{
    template <class S> using Own = typename S::Event;
    template <class S> using Common = typename S::CommonEvent;
};
struct DataOutput
{
    template <class S> using Own = typename S::DataOutput;
    template <class S> using Common = typename S::CommonDataOutput;
};
struct DataInput
{
    template <class S> using Own = typename S::DataInput;
    template <class S> using Common = typename S::CommonDataInput;
};

// P is one of S's enums of that kind.
template <class P, class S, class Kind>
concept Of = (requires { typename Kind::template Own<S>; } &&
              std::same_as<P, typename Kind::template Own<S>>) ||
             (requires { typename Kind::template Common<S>; } &&
              std::same_as<P, typename Kind::template Common<S>>);
} // namespace SchemePoints

// A point of scheme S of one kind: made only from S's own enum of that kind.
template <class S, class Kind> struct PointOf
{
    template <class P>
    requires SchemePoints::Of<P, S, Kind>
    constexpr PointOf(P point) : index(point) {}
    uint16_t index;
};
template <class S> using InputOf = PointOf<S, SchemePoints::Input>;
template <class S> using EventOf = PointOf<S, SchemePoints::Event>;
template <class S> using DataOutputOf = PointOf<S, SchemePoints::DataOutput>;
template <class S> using DataInputOf = PointOf<S, SchemePoints::DataInput>;

// The counts a sub-scheme element of S is made with.
template <class S> constexpr int EventCountOf()
{
    if constexpr (requires { S::EventCount; })
        return S::EventCount;
    else
        return 0;
}
template <class S> constexpr int DataInputCountOf()
{
    if constexpr (requires { S::DataInputCount; })
        return S::DataInputCount;
    else if constexpr (requires { S::CommonDataInputCount; })
        return S::CommonDataInputCount;
    else
        return 0;
}

template <class S> class SubScheme
{
  public:
    SubScheme() = default;
    explicit SubScheme(THIMultiElement *element) : m_element(element) {}
    // The same sub-scheme seen as the base whose points it shares: for loops over a family of schemes.
    template <class Derived>
    requires std::derived_from<Derived, S> SubScheme(SubScheme<Derived> scheme) : m_element(scheme.element())
    {
    }

    // Fires input `point` of the sub-scheme.
    TEventPoint input(InputOf<S> point) const
    {
        return Point<&THIMultiElement::doWork>(m_element, point.index);
    }
    // Reads data output `point` of the sub-scheme.
    TEventPoint data(DataOutputOf<S> point) const
    {
        return Point<&THIMultiElement::getData>(m_element, point.index);
    }
    // The slot of event `point`: what the sub-scheme fires on it.
    TEventPoint &on(EventOf<S> point) const { return m_element->onEvent[point.index]; }
    // The slot of data input `point`: what the sub-scheme reads on it.
    TEventPoint &reads(DataInputOf<S> point) const { return m_element->dtData[point.index]; }

    // The element itself, for what is not a wire (its creation mode, its hook once built).
    THIMultiElement *element() const { return m_element; }

  private:
    THIMultiElement *m_element = nullptr;
};
