#include "platform/MessageBoxDialog.h"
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
    return ProgramEntry(app.arguments(), buildMainWindow);
}
