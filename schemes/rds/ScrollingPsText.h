// SPDX-License-Identifier: GPL-3.0-or-later
// The scrolling PS command: "PS", the text, 8 spaces and CR LF; in rolling mode "PS", a space, the text,
// a space, the text's first 7 characters and CR LF. The whole text is kept (and saved); the command carries
// as much of it as the model takes.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class TScrollingPsText : public TDebug
{
  public:
    void doText(TData &data, uint16_t index);
    // Any value other than 0 is rolling mode.
    void doRollingMode(TData &data, uint16_t index);
    // The most characters of the text the command carries (56 at start).
    void doLimit(TData &data, uint16_t index);
    void getCommand(TData &data, uint16_t index);
    void getText(TData &data, uint16_t index);

    static QByteArray Command(const QByteArray &text, bool rolling);

  private:
    QByteArray m_text;
    bool m_rolling = false;
    int32_t m_limit = 56;
};
