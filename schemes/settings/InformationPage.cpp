// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/settings/InformationPage.h"

#include "controls/hiButtonRush.h"
#include "controls/hiLabel.h"
#include "controls/hiPanelRush.h"
#include "elements/hiClipboard.h"
#include "elements/hiDoData.h"
#include "elements/hiIf_else.h"
#include "elements/hiWinExec.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/TextTagTable.h"

#include <QWidget>

namespace {

constexpr int TagLeft = 20, TagWidth = 80, DescriptionLeft = 110, DescriptionWidth = 350;
constexpr int FirstRowTop = 40, RowHeight = 20, LineHeight = 16;

} // namespace

InformationPage::InformationPage(TMultiParent *element, QObject *parentControl)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    const TEventPoint toFront = buildTagList(qobject_cast<QWidget *>(parentControl));
    iface->inputs[ShowPage] = fanOut({toFront, buildWindowButtons()});
    auto *shell = make<THIWinExec>();
    // A person clicked help: one who finds nothing opened is told why, with the file's path.
    shell->FailureCaption = "Help";
    iface->inputs[OpenDocument] = Point<&THIWinExec::doShellOpen>(shell);
    leaveFree(iface->inputs[UnusedInput], "an input number the page does not use");
    createSubSchemes();
}

THIEditMulti *InformationPage::create(TMultiParent *element, QObject *parentControl)
{
    return (new InformationPage(element, parentControl))->interfaceElement();
}

TEventPoint InformationPage::buildTagList(QWidget *parent)
{
    auto *panel = make<THIPanelRush>(parent, Left, Top, Width, Height);
    panel->setName("InformationPage");
    QWidget *w = panel->widget();
    m_page = w;
    auto *heading = make<THILabel>(w, TagLeft - 10, 10, 300, 20, "Tags for Zentrak:");
    TFontRec bold;
    bold.style = 1;
    heading->setFont(bold);
    auto *clipboard = make<THIClipboard>();
    int top = FirstRowTop;
    for (const TextTag::Entry &entry : TextTag::Entries()) {
        const int lines = QByteArray(entry.description).count('\n') + 1;
        const int height = LineHeight * lines;
        auto *tag = make<THILabel>(w, TagLeft, top, TagWidth, LineHeight, entry.tag);
        tag->setHint("Copy");
        tag->widget()->setCursor(Qt::PointingHandCursor);
        make<THILabel>(w, DescriptionLeft, top, DescriptionWidth, height, entry.description)
            ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto *caption = make<THIDoData>();
        caption->dtData = Point<&TWin::getText>(tag);
        caption->onEmitted = Point<&THIClipboard::doPutText>(clipboard);
        tag->onClick = Point<&THIDoData::doEmit>(caption);
        top += height + RowHeight - LineHeight;
    }
    return Point<&TWin::doBringToFront>(panel);
}

TEventPoint InformationPage::buildWindowButtons()
{
    const struct
    {
        const char *caption;
        int left;
        Event shows;
    } buttons[] = {{"Info window", 250, ShowInfoWindow}, {"Thermometer", 360, ShowThermometer}};
    std::vector<TEventPoint> shows, hides;
    for (const auto &button : buttons) {
        auto *made = make<ThiButtonRush>(m_page, button.left, 6, 100, 26, button.caption);
        // The windows themselves go by the captions' names.
        made->setName(QByteArray(button.caption) + " button");
        made->setVisible(false);
        made->onClick = event(button.shows);
        shows.push_back(Point<&TWin::doShow>(made));
        hides.push_back(Point<&TWin::doHide>(made));
    }
    return ifReadsOne(outside(TrayAvailable), fanOut(hides), fanOut(shows));
}
