#include "platform/MessageBoxDialog.h"
#include "platform/ProgramFolder.h"
#include "runtime/ProgramEntry.h"
#include "schemes/MainWindow.h"

#include <QApplication>

namespace {
TClassMultiBase *buildMainWindow()
{
    return new MainWindow();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstallMessageBoxDialog();
    // The schedule day files are opened relative to the current folder: they live beside rds.ini.
    EnterProgramFolder();
    return ProgramEntry(app.arguments(), buildMainWindow);
}
