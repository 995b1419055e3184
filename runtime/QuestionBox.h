// SPDX-License-Identifier: GPL-3.0-or-later
// The one Yes/No question of the program. The window layer installs the real dialog at start; tests
// install their own answer. Until then every question is answered No, so nothing is ever lost to a
// question nobody saw.
#pragma once

#include <QByteArray>

// Texts are in the program's single-byte code page; true is Yes.
using TQuestionFunction = bool (*)(const QByteArray &text, const QByteArray &caption);

// Returns the function that was installed before.
TQuestionFunction SetQuestionFunction(TQuestionFunction function);
bool AskYesNo(const QByteArray &text, const QByteArray &caption);
