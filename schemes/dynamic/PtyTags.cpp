// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/PtyTags.h"

#include "runtime/hiEditMulti.h"
#include "schemes/dynamic/PtyTagCode.h"

PtyTags::PtyTags(TMultiParent *element)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    const ValuePath path = valuePath(event(Pty));
    auto *code = make<TPtyTagCode>();
    code->onCode = path.keep;

    std::vector<Pass> list;
    for (int pty = 0; pty < PtyCount; ++pty)
        list.push_back({"<PTY" + IntToStr(pty), Point<&TPtyTagCode::doBlock>(code),
                        Point<&TPtyTagCode::getIsTag>(code)});
    iface->inputs[TakeText] = passes(list, {path}, event(Text));
}

THIEditMulti *PtyTags::create(TMultiParent *element, QObject *)
{
    return (new PtyTags(element))->interfaceElement();
}
