// SPDX-License-Identifier: GPL-3.0-or-later
// THIFormatStr: any mask with up to 12 arguments. Input: mask NUL argument 1 NUL argument 2 ...
#include "FuzzInput.h"
#include "elements/hiFormatStr.h"
#include "support/Recorder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuntime();
    FuzzInput in(data, size);
    const QByteArray mask = in.field();
    std::vector<QByteArray> arguments;
    while (!in.atEnd() && arguments.size() < 12)
        arguments.push_back(in.field());

    // Arguments are searched for the later tags, so each pass can multiply the text: a tag ("%" and a digit)
    // takes at least two bytes of the text before its pass. Inputs that could grow past the bound are
    // passed over (they are slow, not wrong).
    qsizetype bound = mask.size();
    for (const QByteArray &argument : arguments) {
        bound += bound / 2 * argument.size();
        if (bound > 16 * 1024 * 1024) return 0;
    }

    Recorder rec;
    THIFormatStr format(uint16_t(arguments.size()));
    format.Mask = mask;
    format.onFormatted = Recorder::input(&rec);
    for (size_t i = 0; i < arguments.size(); ++i) {
        rec.answers[uint16_t(i)] = StringData(arguments[i]);
        format.dtArg[i] = Recorder::answer(&rec, uint16_t(i));
    }
    FireNone(Point<&THIFormatStr::doFormat>(&format));
    FuzzCheck(rec.entries.size() == 1, "one result");
    const QByteArray result = ToString(rec.entries[0].value);
    // Every byte of the mask and the arguments comes out as it went in: NUL and 1 are bytes like others.
    if (!mask.contains('%')) FuzzCheck(result == mask, "a mask without tags is kept");
    if (mask == "%1" && arguments.size() == 1) FuzzCheck(result == arguments[0], "an argument is kept whole");
    FuzzCheck(result.size() <= bound, "bounded result");
    return 0;
}
