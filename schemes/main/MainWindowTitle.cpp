// SPDX-License-Identifier: GPL-3.0-or-later
// The window title while the window is hidden to the tray (or minimised): what is being sent, when "Show
// info on taskbar when minimized" asks for it; the program's caption again once the window is back.
#include "controls/hiMainForm.h"
#include "elements/hiDoData.h"
#include "elements/hiIf_else.h"
#include "elements/hiStrPart.h"
#include "schemes/main/MainWindow.h"
#include "schemes/main/TerminatorFlags.h"
#include "schemes/main/TrayHintComposer.h"
#include "schemes/settings/OtherSettingsPage.h"
#include "shared/Profile.h"

#include <iterator>

TEventPoint MainWindow::buildTaskbarTitle(const Parts &parts)
{
    using Other = OtherSettingsPage;
    const TEventPoint title = Point<&TWin::doText>(m_form);
    m_form->onShown = withValue(StringData(ProfileTitled(Caption)), title);

    const auto other = parts.pages.otherSettings;
    const TEventPoint shown = Point<&TFormBase::getShown>(m_form);
    const TEventPoint wanted = other.data(Other::ShowInfoOnTaskbar);
    const TEventPoint psTitle =
        whenEach({{shown, 0}, {wanted, 1}, {other.data(Other::TaskbarShowsPs), 1}}, title);
    const TEventPoint rtTitle =
        whenEach({{shown, 0}, {wanted, 1}, {other.data(Other::TaskbarShowsRtTitle), 1}}, title);

    // The PS line ("PS:" and the text) without the line end of the chosen model.
    const auto cutAt = [&](const char *separator) {
        auto *cut = make<THIStrPart>();
        cut->Char = separator;
        cut->onBefore = psTitle;
        cut->onNotFound = psTitle;
        return Point<&THIStrPart::doSplit>(cut);
    };
    parts.helpers.hintComposer.on(TrayHintComposer::PsLine) =
        ifReadsOne(parts.helpers.terminatorFlags.data(TerminatorFlags::Lf), cutAt("\n"), cutAt("\r"));
    return rtTitle;
}

TEventPoint MainWindow::whenEach(ValueTests tests, const TEventPoint &target)
{
    TEventPoint next = target;
    for (auto test = std::rbegin(tests); test != std::rend(tests); ++test) {
        auto *compare = make<THIIf_else>();
        compare->dtOperand1 = test->first;
        compare->Operand2 = IntegerData(test->second);
        compare->onTrue = next;
        next = Point<&THIIf_else::doCompare>(compare);
    }
    return next;
}
