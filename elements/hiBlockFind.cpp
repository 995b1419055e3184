// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiBlockFind.h"

#include "runtime/Read.h"

namespace {

// 0-based position of `mark` in `text` from `from` on; -1 when absent (an empty mark is never found).
qsizetype find(const QByteArray &text, const QByteArray &mark, qsizetype from)
{
    return mark.isEmpty() ? -1 : text.indexOf(mark, from);
}

} // namespace

bool THIBlockFind::replaceConfirmed()
{
    return ConfirmFlag == 0 || ToInteger(PullValue(dtConfirm)) != 0;
}

// Fires the block between the start marker at `a` and the end marker at `b`, replaces it when asked, and
// answers where the search for the next start marker begins.
qsizetype THIBlockFind::takeBlock(const QByteArray &text, qsizetype a, qsizetype b, QByteArray &out,
                                  qsizetype &done)
{
    const qsizetype first = IncludeMarkers ? a : a + StartMark.size();
    const qsizetype last = IncludeMarkers ? b + EndMark.size() : b;
    FireString(onBlock, text.mid(first, last - first));
    if (!ReplaceMode) return b + EndMark.size();
    if (!replaceConfirmed()) return b; // the block stays: the search goes on at its end marker
    out.append(text.constData() + done, first - done);
    out.append(NewText);
    done = last;
    return last;
}

// The result is built in one pass: `out` holds the finished front, the text from `done` on is still
// untouched, and every search runs in that untouched rest.
void THIBlockFind::doSearch(TData &data, uint16_t)
{
    const QByteArray text = ReadString(data, dtText);
    const qsizetype firstStart = find(text, StartMark, 0);
    if (firstStart < 0) {
        // No block: the text goes on as it is.
        FireNone(onNotFound);
        ContinueWithString(data, onResult, text);
        return;
    }
    QByteArray out;
    qsizetype done = 0;
    bool closed = false; // the last start marker found had its end marker
    for (qsizetype a = firstStart; a >= 0;) {
        const qsizetype b = find(text, EndMark, a + StartMark.size());
        closed = b >= 0;
        if (!closed) break;
        a = find(text, StartMark, takeBlock(text, a, b, out, done));
    }
    if (!closed) FireNone(onNotFound);
    out.append(text.constData() + done, text.size() - done);
    ContinueWithString(data, onResult, out);
}
