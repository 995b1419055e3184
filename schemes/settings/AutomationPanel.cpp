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
// Two columns of short edits (the ports, the UECP addresses), then the rows across the panel.
constexpr int Left = 12, EditLeft = 104, SecondLeft = 168, SecondEditLeft = 263, Right = 315;
constexpr int ShortWidth = 52, Height = 21, RowGap = 26;
constexpr int CaptionWidth = EditLeft - Left - 4, SecondCaptionWidth = SecondEditLeft - SecondLeft - 4;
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
    const struct
    {
        const char *key, *placeholder;
        int row, maxLength;
        bool second;
    } edits[] = {{"TCP port", "off", 0, 5, false},
                 {"UDP port", "off", 0, 5, true},
                 {"UECP TCP port", "off", 1, 5, false},
                 {"UECP UDP port", "off", 1, 5, true},
                 {"Site address", "0: all", 2, 4, false},
                 {"Encoder address", "0: all", 2, 2, true},
                 {"Address", "127.0.0.1", 3, 0, false},
                 {"Allowed senders", "addresses or networks: 192.168.1.0/24", 4, 0, false}};
    for (const auto &e : edits) {
        const int top = 8 + e.row * RowGap;
        const bool wide = e.maxLength == 0;
        const int captionLeft = e.second ? SecondLeft : Left, editLeft = e.second ? SecondEditLeft : EditLeft;
        make<THILabel>(panel, captionLeft, top + 2, e.second ? SecondCaptionWidth : CaptionWidth, Height - 4,
                       e.key);
        auto *edit = make<THIEdit>(panel, editLeft, top, wide ? Right - editLeft : ShortWidth, Height);
        edit->setName(QByteArray("Automation ") + e.key);
        if (!wide) edit->setMaxLength(e.maxLength);
        if (auto *line = qobject_cast<QLineEdit *>(edit->widget()))
            line->setPlaceholderText(QString::fromLatin1(e.placeholder));
        edit->onEnter = event(Changed);
        loadValue(AutomationConfig::Section, e.key, THIini::TextValues, Point<&TWin::doText>(edit));
        saveValue(AutomationConfig::Section, e.key, THIini::TextValues, Point<&TWin::getText>(edit));
    }
}

void AutomationPanel::buildCodepage(QWidget *panel)
{
    const int top = 8 + 5 * RowGap;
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
    auto *box = make<THICheckBox>(panel, Left, 8 + 6 * RowGap, Right - Left, 20,
                                  "Virtual port (a pseudo-terminal: quiven-automation)");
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
    } states[] = {{"Listening on", "AutomationListening", Listening, 192, 46},
                  {"Last command", "AutomationLastCommand", LastCommand, 244, 52}};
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
