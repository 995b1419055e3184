// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Recorder.h"

void Recorder::onInput(const QByteArray &name, const Action &action)
{
    for (Slot &s : m_slots)
        if (s.name == name) s.compute = action;
}

int Recorder::pulls(const QByteArray &name) const
{
    int n = 0;
    for (const Slot &s : m_slots)
        if (s.name == name) n += s.pulls;
    return n;
}

void Recorder::doNamed(TData &data, uint16_t slot)
{
    record(slot, m_slots[slot].name, data);
    if (m_slots[slot].compute) m_slots[slot].compute(data);
}

void Recorder::getAnswer(TData &data, uint16_t index)
{
    const auto it = answers.find(index);
    if (it == answers.end())
        SetNone(data);
    else
        CopyValue(data, it->second);
}

void Recorder::getNamed(TData &data, uint16_t slot)
{
    ++m_slots[slot].pulls;
    m_slots[slot].compute(data);
}

Texts Recorder::texts(int index) const
{
    Texts out;
    for (const Entry &e : entries)
        if (index < 0 || e.index == index) out.push_back(ToString(e.value));
    return out;
}

std::vector<uint16_t> Recorder::order() const
{
    std::vector<uint16_t> out;
    for (const Entry &e : entries)
        out.push_back(e.index);
    return out;
}

std::vector<Texts> Recorder::chains() const
{
    std::vector<Texts> out;
    for (const Entry &e : entries)
        out.push_back(e.chain);
    return out;
}

std::vector<std::string> Recorder::log() const
{
    std::vector<std::string> out;
    for (const Entry &e : entries) {
        const QByteArray name = e.name.isEmpty() ? QByteArray::number(e.index) : e.name;
        out.push_back((IsNone(e.value) ? name : name + "=" + Show(e.value)).toStdString());
    }
    return out;
}

void Recorder::record(uint16_t index, const QByteArray &name, const TData &data)
{
    TData value;
    CopyValue(value, data);
    entries.push_back({index, name, value, ChainTexts(data)});
}

uint16_t Recorder::slot(const QByteArray &name, Action compute)
{
    m_slots.push_back({name, std::move(compute), 0});
    return uint16_t(m_slots.size() - 1);
}

QByteArray Show(const TData &d)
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
