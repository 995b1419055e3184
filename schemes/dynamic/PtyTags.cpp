// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/PtyTags.h"

#include "elements/hiStrPart.h"
#include "runtime/hiEditMulti.h"
#include "schemes/dynamic/PtyTagCode.h"

PtyTags::PtyTags(TMultiParent *element)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    // The block after its first "Y", then what stands before the ">".
    auto *afterY = make<THIStrPart>();
    afterY->Char = "Y";
    auto *beforeEnd = make<THIStrPart>();
    beforeEnd->Char = ">";
    afterY->onAfter = Point<&THIStrPart::doSplit>(beforeEnd);
    const ValuePath path = valuePath(event(Pty));
    auto *code = make<TPtyTagCode>();
    beforeEnd->onBefore = Point<&TPtyTagCode::doCheck>(code);
    code->onCode = path.keep;

    std::vector<Pass> list;
    for (int pty = 0; pty < PtyCount; ++pty)
        list.push_back({"<PTY" + IntToStr(pty), Point<&THIStrPart::doSplit>(afterY)});
    iface->inputs[TakeText] = passes(list, {path}, event(Text));
}

THIEditMulti *PtyTags::create(TMultiParent *element, QObject *)
{
    return (new PtyTags(element))->interfaceElement();
}
