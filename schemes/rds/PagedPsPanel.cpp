// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/PagedPsPanel.h"

#include "controls/hiButtonRush.h"
#include "controls/hiEdit.h"
#include "controls/hiLabel.h"
#include "elements/hiDoData.h"
#include "elements/hiFormatStr.h"
#include "elements/hiINI.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/PaddedText.h"

#include <QLineEdit>

namespace {
// Pages 1 to 5 in the left column, 6 to 10 in the right one.
constexpr int RowHeight = 30;
constexpr int ColumnWidth = 115;
} // namespace

PagedPsPanel::PagedPsPanel(TMultiParent *element, QObject *parentControl)
    : TPsPanelScheme(element, parentControl, "PagedPsPanel")
{
    buildInterval("PPS change int");
    auto *command = make<THIFormatStr>(PageCount);
    command->Mask = "PS%1%2%3%4%5%6%7%8%9%10\r\n";
    std::vector<TEventPoint> load, save, showLastPages;
    for (int i = 0; i < PageCount; ++i) {
        const QByteArray number = QByteArray::number(i + 1);
        const int left = 10 + (i / 5) * ColumnWidth, top = 10 + (i % 5) * RowHeight;
        auto *caption = make<THILabel>(m_area, left, top, 25, 21, number + ":");
        auto *page = make<THIEdit>(m_area, left + 25, top, 75, 21, number);
        page->setName("Page " + number);
        page->setMaxLength(8);
        static_cast<QLineEdit *>(page->widget())->setAlignment(Qt::AlignCenter);
        auto *value = make<TPaddedText>();
        value->EmptyStaysEmpty = true;
        TData initial = StringData(number);
        value->doText(initial, 0);
        page->onChange = Point<&TPaddedText::doText>(value);
        reportChanges({&page->onChange});
        command->dtArg[i] = Point<&TPaddedText::getText>(value);
        THIini *key = settingsKey("Page PS" + number, THIini::TextValues);
        key->onKeyRead = Point<&TWin::doText>(page);
        key->dtValue = Point<&TWin::getText>(page);
        load.push_back(Point<&THIini::doReadKey>(key));
        save.push_back(Point<&THIini::doWriteKey>(key));
        if (i >= 6) {
            showLastPages.push_back(Point<&TWin::doVisible>(caption));
            showLastPages.push_back(Point<&TWin::doVisible>(page));
        }
    }
    load.push_back(m_loadInterval);
    save.push_back(m_saveInterval);

    // The PS text is reported 50 ms after the command, the DS mode 100 ms after it.
    command->onFormatted = event(Command);
    auto *sentText = make<THIDoData>();
    sentText->dtData = Point<&THIFormatStr::getResult>(command);
    sentText->onEmitted = psTextReport();
    m_send->onClick =
        fanOut({withValue(0, event(StaticDataSent)), Point<&THIFormatStr::doFormat>(command),
                oneShot(50, Point<&THIDoData::doEmit>(sentText)), oneShot(100, withValue(8, event(DsMode))),
                oneShot(300, dsCommand(8)), reportInterval(), withValue(1, event(PsKind))});
    setLoadAndSave(load, save);
    iface()->inputs[ShowPagesSevenToTen] = fanOut(showLastPages);
    createSubSchemes();
}

THIEditMulti *PagedPsPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new PagedPsPanel(element, parentControl))->interfaceElement();
}
