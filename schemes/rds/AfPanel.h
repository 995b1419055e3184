// SPDX-License-Identifier: GPL-3.0-or-later
// The alternative frequencies panel of the RDS settings page: the count of frequencies, the local
// frequency, AF 1 to AF 6, and "Send AF".
#pragma once

#include "schemes/rds/RdsPanel.h"

class THIComboBox;
class THIFormatStr;
class TStoredPosition;

class AfPanel : public TRdsPanel
{
    Q_GADGET
  public:
    // Positions of the frequency lists: code c is 87.5 + 0.1 c MHz up to 204 (107.9), 205 "No AF".
    static constexpr int FrequencyCount = 206;
    static constexpr int NoAf = 205;

    // The common inputs only; Visible 0 hides the panel, 1 shows it.
    // SetList: frequency codes "c1,c2,..." (at most six, empty for none) chosen as AF 1, AF 2, ... with
    // their count, then "Send AF" pressed (TAfListInput).
    enum Input : uint16_t { SetList = CommonInputCount, InputCount };
    Q_ENUM(Input)
    enum Event : uint16_t { EventCount = CommonEventCount };
    Q_ENUM(Event)

    // The 206 items of a frequency list, one a line.
    static QByteArray FrequencyItems();

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    AfPanel(TMultiParent *element, QObject *parentControl);

    // One frequency list with its caption, its kept code (a list argument) and its settings key.
    THIComboBox *frequencyList(int left, int top, const QByteArray &caption, const QByteArray &key,
                               uint16_t argument);

    QWidget *m_area = nullptr;
    THIFormatStr *m_listText = nullptr;
    // The first frequency list, whose items the others share.
    THIComboBox *m_frequencies = nullptr;
    // Where each frequency list's position is chosen as a load would: the local list, AF 1 to AF 6.
    std::vector<TStoredPosition *> m_positions;
    std::vector<TEventPoint> m_load;
    std::vector<TEventPoint> m_save;
};
