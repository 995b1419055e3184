// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: a wire from the selector's event to an input of another scheme (the PI panel's input
// given where the page's is expected). The build check WrongWireDoesNotCompile builds it and passes only
// when the compiler refuses it.
#include "schemes/common/SchemeContainer.h"
#include "schemes/rds/PiPanel.h"
#include "schemes/rds/RdsSelector.h"
#include "schemes/rds/RdsSettingsPage.h"

class WrongWire : public TSchemeContainer
{
  public:
    void wire()
    {
        const SubScheme<RdsSelector> selector = subScheme<RdsSelector>(nullptr);
        const SubScheme<RdsSettingsPage> page = subScheme<RdsSettingsPage>(nullptr);
        route(selector, page, {{RdsSelector::EntryChosen, PiPanel::SendText}});
        selector.on(RdsSelector::EntryChosen) = page.input(PiPanel::SendText);
    }
};
