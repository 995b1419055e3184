// SPDX-License-Identifier: GPL-3.0-or-later
// The programme type tags of a PS text, '<PTY0>' to '<PTY31>': one pass per marker "<PTY0" ... "<PTY31",
// in this order. The value is read from the block itself, between its first "Y" and its ">", and its
// first word is the number (TPtyTagCode): '<PTY12>' (cut by the "<PTY1" pass) gives "12", '<PTY5 News>'
// gives "5". A number outside 0 to 31 ('<PTY99>') is cut out and ignored: the current type stays. A block
// whose number is not wholly a number ('<PTY3x>') is no tag and stays in the text. Of several PTY tags in
// one text the last pass's value goes out as text, once, and only when it differs from the last value that
// went out.
#pragma once

#include "schemes/dynamic/ControlTagScheme.h"

#include <cstdint>

class QObject;
class THIEditMulti;
class TMultiParent;

class PtyTags : public TControlTagScheme
{
    Q_GADGET
  public:
    // A PS text.
    enum Input : uint16_t { TakeText = 0, InputCount = 1 };
    Q_ENUM(Input)
    // The text without PTY tags; the PTY value (text), only on change.
    enum Event : uint16_t { Text = 0, Pty = 1, EventCount = 2 };
    Q_ENUM(Event)

    static constexpr int PtyCount = 32;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit PtyTags(TMultiParent *element);
};
