// SPDX-License-Identifier: GPL-3.0-or-later
// Where every command meets the link: written at once while the link is up; otherwise, for the commands
// whose value stays on the air (PI, PS, DS, RT, PT, DI, TP, TA, MS, AF), kept until the link is up again,
// the newest of each kind, and then written in the order they were given. The clock time (its minute
// would be stale), the encoder memory commands (RM, SM: an unattended store or reload later is worse than
// none) and anything else are dropped, as the link always did; so is what comes through doSendCurrent.
#pragma once

#include "runtime/TEventPoint.h"

#include <vector>

class TCommandKeeper : public TDebug
{
  public:
    // A command for the encoder, as it is.
    void doSend(TData &data, uint16_t index);
    // A command without its line end: the model's line end (dtLineEnd) is appended, the one place where
    // that is done, and it goes on as doSend.
    void doSendLine(TData &data, uint16_t index);
    // A command that is sent again anyway when the link is back: written while the link is up, never kept.
    void doSendCurrent(TData &data, uint16_t index);
    // The link port's answer to a write: the count, 0 when it took nothing.
    void doWritten(TData &data, uint16_t index);
    // The link is up: what was kept goes out, oldest first; what does not go out is kept again.
    void doFlush(TData &data, uint16_t index);
    // The kept commands, oldest first, one after another (each ends with its line end).
    void getKept(TData &data, uint16_t index);

    // The kind of a command: its two-letter name.
    static QByteArray KindOf(const QByteArray &command);
    // Whether a command of that kind is kept while the link is down.
    static bool Kept(const QByteArray &kind);

    // The command to the link port's Send.
    TEventPoint onWrite;
    // A command the link port took, and one that was kept.
    TEventPoint onWritten;
    TEventPoint onKept;
    // 1 while the link is up.
    TEventPoint dtLinkUp;
    // The chosen model's line end.
    TEventPoint dtLineEnd;

  private:
    // Writes `command`, or keeps it when the link is not up and it is of a kind that is kept.
    void send(const QByteArray &command);
    // Writes `command` when the link is up; true when the link port took it.
    bool write(const QByteArray &command);
    void keep(const QByteArray &command);
    void forget(const QByteArray &kind);

    std::vector<QByteArray> m_kept;
    bool m_taken = false;
};
