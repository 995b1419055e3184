// SPDX-License-Identifier: GPL-3.0-or-later
// A scheme container with the wiring helpers the program's containers share: the container's own
// boundary points, constants and "is it 1?" tests, fan-out through a hub, name-pair wiring between
// sub-schemes, and sub-schemes whose creation routines are assigned together once every wire is made.
#pragma once

#include "runtime/TEventPoint.h"
#include "runtime/hiMultiBase.h"
#include "runtime/hiMultiElement.h"

#include <initializer_list>
#include <utility>
#include <vector>

class THIini;

class TSchemeContainer : public TClassMultiBase
{
  protected:
    // This sub-scheme's interface element, made by makeInterface().
    THIEditMulti *iface() const { return interfaceElement(); }
    // Fires this sub-scheme's event `index` to the parent.
    TEventPoint event(uint16_t index) const;
    // Pulls this sub-scheme's data input `index` (what the parent wired to it).
    TEventPoint outside(uint16_t index) const;

    // Hands `value` to `target`, whatever the firing record carries.
    TEventPoint withValue(const TData &value, const TEventPoint &target);
    TEventPoint withValue(int32_t value, const TEventPoint &target);

    // A settings element for one key of the program's settings file "rds.ini".
    THIini *iniKey(const char *section, const char *key, uint8_t valueType);
    // An input that passes its value on to `target` when the value is 1 (a stored flag that is set).
    TEventPoint whenOne(const TEventPoint &target);
    // An input that passes its value on to `one` when the value is 1, and to `otherwise` when it is not.
    TEventPoint ifOne(const TEventPoint &one, const TEventPoint &otherwise);
    // An input that asks `reader` and passes its own value on to `one` when the answer is 1, and to
    // `otherwise` when it is not.
    TEventPoint ifReadsOne(const TEventPoint &reader, const TEventPoint &one,
                           const TEventPoint &otherwise = {});

    // The input of a new hub that fires `outputs` in this order. Each must go somewhere (checked in a
    // debug build): a branch copied before it was wired stays empty.
    TEventPoint fanOut(std::initializer_list<TEventPoint> outputs);
    TEventPoint fanOut(const std::vector<TEventPoint> &outputs);
    // Makes `slot` fire `extra` after whatever it fired before.
    void alsoFire(TEventPoint &slot, const TEventPoint &extra);
    // The same for each of `targets`.
    void alsoFire(std::initializer_list<TEventPoint *> targets, const TEventPoint &extra);

    using PointPairs = std::initializer_list<std::pair<uint16_t, uint16_t>>;
    // Each (event of `from`, input of `to`) pair: the event fires the input.
    static void route(THIMultiElement *from, THIMultiElement *to, PointPairs pairs);
    // Each (data input of `reader`, data output of `source`) pair: the input reads the output.
    static void read(THIMultiElement *reader, THIMultiElement *source, PointPairs pairs);
    // Each (event of `from`, event of this sub-scheme) pair: the inner event leaves as this one.
    void routeOut(THIMultiElement *from, PointPairs pairs);
    // Each (data output of this sub-scheme, data output of `source`) pair: the inner one answers.
    void answerFrom(THIMultiElement *source, PointPairs pairs);

    // A sub-scheme element whose routine `create` is assigned by createSubSchemes().
    THIMultiElement *subScheme(int outputs, int dataPoints, QObject *parentControl, TCreateRoutine create);
    // Builds the sub-schemes, in the order their elements were made. The container's last act.
    void createSubSchemes();

  private:
    std::vector<std::pair<THIMultiElement *, TCreateRoutine>> m_pending;
};

// Input i of a sub-scheme, and its data output i.
inline TEventPoint SchemeInput(THIMultiElement *scheme, uint16_t index)
{
    return Point<&THIMultiElement::doWork>(scheme, index);
}
inline TEventPoint SchemeData(THIMultiElement *scheme, uint16_t index)
{
    return Point<&THIMultiElement::getData>(scheme, index);
}
