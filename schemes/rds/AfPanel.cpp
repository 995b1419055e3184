// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/AfPanel.h"

#include "controls/hiButtonRush.h"
#include "controls/hiComboBox.h"
#include "controls/hiLabel.h"
#include "elements/hiFormatStr.h"
#include "elements/hiGetIndexData.h"
#include "elements/hiINI.h"
#include "elements/hiMemory.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/StoredPosition.h"
#include "schemes/rds/AfCountCode.h"
#include "schemes/rds/AfEnabler.h"
#include "schemes/rds/AfListInput.h"

namespace {
const char *const CountItems = "Disable AF\r\n1 AF\r\n2 AF\r\n3 AF\r\n4 AF\r\n5 AF\r\n6 AF";
constexpr int CountItemCount = 7;
// The list text's arguments: the head code, the local code, AF 1 to AF 6.
enum : uint16_t { HeadArgument = 0, LocalArgument = 1, FirstAfArgument = 2, ArgumentCount = 8 };
// Lists in two columns.
constexpr int LeftColumn = 10, RightColumn = 165, CaptionWidth = 45, ListWidth = 75, ListHeight = 21;
constexpr int FirstRow = 12, RowHeight = 32;

void selectFirst(THIComboBox *list)
{
    TData first = IntegerData(0);
    list->doSelectIndex(first, 0);
}
} // namespace

QByteArray AfPanel::FrequencyItems()
{
    QByteArray items;
    for (int code = 0; code < NoAf; ++code) {
        // Tenths of a megahertz, so that no rounding can slip.
        const int tenths = 875 + code;
        const QByteArray text = QByteArray::number(tenths / 10) + '.' + QByteArray::number(tenths % 10);
        items += text.rightJustified(5, ' ') + "\r\n";
    }
    return items + "No AF";
}

AfPanel::AfPanel(TMultiParent *element, QObject *parentControl)
    : TRdsPanel(element, parentControl, "AfPanel", InputCount, 0)
{
    m_area = area();
    m_listText = make<THIFormatStr>(ArgumentCount);
    m_listText->Mask = "%1,%2,%3,%4,%5,%6,%7,%8";

    make<THILabel>(m_area, LeftColumn, FirstRow, CaptionWidth, ListHeight, "Nb.:");
    auto *countList = make<THIComboBox>(m_area, LeftColumn + CaptionWidth, FirstRow, ListWidth, ListHeight);
    countList->setName("AF count");
    countList->setItems(CountItems);
    selectFirst(countList);
    auto *count = make<THIMemory>();
    count->setInitial(IntegerData(0));
    THIini *countKey = settingsKey("AF Number", THIini::IntegerValues);
    countKey->dtValue = Point<&THIMemory::getCurrent>(count);
    m_load.push_back(Point<&THIini::doReadKey>(countKey));
    m_save.push_back(Point<&THIini::doWriteKey>(countKey));

    THIComboBox *lists[7];
    lists[0] = frequencyList(RightColumn, FirstRow, "Local:", "Local AF", LocalArgument);
    for (int i = 0; i < 6; ++i)
        lists[i + 1] = frequencyList(i < 3 ? LeftColumn : RightColumn, FirstRow + RowHeight * (1 + i % 3),
                                     "AF " + QByteArray::number(i + 1) + ":",
                                     "AF" + QByteArray::number(i + 1), uint16_t(FirstAfArgument + i));

    const SubScheme<AfEnabler> enabler = subScheme<AfEnabler>(nullptr);
    enabler.on(AfEnabler::LocalAndAf1Enabled) =
        fanOut({Point<&TWin::doEnabled>(lists[0]), Point<&TWin::doEnabled>(lists[1])});
    int list = 2;
    for (AfEnabler::Event enabled : {AfEnabler::Af2Enabled, AfEnabler::Af3Enabled, AfEnabler::Af4Enabled,
                                     AfEnabler::Af5Enabled, AfEnabler::Af6Enabled})
        enabler.on(enabled) = Point<&TWin::doEnabled>(lists[list++]);

    // The argument of "Send AF": "0", or the list text once a count of 1 to 6 was chosen.
    auto *shortArgument = make<THIMemory>();
    auto *head = make<THIMemory>();
    m_listText->dtArg[HeadArgument] = Point<&THIMemory::getCurrent>(head);
    head->onChanged = Point<&THIFormatStr::doFormat>(m_listText);
    auto *argument = make<THIGetIndexData>(2);
    argument->dtData[0] = Point<&THIMemory::getCurrent>(shortArgument);
    argument->dtData[1] = Point<&THIFormatStr::getResult>(m_listText);
    const SubScheme<AfCountCode> countCode = subScheme<AfCountCode>(nullptr);
    countCode.on(AfCountCode::ShortArgument) = Point<&THIMemory::doSetValue>(shortArgument);
    countCode.on(AfCountCode::HeadCode) = Point<&THIMemory::doSetValue>(head);
    countCode.on(AfCountCode::Variant) = Point<&THIGetIndexData::doSelect>(argument);

    TStoredPosition *storedCount =
        storedPosition(countList, CountItemCount,
                       fanOut({enabler.input(AfEnabler::Count), Point<&THIMemory::doSetValue>(count),
                               countCode.input(AfCountCode::Count)}));
    countKey->onKeyRead = Point<&TStoredPosition::doLoad>(storedCount);
    reportChanges({&countList->onChange});

    auto *send = make<ThiButtonRush>(m_area, 243, 168, 70, 24, "Send AF");
    auto *command = make<THIFormatStr>(1);
    command->Mask = "AF%1\r\n";
    command->dtArg[0] = Point<&THIGetIndexData::getData>(argument);
    command->onFormatted = commandOutput();
    send->onClick = Point<&THIFormatStr::doFormat>(command);

    auto *given = make<TAfListInput>();
    given->onCount = Point<&TStoredPosition::doLoad>(storedCount);
    for (int i = 0; i < TAfListInput::MaxFrequencies; ++i)
        given->onCode[size_t(i)] = Point<&TStoredPosition::doLoad>(m_positions[size_t(i) + 1]);
    given->onSend = send->onClick;
    iface()->inputs[SetList] = Point<&TAfListInput::doList>(given);

    setLoadAndSave(m_load, m_save);
    createSubSchemes();
}

THIComboBox *AfPanel::frequencyList(int left, int top, const QByteArray &caption, const QByteArray &key,
                                    uint16_t argument)
{
    make<THILabel>(m_area, left, top, CaptionWidth, ListHeight, caption);
    auto *list = make<THIComboBox>(m_area, left + CaptionWidth, top, ListWidth, ListHeight);
    list->setName(key);
    if (m_frequencies) {
        list->shareItems(*m_frequencies);
    } else {
        list->setItems(FrequencyItems());
        m_frequencies = list;
    }
    selectFirst(list);
    list->setEnabled(false);
    auto *code = make<THIMemory>();
    code->setInitial(IntegerData(0));
    code->onChanged = Point<&THIFormatStr::doFormat>(m_listText);
    m_listText->dtArg[argument] = Point<&THIMemory::getCurrent>(code);
    TStoredPosition *stored = storedPosition(list, FrequencyCount, Point<&THIMemory::doSetValue>(code));
    m_positions.push_back(stored);
    reportChanges({&list->onChange});
    THIini *ini = settingsKey(key, THIini::IntegerValues);
    ini->onKeyRead = Point<&TStoredPosition::doLoad>(stored);
    ini->dtValue = Point<&THIMemory::getCurrent>(code);
    m_load.push_back(Point<&THIini::doReadKey>(ini));
    m_save.push_back(Point<&THIini::doWriteKey>(ini));
    return list;
}

THIEditMulti *AfPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new AfPanel(element, parentControl))->interfaceElement();
}
