// The program folder (where rds.ini and the schedule day files live), the executable's folder and the
// folder for temporary files. Paths are absolute and have no trailing slash.
#pragma once

#include <QString>

// QUIVEN_HOME when set; otherwise the executable's folder when it can be written (a portable or
// build-tree run); otherwise $XDG_CONFIG_HOME/quiven (~/.config/quiven by default). The folder is
// created when it does not exist yet.
QString ProgramFolder();
// Makes the program folder the current directory, so files named relative to it land beside rds.ini,
// after removing the temporary files that saves cut short by a kill left there. Returns false when the
// folder cannot be entered.
bool EnterProgramFolder();
// The folder that holds the running executable.
QString ExecutableFolder();
// The full path of the running executable.
QString ExecutablePath();
QString TemporaryFolder();
