// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/MessageBox.h"

#include <cstdio>

namespace {
void printMessage(const QByteArray &text, const QByteArray &caption)
{
    std::fprintf(stderr, "%s: %s\n", caption.constData(), text.constData());
}
TMessageBoxFunction g_messageBox = printMessage;
TMessageBoxFunction g_notice = printMessage;

TMessageBoxFunction install(TMessageBoxFunction &slot, TMessageBoxFunction function)
{
    TMessageBoxFunction before = slot;
    slot = function ? function : printMessage;
    return before;
}
} // namespace

TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction function)
{
    return install(g_messageBox, function);
}

TMessageBoxFunction SetNoticeFunction(TMessageBoxFunction function)
{
    return install(g_notice, function);
}

void ShowNotice(const QByteArray &text, const QByteArray &caption)
{
    g_notice(text, caption);
}

void ShowMessageBox(const QByteArray &text, const QByteArray &caption)
{
    g_messageBox(text, caption);
}
