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

// The result is built in one pass: `out` holds the finished front, the text from `done` on is still
// untouched, and every search runs in that untouched rest.
void THIBlockFind::doSearch(TData &data, uint16_t)
{
    const QByteArray text = ReadString(data, dtText);
    QByteArray out;
    qsizetype done = 0;
    bool closed = false; // the last start marker found had its end marker
    for (qsizetype a = find(text, StartMark, 0); a >= 0;) {
        const qsizetype b = find(text, EndMark, a + StartMark.size());
        closed = b >= 0;
        if (!closed) break;
        const qsizetype first = IncludeMarkers ? a : a + StartMark.size();
        const qsizetype last = IncludeMarkers ? b + EndMark.size() : b;
        FireString(onBlock, text.mid(first, last - first));
        qsizetype next = b + EndMark.size();
        if (ReplaceMode) {
            next = b; // a block left in place: the search goes on at its end marker
            if (replaceConfirmed()) {
                out.append(text.constData() + done, first - done);
                out.append(NewText);
                done = last;
                next = last;
            }
        }
        a = find(text, StartMark, next);
    }
    if (!closed) FireNone(onNotFound);
    out.append(text.constData() + done, text.size() - done);
    ContinueWithString(data, onResult, out);
}
