// SPDX-License-Identifier: GPL-3.0-or-later
// A scheme container with the wiring helpers the program's containers share: the container's own
// boundary points, constants and "is it 1?" tests, fan-out through a hub, name-pair wiring between
// sub-schemes, and sub-schemes (typed handles, SubScheme.h) whose creation routines are assigned together
// once every wire is made.
#pragma once

#include "runtime/TEventPoint.h"
#include "runtime/hiMultiBase.h"
#include "runtime/hiMultiElement.h"
#include "schemes/common/PointNames.h"
#include "schemes/common/SubScheme.h"

#include <initializer_list>
#include <type_traits>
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

    // The input of a new hub that fires `outputs` in this order. Each must go somewhere: a branch copied
    // before it was wired stays empty, and the wiring check (tests/schemes/main) names every empty branch.
    TEventPoint fanOut(std::initializer_list<TEventPoint> outputs);
    TEventPoint fanOut(const std::vector<TEventPoint> &outputs);
    // Makes `slot` fire `extra` after whatever it fired before.
    void alsoFire(TEventPoint &slot, const TEventPoint &extra);
    // The same for each of `targets`.
    void alsoFire(std::initializer_list<TEventPoint *> targets, const TEventPoint &extra);

    template <class A, class B> using Routes = std::initializer_list<std::pair<EventOf<A>, InputOf<B>>>;
    template <class R, class S>
    using Reads = std::initializer_list<std::pair<DataInputOf<R>, DataOutputOf<S>>>;
    // Each (event of `from`, input of `to`) pair: the event fires the input.
    template <class A, class B>
    static void route(SubScheme<A> from, SubScheme<B> to, std::type_identity_t<Routes<A, B>> pairs)
    {
        for (const auto &[event, input] : pairs)
            from.on(event) = to.input(input);
    }
    // Each (data input of `reader`, data output of `source`) pair: the input reads the output.
    template <class R, class S>
    static void read(SubScheme<R> reader, SubScheme<S> source, std::type_identity_t<Reads<R, S>> pairs)
    {
        for (const auto &[input, output] : pairs)
            reader.reads(input) = source.data(output);
    }
    // Each (event of `from`, event of this sub-scheme) pair: the inner event leaves as this one.
    template <class A>
    void routeOut(SubScheme<A> from,
                  std::initializer_list<std::pair<std::type_identity_t<EventOf<A>>, uint16_t>> pairs)
    {
        for (const auto &[inner, own] : pairs)
            from.on(inner) = event(own);
    }
    // Each (data output of this sub-scheme, data output of `source`) pair: the inner one answers.
    template <class S>
    void answerFrom(SubScheme<S> source,
                    std::initializer_list<std::pair<uint16_t, std::type_identity_t<DataOutputOf<S>>>> pairs)
    {
        for (const auto &[own, inner] : pairs)
            iface()->dataPoints[own] = source.data(inner);
    }

    // A sub-scheme of kind S, with S's counts of events and data inputs, built by `create` (S::create
    // unless given) when createSubSchemes() runs. S names its points (Q_GADGET, Q_ENUM).
    template <class S> SubScheme<S> subScheme(QObject *parentControl, TCreateRoutine create = &S::create)
    {
        static_assert(
            requires { S::staticMetaObject; }, "a scheme names its points: Q_GADGET and Q_ENUM");
        RecordPointNames<S>();
        return SubScheme<S>(pendingScheme(EventCountOf<S>(), DataInputCountOf<S>(), parentControl, create));
    }

    // Builds the sub-schemes, in the order their elements were made. The container's last act.
    void createSubSchemes();

  private:
    // A sub-scheme element whose routine `create` is assigned by createSubSchemes().
    THIMultiElement *pendingScheme(int outputs, int dataPoints, QObject *parentControl,
                                   TCreateRoutine create);

    std::vector<std::pair<THIMultiElement *, TCreateRoutine>> m_pending;
};
