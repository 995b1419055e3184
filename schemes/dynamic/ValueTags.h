// SPDX-License-Identifier: GPL-3.0-or-later
// The value tags of a dynamic text (the value rows of the tag table, TextTagTable.h): "%Date%", "%Time2%",
// "%Time1%", "%Temp%", "%NPFile%" and "%Day%" are replaced, in this order (each row's turn), by the clock,
// the temperature, the now-playing text and today's weekday name.
// Tags match exactly (case-sensitive) wherever they stand; a value put in is never searched again, by its
// own tag or a later one. The result is at most 64 KiB and one line (line breaks and other control bytes
// become spaces; see TagSubstitution.h). ValueTagsPs and ValueTagsRt differ only in the date picture.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <QByteArray>
#include <cstdint>

class QObject;
class THIEditMulti;
class TMultiParent;

class TValueTags : public TSchemeContainer
{
    Q_GADGET
  public:
    // Runs one substitution; the incoming value is not used.
    enum Input : uint16_t { Substitute = 0, InputCount = 1 };
    Q_ENUM(Input)
    // The finished text.
    enum Event : uint16_t { Result = 0, EventCount = 1 };
    Q_ENUM(Event)
    // Pulled from outside: the text, the current date-time as a day number (THITime's Now), the temperature
    // text, the now-playing text to put in, today's weekday name.
    enum DataInput : uint16_t {
        Text = 0,
        DateTime = 1,
        Temperature = 2,
        NowPlaying = 3,
        DayName = 4,
        DataInputCount = 5
    };
    Q_ENUM(DataInput)

  protected:
    // Builds one instance with `datePicture` for "%Date%" and returns its interface element.
    static THIEditMulti *build(TMultiParent *element, const QByteArray &datePicture);

  private:
    TValueTags(TMultiParent *element, const QByteArray &datePicture);
};
