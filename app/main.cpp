#include "platform/MessageBoxDialog.h"
#include "platform/ProgramFolder.h"
#include "platform/StallWatch.h"
#include "runtime/ProgramEntry.h"
#include "schemes/MainWindow.h"

#include <QApplication>
#include <QTimer>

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
    // Off unless QUIVEN_STALL_LOG is set; it watches from the first turn of the event loop.
    StallWatch stallWatch;
    QTimer::singleShot(0, &stallWatch, &StallWatch::startFromEnvironment);
    return ProgramEntry(app.arguments(), buildMainWindow);
}
