// SPDX-License-Identifier: GPL-3.0-or-later
// The file-open dialog: asks the user for a file, starting in the folder of the current path (else the
// home folder), and reports the chosen file's path. Paths go in and out as the file system's bytes
// (shared/PathText.h), never through the code page, so any name the file system holds survives.
#pragma once

#include "runtime/TDebug.h"
#include "runtime/TEventPoint.h"

#include <QByteArray>
#include <QString>

class THIOpenDialog : public TDebug
{
  public:
    // Reads the current path (FileName, a data point first) and shows the dialog. A chosen file continues
    // to Execute with its path; a cancelled dialog fires Cancel.
    void doExecute(TData &data, uint16_t index);

    // The dialog's caption.
    QByteArray Title;
    // Pairs of description and pattern, each followed by "|": "txt|*.txt*".
    QByteArray Filter;
    QByteArray FileName;
    TEventPoint onExecute;
    TEventPoint onCancel;
    TEventPoint dtFileName;

    // A "description|pattern|..." filter in the form the dialog takes: "txt (*.txt*)".
    static QString DialogFilter(const QByteArray &filter);
};
