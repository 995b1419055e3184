// SPDX-License-Identifier: GPL-3.0-or-later
// A scheme container with the wiring helpers the program's containers share: fan-out through a hub, and
// sub-schemes whose creation routines are assigned together once every wire is made.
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
    // A settings element for one key of the program's settings file "rds.ini".
    THIini *iniKey(const char *section, const char *key, uint8_t valueType);
    // An input that passes its value on to `target` when the value is 1 (a stored flag that is set).
    TEventPoint whenOne(const TEventPoint &target);

    // The input of a new hub that fires `outputs` in this order.
    TEventPoint fanOut(std::initializer_list<TEventPoint> outputs);
    TEventPoint fanOut(const std::vector<TEventPoint> &outputs);
    // Makes `slot` fire `extra` after whatever it fired before.
    void alsoFire(TEventPoint &slot, const TEventPoint &extra);
    // The same for each of `targets`.
    void alsoFire(std::initializer_list<TEventPoint *> targets, const TEventPoint &extra);

    // A sub-scheme element whose routine `create` is assigned by createSubSchemes(); a null routine
    // leaves the element empty (its inputs do nothing, its data points answer nothing).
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
