// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/connection/CommandKeeper.h"

#include "runtime/Read.h"
#include "runtime/StderrLog.h"

#include <algorithm>

namespace {
constexpr const char *KeptKinds[] = {"PI", "PS", "DS", "RT", "PT", "DI", "TP", "TA", "MS", "AF"};
} // namespace

QByteArray TCommandKeeper::KindOf(const QByteArray &command)
{
    return command.left(2);
}

bool TCommandKeeper::Kept(const QByteArray &kind)
{
    return std::ranges::any_of(KeptKinds, [&kind](const char *kept) { return kind == kept; });
}

void TCommandKeeper::doSend(TData &data, uint16_t)
{
    send(ToString(data));
}

void TCommandKeeper::doSendLine(TData &data, uint16_t)
{
    send(ToString(data) + ToString(PullValue(dtLineEnd)));
}

void TCommandKeeper::send(const QByteArray &command)
{
    if (!write(command) && Kept(KindOf(command))) keep(command);
}

void TCommandKeeper::doSendCurrent(TData &data, uint16_t)
{
    write(ToString(data));
}

void TCommandKeeper::doWritten(TData &data, uint16_t)
{
    m_taken = ToInteger(data) > 0;
}

void TCommandKeeper::doFlush(TData &, uint16_t)
{
    if (m_kept.empty()) return;
    std::vector<QByteArray> kept;
    kept.swap(m_kept);
    size_t written = 0;
    for (const QByteArray &command : kept)
        if (write(command))
            ++written;
        else
            keep(command);
    LogLine("Link up: " + QByteArray::number(qulonglong(written)) + " of " +
            QByteArray::number(qulonglong(kept.size())) + " commands kept meanwhile sent");
}

void TCommandKeeper::getKept(TData &data, uint16_t)
{
    QByteArray all;
    for (const QByteArray &command : m_kept)
        all += command;
    SetString(data, all);
}

bool TCommandKeeper::write(const QByteArray &command)
{
    if (ToInteger(PullValue(dtLinkUp)) != 1) return false;
    m_taken = false;
    FireString(onWrite, command);
    if (!m_taken) return false;
    // What went out now is newer than what waited of its kind.
    forget(KindOf(command));
    FireString(onWritten, command);
    return true;
}

void TCommandKeeper::keep(const QByteArray &command)
{
    forget(KindOf(command));
    m_kept.push_back(command);
    FireString(onKept, command);
}

void TCommandKeeper::forget(const QByteArray &kind)
{
    std::erase_if(m_kept, [&kind](const QByteArray &kept) { return KindOf(kept) == kind; });
}
