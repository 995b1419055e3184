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

    Recorder rec;
    THIFormatStr format(uint16_t(arguments.size()));
    format.Mask = mask;
    format.onFormatted = Recorder::input(&rec);
    qsizetype argumentBytes = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        rec.answers[uint16_t(i)] = StringData(arguments[i]);
        format.dtArg[i] = Recorder::answer(&rec, uint16_t(i));
        argumentBytes += arguments[i].size();
    }
    FireNone(Point<&THIFormatStr::doFormat>(&format));
    FuzzCheck(rec.entries.size() == 1, "one result");
    const QByteArray result = ToString(rec.entries[0].value);
    // Bytes 1 and 0 are the element's own marks (dropped, and read as "%").
    if (!mask.contains('%') && !mask.contains('\x01') && !mask.contains('\0'))
        FuzzCheck(result == mask, "a mask without tags is kept");
    // Each tag ("%" and at least one digit) is replaced at most once by one argument.
    FuzzCheck(result.size() <= mask.size() + (mask.count('%') * argumentBytes), "bounded result");
    return 0;
}
