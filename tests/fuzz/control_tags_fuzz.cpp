// The control tags of a PS text (TA, TP, M/S and PTY): any text, twice, through both tag schemes.
#include "FuzzInput.h"
#include "runtime/hiMultiElement.h"
#include "schemes/FlagTags.h"
#include "schemes/PtyTags.h"
#include "support/Recorder.h"

namespace {

// Fires `text` twice into a fresh instance of a tag scheme; `rec` records what it sends out.
void run(Recorder &rec, int eventCount, TCreateRoutine create, const QByteArray &text)
{
    THIMultiElement scheme(eventCount, 0, nullptr);
    for (int i = 0; i < eventCount; ++i)
        scheme.onEvent[i] = Recorder::input(&rec, uint16_t(i));
    scheme.setCreateRoutine(create);
    for (int round = 0; round < 2; ++round)
        FireData(Point<&THIMultiElement::doWork>(&scheme, 0), StringData(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuntime();
    const QByteArray text = FuzzInput(data, size).rest();

    Recorder flags;
    run(flags, FlagTags::EventCount, FlagTags::create, text);
    FuzzCheck(flags.texts(FlagTags::Text).size() == 2, "the text goes out every time");
    for (const Recorder::Entry &e : flags.entries) {
        if (e.index == FlagTags::Text)
            FuzzCheck(ToString(e.value).size() <= text.size(), "tags are only cut out");
        else
            FuzzCheck(KindOf(e.value) == KindInteger && (e.value.intValue & ~1) == 0, "a flag is 0 or 1");
    }

    Recorder pty;
    run(pty, PtyTags::EventCount, PtyTags::create, text);
    FuzzCheck(pty.texts(PtyTags::Text).size() == 2, "the text goes out every time");
    for (const QByteArray &t : pty.texts(PtyTags::Text))
        FuzzCheck(t.size() <= text.size(), "tags are only cut out");
    return 0;
}
