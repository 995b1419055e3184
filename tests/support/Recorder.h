// SPDX-License-Identifier: GPL-3.0-or-later
// The test element that records every event that reaches it, in order, and answers data pulls.
//
// Numbered points: Recorder::input(&rec, n) records under point n; Recorder::answer(&rec, n) answers
// with rec.answers[n] (empty when there is none). Named points: rec.input("Name") records under a name;
// rec.answer("Name", value) answers with a fixed value, rec.answer("Name", compute) with a computed one.
#pragma once

#include "runtime/Read.h"
#include "support/Chain.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

class Recorder : public TDebug
{
  public:
    struct Entry
    {
        // The point's number; a named point's slot.
        uint16_t index = 0;
        // Empty for a numbered point.
        QByteArray name;
        // The first value alone, and every value of the chain as texts.
        TData value;
        Texts chain;
    };
    using Action = std::function<void(TData &)>;

    static TEventPoint input(Recorder *r, uint16_t index = 0) { return Point<&Recorder::doRecord>(r, index); }
    static TEventPoint answer(Recorder *r, uint16_t index = 0)
    {
        return Point<&Recorder::getAnswer>(r, index);
    }

    // A named input: records "Name" (empty value) or "Name=value" in log().
    TEventPoint input(const QByteArray &name) { return Point<&Recorder::doNamed>(this, slot(name, {})); }
    TEventPoint answer(const QByteArray &name, const TData &value)
    {
        return answer(name, [value](TData &d) { CopyValue(d, value); });
    }
    TEventPoint answer(const QByteArray &name, Action compute)
    {
        return Point<&Recorder::getNamed>(this, slot(name, std::move(compute)));
    }
    // What to do (besides recording) when the named input `name` is fired.
    void onInput(const QByteArray &name, const Action &action);
    // How often the named answer `name` was pulled.
    int pulls(const QByteArray &name) const;

    void doRecord(TData &data, uint16_t index) { record(index, QByteArray(), data); }
    void doNamed(TData &data, uint16_t slot);
    void getAnswer(TData &data, uint16_t index);
    void getNamed(TData &data, uint16_t slot);

    // The recorded first values as texts, in order; `texts(n)` only those of point n.
    Texts texts(int index = -1) const;
    // The point numbers, in order.
    std::vector<uint16_t> order() const;
    // The whole chains, in order.
    std::vector<Texts> chains() const;
    // The events as "Name" or "Name=value" (see Show); a numbered point is named by its number.
    std::vector<std::string> log() const;
    // The recorded point numbers, or `indexes`, named as the events of `container` (a failed expectation
    // then lists "OnTopOn", not 5): compare `named()` with `named({Scheme::OnTopOn, ...})`.
    std::vector<std::string> named() const { return named(order()); }
    std::vector<std::string> named(const std::vector<uint16_t> &indexes) const;

    // The container whose events this recorder takes (SubSchemeHarness sets it), for named().
    QString container;

    std::vector<Entry> entries;
    std::map<uint16_t, TData> answers;

  private:
    struct Slot
    {
        QByteArray name;
        Action compute;
        int pulls = 0;
    };
    void record(uint16_t index, const QByteArray &name, const TData &data);
    uint16_t slot(const QByteArray &name, Action compute);

    std::vector<Slot> m_slots;
};

// A value as the log writes it: 5 (integer), "5" (string), 5.0 or 1.5 (real), - (empty).
QByteArray Show(const TData &d);
