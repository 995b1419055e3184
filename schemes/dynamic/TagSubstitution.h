// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the values of the value tags into a dynamic text, for one command line.
//
// The tags are replaced in the order given, each at every place it stands in the text. A value put in is
// never searched again, neither by its own tag nor by a later one, so a title or a temperature that holds
// tags stays as it is. The text grows to at most 64 KiB (far beyond any command): whatever lies behind is
// cut before the next tag is replaced. The finished text is one line: its line breaks and other control
// bytes become spaces.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>
#include <utility>
#include <vector>

class TTagSubstitution : public TDebug
{
  public:
    // The tags, in the order they are replaced; dtValue[i] answers the value of tag i.
    explicit TTagSubstitution(std::vector<QByteArray> tags);

    // Reads the text (dtText), then each tag's value, and continues to Result with the finished text.
    void doSubstitute(TData &data, uint16_t index);

    TEventPoint onResult;
    TEventPoint dtText;
    std::vector<TEventPoint> dtValue;

    static constexpr qsizetype Limit = 64 * 1024;
    using TagValues = std::vector<std::pair<QByteArray, QByteArray>>;
    // The substitution itself, with each tag's value given.
    static QByteArray Substitute(const QByteArray &text, const TagValues &values);

  private:
    std::vector<QByteArray> m_tags;
};
