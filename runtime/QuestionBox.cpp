// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/QuestionBox.h"

namespace {
bool answerNo(const QByteArray &, const QByteArray &)
{
    return false;
}
TQuestionFunction g_question = answerNo;
} // namespace

TQuestionFunction SetQuestionFunction(TQuestionFunction function)
{
    TQuestionFunction before = g_question;
    g_question = function ? function : answerNo;
    return before;
}

bool AskYesNo(const QByteArray &text, const QByteArray &caption)
{
    return g_question(text, caption);
}
