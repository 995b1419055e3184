// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a text file that another program keeps up to date, as often as asked: the file's first 64 KiB,
// lines joined with CR LF, UTF-8 and UTF-16 converted to the code page (see platform/ExternalText.h). The
// file name is path bytes (shared/PathText.h).
#pragma once

#include "runtime/TDebug.h"
#include "runtime/TEventPoint.h"

#include <QByteArray>

class THITextFile : public TDebug
{
  public:
    // Reads the file named by FileName (a data point first). A file that exists and can be read continues
    // to Read with its text (empty for an empty file); anything else fires Missing with the name, and
    // whatever was read before stays as it was.
    void doRead(TData &data, uint16_t index);
    // The text of the last successful read.
    void getText(TData &data, uint16_t index);

    QByteArray FileName;
    TEventPoint onRead;
    TEventPoint onMissing;
    TEventPoint dtFileName;

  private:
    QByteArray m_text;
};
