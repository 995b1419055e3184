// What FlagTags and PtyTags share: control tags cut out of a PS text, one pass per start marker, and the
// change filters their values pass through.
//
// A control tag is a block from its start marker through the first ">" after the marker ('<TA1 on air>'
// is a whole "<TA1" block). Each pass finds its marker, cuts the block out, fires the block at the pass's
// value path and searches the marker again where the block began; a marker with no ">" after it ends the
// pass and stays in the text. Passes run in the order given, each on the text the one before left.
#pragma once

#include "schemes/SchemeContainer.h"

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
    };

    // The input of the first pass; the text left after the last goes to `rest`.
    TEventPoint passes(const std::vector<Pass> &list, const TEventPoint &rest);
    // The input of a filter that passes a value on to `output` only when it differs from the last value
    // passed (kind and content; the first value always passes). Never reset.
    TEventPoint changeFilter(const TEventPoint &output);
};
