// SPDX-License-Identifier: GPL-3.0-or-later
// The tags of a dynamic text: the control tags of a PS text (TA, TP, M/S and PTY), any text twice through
// both tag schemes; and the value tags, any text with values that may hold tags themselves.
// Input: text NUL value 1 NUL value 2 ... (the values of the tag table's value tags, in their turn:
// "%Date%" ... "%Day%").
#include "FuzzInput.h"
#include "runtime/hiMultiElement.h"
#include "schemes/common/TextTagTable.h"
#include "schemes/dynamic/FlagTags.h"
#include "schemes/dynamic/PtyTagCode.h"
#include "schemes/dynamic/PtyTags.h"
#include "schemes/dynamic/TagSubstitution.h"
#include "shared/Codepage.h"
#include "support/Recorder.h"

#include <algorithm>
#include <vector>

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

// Value tags: the result is bounded and one line, and a value put in is never expanded again.
void valueTags(FuzzInput &in)
{
    const QByteArray text = in.field();
    std::vector<const TextTag::Entry *> tags;
    for (const TextTag::Entry &entry : TextTag::Entries())
        if (entry.value != TextTag::None) tags.push_back(&entry);
    std::ranges::sort(tags, {}, &TextTag::Entry::turn);
    TTagSubstitution::TagValues values;
    for (const TextTag::Entry *tag : tags) {
        QByteArray value = in.field();
        // Long values make the cut at the limit likely.
        if (!value.isEmpty() && value[0] == '*') value = value.repeated(1 + 8192 / value.size());
        values.emplace_back(tag->tag, value);
    }
    const QByteArray result = TTagSubstitution::Substitute(text, values);
    FuzzCheck(result.size() <= TTagSubstitution::Limit, "an expanded text is at most 64 KiB");
    FuzzCheck(std::none_of(result.begin(), result.end(), [](char c) { return uchar(c) < 0x20 || c == 0x7F; }),
              "an expanded text is one line");
    const auto title =
        std::ranges::find(values, QByteArray("%NPFile%"), &TTagSubstitution::TagValues::value_type::first);
    if (text == "%NPFile%" && title->second.size() <= TTagSubstitution::Limit)
        FuzzCheck(result == OneLine(title->second), "a title is put in as it is");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuntime();
    FuzzInput tagInput(data, size);
    valueTags(tagInput);
    const QByteArray text = FuzzInput(data, size).rest();

    Recorder flags;
    run(flags, FlagTags::EventCount, FlagTags::create, text);
    FuzzCheck(flags.texts(FlagTags::Text).size() == 2, "the text goes out every time");
    // The same text twice: each flag goes out at most once, on the first time.
    for (const uint16_t flag : {FlagTags::Ta, FlagTags::Tp, FlagTags::MusicSpeech})
        FuzzCheck(std::count_if(flags.entries.begin(), flags.entries.end(),
                                [flag](const Recorder::Entry &e) { return e.index == flag; }) <= 1,
                  "one value per flag per text, and none for the same text again");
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
    FuzzCheck(pty.texts(PtyTags::Pty).size() <= 1, "one PTY per text, and none for the same text again");
    for (const QByteArray &code : pty.texts(PtyTags::Pty))
        FuzzCheck(TPtyTagCode::IsCode(code), "a PTY value is a type 0 to 31");
    return 0;
}
