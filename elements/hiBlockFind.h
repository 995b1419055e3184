// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the blocks between a start and an end marker, fires each and can replace them.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class THIBlockFind : public TDebug
{
  public:
    void doSearch(TData &data, uint16_t index);

    TEventPoint onBlock;
    TEventPoint onResult;
    TEventPoint onNotFound;
    TEventPoint dtText;
    // Pulled before each replacement while ConfirmFlag is set: a non-zero answer lets it happen.
    TEventPoint dtConfirm;
    // The blocks fired and replaced include the markers.
    uint8_t IncludeMarkers = 0;
    // Each block found is replaced by NewText.
    uint8_t ReplaceMode = 0;
    QByteArray NewText;
    uint8_t ConfirmFlag = 0;
    QByteArray StartMark;
    QByteArray EndMark;

  private:
    bool replaceConfirmed();
    qsizetype takeBlock(const QByteArray &text, qsizetype a, qsizetype b, QByteArray &out, qsizetype &done);
};
