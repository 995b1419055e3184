// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/settings/RemotePanel.h"

#include "controls/hiButtonRush.h"
#include "controls/hiCheckBox.h"
#include "controls/hiEdit.h"
#include "controls/hiLabel.h"
#include "controls/hiPasswordDialog.h"
#include "controls/hiPathEdit.h"
#include "elements/hiINI.h"
#include "elements/hiRemoteControl.h"
#include "runtime/hiEditMulti.h"

#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int Left = 16, EditLeft = 96, Right = 311, Height = 21;
}

RemotePanel::RemotePanel(TMultiParent *element, QObject *parentControl)
{
    makeInterface(element, InputCount, 0);
    QWidget *panel = buildPanel(parentControl, "RemotePanel");
    m_remote = make<THIRemoteControl>();
    buildOptions(panel);
    buildSecrets(panel);
    wireCommonInputs(iface());
    // The child follows what was loaded or saved.
    const TEventPoint apply = Point<&THIRemoteControl::doApply>(m_remote);
    iface()->inputs[Load] = fanOut({iface()->inputs[Load], apply});
    iface()->inputs[Save] = fanOut({iface()->inputs[Save], apply});
    createSubSchemes();
}

THIEditMulti *RemotePanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new RemotePanel(element, parentControl))->interfaceElement();
}

void RemotePanel::buildOptions(QWidget *panel)
{
    auto *on = make<THICheckBox>(panel, Left, 16, Right - Left, 20, "Remote control in a browser");
    reportClicks({on}, event(Changed));
    loadValue(Section, "Enabled", THIini::IntegerValues, whenOne(Point<&TCheckControl::doCheck>(on)));
    saveValue(Section, "Enabled", THIini::IntegerValues, Point<&TCheckControl::getChecked>(on));

    const struct
    {
        const char *caption, *key, *placeholder;
        int top, width;
        bool path;
    } edits[] = {{"Address", "Address", "127.0.0.1", 46, 120, false},
                 {"Port", "Port", "8765", 74, 60, false},
                 {"Certificate", "Certificate", "TLS certificate file (PEM)", 102, Right - EditLeft, true},
                 {"Key file", "Key", "TLS key file (PEM)", 130, Right - EditLeft, true}};
    for (const auto &e : edits) {
        make<THILabel>(panel, Left, e.top + 2, EditLeft - Left - 4, Height - 4, e.caption);
        THIEdit *edit = e.path ? make<THIPathEdit>(panel, EditLeft, e.top, e.width, Height)
                               : make<THIEdit>(panel, EditLeft, e.top, e.width, Height);
        edit->setName(QByteArray("Remote") + e.key);
        if (auto *line = qobject_cast<QLineEdit *>(edit->widget()))
            line->setPlaceholderText(QString::fromLatin1(e.placeholder));
        edit->onEnter = event(Changed);
        const TEventPoint show = e.path ? Point<&THIPathEdit::doPath>(static_cast<THIPathEdit *>(edit))
                                        : Point<&TWin::doText>(edit);
        loadValue(Section, e.key, THIini::TextValues, show);
        saveValue(Section, e.key, THIini::TextValues, Point<&TWin::getText>(edit));
    }
}

void RemotePanel::buildSecrets(QWidget *panel)
{
    auto *password = make<ThiButtonRush>(panel, Left, 162, 130, 25, "Set password...");
    auto *dialog = make<THIPasswordDialog>(panel);
    password->onClick = Point<&THIPasswordDialog::doAsk>(dialog);
    dialog->onPassword = Point<&THIRemoteControl::doSetPassword>(m_remote);

    make<THILabel>(panel, Left, 200, EditLeft - Left - 4, 17, "API key");
    auto *key = make<THILabel>(panel, EditLeft, 200, Right - EditLeft, 17);
    key->setName("RemoteApiKey");
    if (auto *label = qobject_cast<QLabel *>(key->widget()))
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *newKey = make<ThiButtonRush>(panel, EditLeft, 222, 90, 25, "New key");
    newKey->onClick = Point<&THIRemoteControl::doNewKey>(m_remote);
    m_remote->onApiKey = Point<&TWin::doText>(key);

    auto *warning = make<THILabel>(panel, Left, 254, Right - Left, 40);
    warning->setName("RemoteWarning");
    if (auto *label = qobject_cast<QLabel *>(warning->widget())) {
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #b3261e;"));
    }
    m_remote->onWarning = Point<&TWin::doText>(warning);
}
