// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/MessageBox.h"

#include <cstdio>

namespace {
void printMessage(const QByteArray &text, const QByteArray &caption)
{
    std::fprintf(stderr, "%s: %s\n", caption.constData(), text.constData());
}
TMessageBoxFunction g_messageBox = printMessage;
} // namespace

TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction function)
{
    TMessageBoxFunction before = g_messageBox;
    g_messageBox = function ? function : printMessage;
    return before;
}

void ShowMessageBox(const QByteArray &text, const QByteArray &caption)
{
    g_messageBox(text, caption);
}
