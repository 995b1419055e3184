// SPDX-License-Identifier: GPL-3.0-or-later
// One scheme of the RDS settings page built inside a page widget of its own, as the page builds it, with
// a program folder of its own for rds.ini; the user's actions on its real controls.
#pragma once

#include "controls/FindControl.h"
#include "elements/hiStrCat.h"
#include "support/ProgramFolderFixture.h"
#include "support/SubSchemeHarness.h"
#include "support/UserActions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <memory>

class RdsPanelFixture : public ProgramFolderFixture, public UserActions
{
  protected:
    static constexpr int WaitMs = 10000;

    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        m_page.resize(470, 315);
    }
    void TearDown() override
    {
        m_scheme.reset();
        ProgramFolderFixture::TearDown();
    }

    SubSchemeHarness &build(int eventCount, TCreateRoutine create, int dataInputs = 0)
    {
        m_scheme = std::make_unique<SubSchemeHarness>(eventCount, create, &m_page, dataInputs);
        m_page.show();
        return *m_scheme;
    }
    void answer(uint16_t dataInput, const TData &value) { m_scheme->answers.answers[dataInput] = value; }
    // Does what the connection panel does with a command without its line end: event `line` is recorded
    // as event `command`, with `lineEnd` appended.
    void endLines(uint16_t line, uint16_t command, const QByteArray &lineEnd)
    {
        m_lineEnd = std::make_unique<THIStrCat>();
        m_lineEnd->Str2 = lineEnd;
        m_lineEnd->onConcatenated = Recorder::input(&m_scheme->events, command);
        m_scheme->element.onEvent[line] = Point<&THIStrCat::doConcat>(m_lineEnd.get());
    }
    void fire(uint16_t input, int32_t value) { m_scheme->fire(input, IntegerData(value)); }
    void fire(uint16_t input) { m_scheme->fire(input); }

    // rds.ini with section "RDS Settings" holding `lines` ("Key=value\r\n" ...).
    void writeSettings(const QByteArray &lines)
    {
        writeBytes(homeFile("rds.ini"), "[RDS Settings]\r\n" + lines);
    }
    QByteArray settings() const { return readBytes(homeFile("rds.ini")); }

    // Ticks or unticks a check box with the mouse, on its indicator.
    void clickBox(const QByteArray &box)
    {
        QTest::mouseClick(control(box), Qt::LeftButton, {}, QPoint(7, 8));
    }

    // The texts recorded on event `index`, in order.
    std::vector<QByteArray> texts(uint16_t index) const { return m_scheme->events.texts(index); }
    std::vector<uint16_t> order() const { return m_scheme->events.order(); }
    // The recorded events, or `indexes`, by their names: compare named() with named({Scheme::Command, ...}).
    std::vector<std::string> named() const { return m_scheme->events.named(); }
    std::vector<std::string> named(const std::vector<uint16_t> &indexes) const
    {
        return m_scheme->events.named(indexes);
    }
    void clearEvents() { m_scheme->events.entries.clear(); }
    bool waitForCount(uint16_t index, size_t count)
    {
        return QTest::qWaitFor([&] { return texts(index).size() >= count; }, WaitMs);
    }

    QWidget m_page;

    QWidget *controlRoot() const override { return const_cast<QWidget *>(&m_page); }
    std::unique_ptr<SubSchemeHarness> m_scheme;
    std::unique_ptr<THIStrCat> m_lineEnd;
};
