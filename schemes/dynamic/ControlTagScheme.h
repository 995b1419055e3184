// SPDX-License-Identifier: GPL-3.0-or-later
// What FlagTags and PtyTags share: control tags cut out of a PS text, one pass per start marker, and the
// change filters their values pass through.
//
// A control tag is a block from its start marker through the first ">" after the marker ('<TA1 on air>'
// is a whole "<TA1" block). Each pass finds its marker, cuts the block out, fires the block at the pass's
// value path and searches the marker again where the block began; a marker with no ">" after it ends the
// pass and stays in the text. A pass may ask, after each block, whether it is a tag at all: a block that
// is not stays in the text, and the search goes on after it. Passes run in the order given, each on the
// text the one before left.
//
// Each control keeps the value its tags give while one text is processed (the last pass that finds one
// wins); after the text its value goes out once, and only when it differs from the last value that went
// out, so a text with contradictory tags sends one value per control, not a burst on every cycle.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <QByteArray>
#include <vector>

class TControlTagScheme : public TSchemeContainer
{
  protected:
    struct Pass
    {
        QByteArray marker;
        // Receives each whole block found, markers included.
        TEventPoint block;
        // Answers, after `block`, 1 when the block is a tag to cut out; unset: every block is.
        TEventPoint isTag = {};
    };

    // One control's value path: `keep` takes a value found in the text, `flush` (run after the text)
    // passes the text's last value on to the output, only when it differs from the last value passed
    // (kind and content; the first value always passes; never reset).
    struct ValuePath
    {
        TEventPoint keep;
        TEventPoint flush;
    };

    // The input of the first pass; after the last pass the controls' values are flushed in the order of
    // `paths`, then the text left goes to `after`.
    TEventPoint passes(const std::vector<Pass> &list, const std::vector<ValuePath> &paths,
                       const TEventPoint &after);
    ValuePath valuePath(const TEventPoint &output);
};
