// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/settings/AutomationPanel.h"

#include "controls/hiCheckBox.h"
#include "controls/hiComboBox.h"
#include "controls/hiEdit.h"
#include "controls/hiLabel.h"
#include "elements/hiINI.h"
#include "elements/hiIf_else.h"
#include "runtime/hiEditMulti.h"
#include "shared/AutomationConfig.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// A grid: the rows' captions on the left, their edits from EditLeft; the ports in two columns under the
// headings "TCP port" and "UDP port"; the texts the listeners give at the bottom.
constexpr int Left = 8, EditLeft = 118, UdpLeft = 192, Right = 319;
constexpr int Height = 21, HeadingTop = 6, RowGap = 26, PortWidth = 64;
constexpr int CaptionWidth = EditLeft - Left - 4;

constexpr int RowTop(int row)
{
    return HeadingTop + 16 + row * RowGap;
}
} // namespace

AutomationPanel::AutomationPanel(TMultiParent *element, QObject *parentControl)
{
    makeInterface(element, InputCount, 0);
    QWidget *panel = buildPanel(parentControl, "AutomationPanel");
    buildEdits(panel);
    buildCodepage(panel);
    buildVirtualPort(panel);
    buildState(panel);
    wireCommonInputs(iface());
    // The listeners follow what was loaded or saved.
    iface()->inputs[Load] = fanOut({iface()->inputs[Load], event(Settings)});
    iface()->inputs[Save] = fanOut({iface()->inputs[Save], event(Settings)});
    createSubSchemes();
}

THIEditMulti *AutomationPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new AutomationPanel(element, parentControl))->interfaceElement();
}

void AutomationPanel::buildEdits(QWidget *panel)
{
    make<THILabel>(panel, EditLeft, HeadingTop, UdpLeft - EditLeft, Height - 4, "TCP port");
    make<THILabel>(panel, UdpLeft, HeadingTop, PortWidth + 6, Height - 4, "UDP port");
    // A row's caption comes with its first edit; maxLength 0 for the edits across the panel.
    const struct
    {
        const char *key, *caption, *placeholder;
        int row, captionLeft, captionWidth, left, width, maxLength;
    } edits[] = {{"TCP port", "ASCII commands", "off", 0, Left, CaptionWidth, EditLeft, PortWidth, 5},
                 {"UDP port", nullptr, "off", 0, 0, 0, UdpLeft, PortWidth, 5},
                 {"UECP TCP port", "UECP", "off", 1, Left, CaptionWidth, EditLeft, PortWidth, 5},
                 {"UECP UDP port", nullptr, "off", 1, 0, 0, UdpLeft, PortWidth, 5},
                 {"Site address", "Site address", "0: all", 2, Left, CaptionWidth, EditLeft, 48, 4},
                 {"Encoder address", "Encoder", "0: all", 2, 176, 58, 238, 40, 2},
                 {"Address", "Address", "127.0.0.1", 3, Left, CaptionWidth, EditLeft, Right - EditLeft, 0},
                 {"Allowed senders", "Allowed senders", "addresses or networks: 192.168.1.0/24", 4, Left,
                  CaptionWidth, EditLeft, Right - EditLeft, 0}};
    for (const auto &e : edits) {
        const int top = RowTop(e.row);
        if (e.caption) make<THILabel>(panel, e.captionLeft, top + 2, e.captionWidth, Height - 4, e.caption);
        auto *edit = make<THIEdit>(panel, e.left, top, e.width, Height);
        edit->setName(QByteArray("Automation ") + e.key);
        if (e.maxLength) edit->setMaxLength(e.maxLength);
        if (auto *line = qobject_cast<QLineEdit *>(edit->widget()))
            line->setPlaceholderText(QString::fromLatin1(e.placeholder));
        edit->onEnter = event(Changed);
        loadValue(AutomationConfig::Section, e.key, THIini::TextValues, Point<&TWin::doText>(edit));
        saveValue(AutomationConfig::Section, e.key, THIini::TextValues, Point<&TWin::getText>(edit));
    }
}

void AutomationPanel::buildCodepage(QWidget *panel)
{
    const int top = RowTop(5);
    make<THILabel>(panel, Left, top + 2, CaptionWidth, Height - 4, "Input code page");
    auto *list = make<THIComboBox>(panel, EditLeft, top, 120, Height);
    list->setName("Automation Input code page");
    QByteArray items;
    for (const char *name : AsciiCommands::InputCodepageNames)
        items += QByteArray(name) + "\n";
    list->setItems(items.chopped(1));
    list->onSelect = event(Changed);
    // A stored name picks its item; a missing or unknown one the first, as the listeners read it.
    auto *none = make<THIIf_else>();
    none->dtOperand1 = Point<&THIComboBox::getIndex>(list);
    none->Operand2 = IntegerData(-1);
    none->onTrue = withValue(0, Point<&THIComboBox::doSelectIndex>(list));
    loadValue(AutomationConfig::Section, "Input code page", THIini::TextValues,
              fanOut({Point<&THIComboBox::doSearch>(list), Point<&THIIf_else::doCompare>(none)}));
    saveValue(AutomationConfig::Section, "Input code page", THIini::TextValues,
              Point<&THIComboBox::getText>(list));
}

void AutomationPanel::buildVirtualPort(QWidget *panel)
{
    auto *box =
        make<THICheckBox>(panel, Left, RowTop(6), Right - Left, 20, "Virtual port (quiven-automation)");
    box->setName("Automation Virtual port");
    reportClicks({box}, event(Changed));
    loadValue(AutomationConfig::Section, "Virtual port", THIini::IntegerValues,
              whenOne(Point<&TCheckControl::doCheck>(box)));
    saveValue(AutomationConfig::Section, "Virtual port", THIini::IntegerValues,
              Point<&TCheckControl::getChecked>(box));
}

void AutomationPanel::buildState(QWidget *panel)
{
    const struct
    {
        const char *caption, *name;
        uint16_t input;
        int top, height;
    } states[] = {{"Listening on", "AutomationListening", Listening, RowTop(7), 44},
                  {"Last command", "AutomationLastCommand", LastCommand, RowTop(7) + 48, 44}};
    for (const auto &s : states) {
        make<THILabel>(panel, Left, s.top, CaptionWidth, 17, s.caption);
        auto *text = make<THILabel>(panel, EditLeft, s.top, Right - EditLeft, s.height);
        text->setName(s.name);
        if (auto *label = qobject_cast<QLabel *>(text->widget())) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
        iface()->inputs[s.input] = Point<&TWin::doText>(text);
    }
}
