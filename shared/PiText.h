// SPDX-License-Identifier: GPL-3.0-or-later
// The programme identification code as text: one to four hexadecimal digits of either case; fewer digits
// are the number written ("7C6" is 07C6). The RDS page's PI field and the command socket's "pi" both take
// a PI by this rule.
#pragma once

#include <QByteArrayView>

#include <cstdint>

// The 16-bit code of `text`, or -1 when the text is no PI.
int32_t PiFromText(QByteArrayView text);
