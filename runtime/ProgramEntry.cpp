// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/ProgramEntry.h"

#include "runtime/MessageBox.h"
#include "runtime/StartList.h"
#include "runtime/TEventPoint.h"
#include "runtime/hiMultiBase.h"

#include <QCoreApplication>

const char *const ProgramCredit = "Quiven encoder control program, built on Qt " QT_VERSION_STR ".";

int ProgramEntry(const QStringList &arguments, TBuildMainContainer buildMain)
{
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("/ih")) {
        ShowMessageBox(ProgramCredit, "Information");
        return 0;
    }
    // Everything is built with the hooks disabled: nothing fires while the containers are wired.
    SetHooksEnabled(false);
    TClassMultiBase *mainContainer = buildMain();
    SetHooksEnabled(true);
    RunStartList();
    QCoreApplication::exec();
    SetHooksEnabled(false);
    delete mainContainer;
    return 0;
}
