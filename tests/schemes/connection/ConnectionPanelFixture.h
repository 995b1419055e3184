// SPDX-License-Identifier: GPL-3.0-or-later
// The connection panel built as the main window builds it, with its events recorded and pseudo-terminals
// linked as COM ports.
#pragma once

#include "controls/FindControl.h"
#include "runtime/hiMultiElement.h"
#include "schemes/connection/ConnectionPanel.h"
#include "support/ProgramFolderFixture.h"
#include "support/Pty.h"
#include "support/SubSchemeHarness.h"
#include "support/UserActions.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

class ConnectionPanelFixture : public ProgramFolderFixture, public UserActions
{
  protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        m_window.resize(565, 464);
    }
    void TearDown() override
    {
        m_panel.reset();
        ProgramFolderFixture::TearDown();
    }

    void build()
    {
        m_panel = std::make_unique<SubSchemeHarness>(ConnectionPanel::EventCount, ConnectionPanel::create,
                                                     &m_window, 0, &rec);
    }
    // The start-up calls of the main window: scan, load the remembered selection, check the ports.
    void start()
    {
        build();
        fire(ConnectionPanel::ScanPorts);
        fire(ConnectionPanel::LoadSelection);
        fire(ConnectionPanel::CheckPorts, 1);
        rec.entries.clear();
    }
    void fire(uint16_t input, const TData &value = TData()) { m_panel->fire(input, value); }
    void fire(uint16_t input, int32_t value)
    {
        TData d;
        SetInteger(d, value);
        fire(input, d);
    }
    void fire(uint16_t input, const QByteArray &value)
    {
        TData d;
        SetString(d, value);
        fire(input, d);
    }
    TData pull(uint16_t output) { return m_panel->pull(output); }
    QStringList portItems()
    {
        QStringList items;
        auto *list = control<QComboBox>("COM-Port");
        for (int i = 0; list && i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }
    // The name of the state picture seen on top.
    QString topPicture()
    {
        QWidget *panel = control("ConnectionPanel");
        QWidget *top = panel ? panel->childAt(390, 260) : nullptr;
        return top ? top->objectName() : QString();
    }
    QString statusText() { return control<QLabel>("Status")->text(); }
    // Runs the event loop until `done` holds or `ms` have passed.
    static bool waitUntil(const std::function<bool()> &done, int ms = 10000)
    {
        return QTest::qWaitFor(done, ms);
    }
    void linkPort(int number, Pty &pty) { ASSERT_TRUE(ports.link(number, pty)); }

    PortDir ports;
    QWidget m_window;

    QWidget *controlRoot() const override { return const_cast<QWidget *>(&m_window); }
    std::unique_ptr<SubSchemeHarness> m_panel;
};
