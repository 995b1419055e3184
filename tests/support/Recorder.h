// A test element that records every event it receives, in order, and answers data pulls.
#pragma once

#include "runtime/Read.h"

#include <QByteArray>
#include <map>
#include <vector>

class Recorder : public TDebug
{
  public:
    struct Entry
    {
        uint16_t index;
        TData value;
    };

    // Input: records (point number, single value). Wire outputs with Recorder::input(rec, n).
    void doRecord(TData &data, uint16_t index)
    {
        TData value;
        CopyValue(value, data);
        entries.push_back({index, value});
    }
    // Value handler: answers the value stored under the point number (KindNone when none).
    void getAnswer(TData &data, uint16_t index)
    {
        const auto it = answers.find(index);
        if (it == answers.end())
            SetNone(data);
        else
            CopyValue(data, it->second);
    }

    static TEventPoint input(Recorder *r, uint16_t index = 0) { return Point<&Recorder::doRecord>(r, index); }
    static TEventPoint answer(Recorder *r, uint16_t index = 0)
    {
        return Point<&Recorder::getAnswer>(r, index);
    }

    // The recorded values as texts, in order; `texts(n)` only those of point n.
    std::vector<QByteArray> texts(int index = -1) const
    {
        std::vector<QByteArray> out;
        for (const Entry &e : entries)
            if (index < 0 || e.index == index) out.push_back(ToString(e.value));
        return out;
    }
    std::vector<uint16_t> order() const
    {
        std::vector<uint16_t> out;
        for (const Entry &e : entries)
            out.push_back(e.index);
        return out;
    }

    std::vector<Entry> entries;
    std::map<uint16_t, TData> answers;
};
