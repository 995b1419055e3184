// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program in this process: the main window built and started as the program builds and
// starts it, with a program folder, a port folder (a pseudo-terminal ready to be linked as a COM port)
// and a message slot of its own.
#pragma once

#include "controls/FindControl.h"
#include "runtime/StartList.h"
#include "schemes/main/MainWindow.h"
#include "shared/ProgramFolder.h"
#include "support/ProgramFolderFixture.h"
#include "support/Pty.h"
#include "support/ScopedRuntimeFolder.h"
#include "support/UserActions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <memory>

class MainWindowFixture : public ProgramFolderFixture, public UserActions
{
  protected:
    static constexpr int WaitMs = 30000;

    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // As the program does at start: the schedulers' day files go beside rds.ini.
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(EnterProgramFolder());
        // Short: the name ends up in a socket path, which has a small length limit.
        static int tests = 0;
        qputenv("QUIVEN_SLOT_NAME", "mw-" + QByteArray::number(QCoreApplication::applicationPid()) + "-" +
                                        QByteArray::number(++tests));
    }
    void TearDown() override
    {
        stop();
        QDir::setCurrent(m_previousFolder);
        qunsetenv("QUIVEN_SLOT_NAME");
        ProgramFolderFixture::TearDown();
    }

    // Builds the main window with the hooks off; start() then runs the start list.
    void build()
    {
        SetHooksEnabled(false);
        SetStartFlag(false);
        program = std::make_unique<MainWindow>();
        SetHooksEnabled(true);
    }
    void start()
    {
        if (!program) build();
        RunStartList();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window(), WaitMs));
    }
    // As the program ends: the hooks go off, then everything is freed.
    void stop()
    {
        SetHooksEnabled(false);
        program.reset();
    }
    // COM3 is the pseudo-terminal.
    void linkPort() { ASSERT_TRUE(ports.link(3, pty)); }
    void writeSettings(const QByteArray &content) { writeBytes(homeFile("rds.ini"), content); }
    QByteArray settings() const { return readBytes(homeFile("rds.ini")); }

    QWidget *window() const { return program->window(); }
    QWidget *controlRoot() const override { return window(); }
    QStringList portItems() const
    {
        QStringList items;
        auto *list = control<QComboBox>("COM-Port");
        for (int i = 0; list && i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }
    // Reads what the program sent into `sent` until it holds `bytes` (true) or the wait ran out.
    bool sentSoon(QByteArray &sent, const QByteArray &bytes)
    {
        return gathersSoon([&] { return pty.readAvailable(); }, sent, bytes);
    }
    // Adds what `read` gives to `got` until it holds `bytes` or the wait ran out.
    template <typename Read> static bool gathersSoon(Read read, QByteArray &got, const QByteArray &bytes)
    {
        return QTest::qWaitFor(
            [&] {
                got += read();
                return got.contains(bytes);
            },
            WaitMs);
    }
    // Connects to COM3 with a click and waits until the port is open.
    void connect()
    {
        click("Connect");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pty.slaveOpenElsewhere(); }, WaitMs));
    }

    ScopedRuntimeFolder runtimeFolder;
    PortDir ports;
    Pty pty;
    std::unique_ptr<MainWindow> program;

  private:
    QString m_previousFolder;
};
