// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiMessageBox.h"

#include "runtime/QuestionBox.h"

void THIMessageBox::doMessage(TData &data, uint16_t)
{
    ContinueWithNone(data, AskYesNo(Text, Caption) ? onYes : onNo);
}
