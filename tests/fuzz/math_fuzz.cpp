// SPDX-License-Identifier: GPL-3.0-or-later
// The expression evaluator: any expression, either result type and angle mode, two arguments from the
// incoming record. Input: options byte, argument byte, expression.
#include "FuzzInput.h"
#include "elements/hiMathParse.h"
#include "support/Recorder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuntime();
    FuzzInput in(data, size);
    const uint8_t options = in.byte();
    const int8_t argument = int8_t(in.byte());

    Recorder rec;
    THIMathParse parse(2);
    parse.ResultType = options & 1;
    parse.setAngleMode((options >> 1) & 1);
    parse.onResult = Recorder::input(&rec, 0);
    parse.onError = Recorder::input(&rec, 1);
    parse.setMathStr(in.rest());
    for (int round = 0; round < 2; ++round) {
        TData record;
        SetReal(record, argument / 4.0);
        FireEvent(Point<&THIMathParse::doCalc>(&parse), record);
    }
    FuzzCheck(rec.entries.size() == 2, "one result or error per evaluation");
    return 0;
}
