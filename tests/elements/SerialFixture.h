// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the serial port element tests: pseudo-terminals linked as COM ports, and the link port's
// events recorded in order.
#pragma once

#include "elements/hiComAsync.h"
#include "support/Chain.h"
#include "support/HookedTest.h"
#include "support/Pty.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Point numbers under which the recorder keeps each event.
enum SerialEvent : uint16_t {
    EvOpened,
    EvSent,
    EvReceived,
    EvBeforeOpen,
    EvBeforeClose,
    EvClosed,
    EvCts,
    EvDsr,
    EvRlsd,
    EvCharsArrived,
    EvNearlyFull,
    EvPortAnswer,
    EvDeviceLost,
    EvDeviceBack,
    EvOpening,
};

// Every byte value once, NUL first.
inline QByteArray AllByteValues()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

class SerialTest : public HookedTest
{
  protected:
    // A new pseudo-terminal linked as COMn; it lives as long as the test.
    Pty &linkPty(int number)
    {
        m_ptys.push_back(std::make_unique<Pty>());
        Pty &pty = *m_ptys.back();
        EXPECT_TRUE(pty.isOpen());
        EXPECT_TRUE(ports.link(number, pty));
        return pty;
    }

    // A link port whose events all go to the recorder and whose Port data input answers `portText`.
    std::unique_ptr<THIComAsync> makeLink(const QByteArray &portText)
    {
        auto link = std::make_unique<THIComAsync>();
        link->onOpened = Recorder::input(&rec, EvOpened);
        link->onSent = Recorder::input(&rec, EvSent);
        link->onReceived = Recorder::input(&rec, EvReceived);
        link->onBeforeOpen = Recorder::input(&rec, EvBeforeOpen);
        link->onBeforeClose = Recorder::input(&rec, EvBeforeClose);
        link->onClosed = Recorder::input(&rec, EvClosed);
        link->onCtsChanged = Recorder::input(&rec, EvCts);
        link->onDsrChanged = Recorder::input(&rec, EvDsr);
        link->onRlsdChanged = Recorder::input(&rec, EvRlsd);
        link->onCharsArrived = Recorder::input(&rec, EvCharsArrived);
        link->onInputNearlyFull = Recorder::input(&rec, EvNearlyFull);
        link->onDeviceLost = Recorder::input(&rec, EvDeviceLost);
        link->onDeviceBack = Recorder::input(&rec, EvDeviceBack);
        link->onOpening = Recorder::input(&rec, EvOpening);
        link->Port = portText;
        return link;
    }

    // Sends each text through `element` (its Sent wired to the recorder): Sent gives the length and the
    // other side of `pty` receives exactly the text.
    template <class Element> void expectSendsArrive(Element &element, Pty &pty)
    {
        const QByteArray texts[] = {QByteArray(), QByteArray(1, '\0'), "RM\r\n", AllByteValues(),
                                    QByteArray(3000, '\0') + AllByteValues()};
        for (const QByteArray &text : texts) {
            rec.entries.clear();
            Fire<&Element::doSend>(element, Text(text));
            EXPECT_EQ(rec.texts(EvSent), std::vector<QByteArray>{QByteArray::number(text.size())});
            EXPECT_EQ(pty.read(text.size()), text);
        }
        EXPECT_TRUE(pty.readAvailable().isEmpty());
    }

    PortDir ports;

  private:
    std::vector<std::unique_ptr<Pty>> m_ptys;
};
