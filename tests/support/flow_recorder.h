// A test element that records the events it receives as (name, value) pairs, in order, and answers data
// pulls with fixed values or computed ones; plus helpers that build values and chains.
#pragma once

#include "runtime/Read.h"

#include <QByteArray>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace flow {

inline constexpr auto &Int = IntegerData;

inline constexpr auto &Str = StringData;

inline constexpr auto &Real = RealData;

// A value as the recorder writes it: 5 (integer), "5" (string), 5.0 or 1.5 (real), - (empty).
inline QByteArray Show(const TData &d)
{
    switch (KindOf(d)) {
    case KindNone:
        return "-";
    case KindInteger:
        return IntToStr(d.intValue);
    case KindString:
        return '"' + d.strValue + '"';
    case KindReal: {
        const QByteArray text = RealToStr(d.realValue);
        return text.contains('.') ? text : text + ".0";
    }
    default:
        return "<kind " + QByteArray::number(KindOf(d)) + ">";
    }
}

// A multi-value chain that frees its links when it goes out of scope. Firing `record` consumes it (the record
// moves along the links), so the links are freed from a copy of the record as it was built.
class Chain
{
  public:
    Chain(std::initializer_list<TData> values) : Chain(std::vector<TData>(values)) {}
    explicit Chain(const std::vector<TData> &values)
    {
        for (const TData &v : values)
            AppendChain(record, v);
        m_built = record;
    }
    ~Chain() { FreeChain(m_built); }
    Chain(const Chain &) = delete;
    Chain &operator=(const Chain &) = delete;

    TData record;

  private:
    TData m_built;
};

class FlowRecorder : public TDebug
{
  public:
    // An input that records "Name" (empty value) or "Name=value".
    TEventPoint input(const QByteArray &name) { return Point<&FlowRecorder::doRecord>(this, slot(name, {})); }
    // A data point answer with a fixed value.
    TEventPoint answer(const QByteArray &name, const TData &value)
    {
        return answer(name, [value](TData &d) { CopyValue(d, value); });
    }
    // A data point answer computed from the asking record.
    TEventPoint answer(const QByteArray &name, std::function<void(TData &)> compute)
    {
        return Point<&FlowRecorder::getAnswer>(this, slot(name, std::move(compute)));
    }

    void doRecord(TData &data, uint16_t index)
    {
        TData value;
        CopyValue(value, data);
        entries.push_back({m_slots[index].name, value});
        if (m_slots[index].compute) m_slots[index].compute(data);
    }
    void getAnswer(TData &data, uint16_t index)
    {
        ++m_slots[index].pulls;
        m_slots[index].compute(data);
    }

    // What to do (besides recording) when the input `name` is fired.
    void onInput(const QByteArray &name, std::function<void(TData &)> action)
    {
        for (Slot &s : m_slots)
            if (s.name == name) s.compute = action;
    }
    // How often the answer `name` was pulled.
    int pulls(const QByteArray &name) const
    {
        int n = 0;
        for (const Slot &s : m_slots)
            if (s.name == name) n += s.pulls;
        return n;
    }
    // The recorded events as "Name" or "Name=value" (see Show).
    std::vector<std::string> log() const
    {
        std::vector<std::string> out;
        for (const auto &[name, value] : entries)
            out.push_back((IsNone(value) ? name : name + "=" + Show(value)).toStdString());
        return out;
    }

    std::vector<std::pair<QByteArray, TData>> entries;

  private:
    struct Slot
    {
        QByteArray name;
        std::function<void(TData &)> compute;
        int pulls = 0;
    };
    uint16_t slot(const QByteArray &name, std::function<void(TData &)> compute)
    {
        m_slots.push_back({name, std::move(compute), 0});
        return uint16_t(m_slots.size() - 1);
    }
    std::vector<Slot> m_slots;
};

} // namespace flow
