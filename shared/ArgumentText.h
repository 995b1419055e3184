// SPDX-License-Identifier: GPL-3.0-or-later
// A command-line argument as text. Valid UTF-8 is read as UTF-8 whatever the locale (a playout program's
// titles under cron, where the locale is plain ASCII). Anything else is read in the locale's encoding
// (LC_CTYPE, for example ISO-8859-1 or CP1251) when that is a single- or multi-byte encoding other than
// UTF-8 and ASCII, and refused otherwise: a byte that stands for no character is never guessed at.
#pragma once

#include <QByteArray>
#include <QString>

struct ArgumentText
{
    QString text;
    // Empty when the argument was read; otherwise why it was not.
    QString problem;
};

// `bytes` read as above, `codeset` being the locale's encoding as nl_langinfo(CODESET) names it.
ArgumentText ReadArgument(const QByteArray &bytes, const QByteArray &codeset);
// The encoding of this process's locale (from LC_ALL, LC_CTYPE, LANG).
QByteArray LocaleCodeset();
// `text` with its bytes outside printable ASCII written as "\xNN", for a message.
QByteArray EscapedBytes(const QByteArray &text);
