// SPDX-License-Identifier: GPL-3.0-or-later
// The nearest single-byte spelling of a character the program's code page has no form for: the base
// letter of its decomposition ("é" gives "e", "ﬁ" gives "fi"), or a letter or mark of a small table for
// the characters that do not decompose ("ß" gives "ss", "ø" gives "o", "‐" gives "-").
#pragma once

#include <QByteArray>

// `represent` gives the byte of a character the code page has, or 0 when it has none. The answer is at
// most two bytes long; empty when there is no near spelling (the caller writes "?").
using TCodepageByte = char (*)(char32_t character);
QByteArray NearestSpelling(char32_t character, TCodepageByte represent);
