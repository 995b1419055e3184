// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line edit that holds a file path. Its text goes in and out as the file system's bytes
// (shared/PathText.h) instead of the code page of the other texts, so a folder named "café" or in any
// script stays usable; bytes that are not valid UTF-8 (a path stored by the Windows program) are read as
// the single-byte code page.
#pragma once

#include "controls/hiEdit.h"

class THIPathEdit : public THIEdit
{
  public:
    using THIEdit::THIEdit;

    // Sets the path from path bytes (in place of doText, which takes code page text).
    void doPath(TData &data, uint16_t index);
    // getText (of the base), onChange and onEnter give path bytes.

  protected:
    QByteArray currentText() const override;
};
