#include "elements/hiWinExec.h"

#include "platform/ShellOpen.h"
#include "runtime/Read.h"

void THIWinExec::doShellOpen(TData &data, uint16_t)
{
    const QByteArray file = ReadString(data, dtFileName, FileName);
    // Read to keep the argument order of a multi-value event; a document takes no parameters.
    ReadString(data, dtParams, Params);
    ShellOpen(file);
}
