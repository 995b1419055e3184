// SPDX-License-Identifier: GPL-3.0-or-later
// The dynamic texts page built as the main window builds it, in a program folder of its own that is also
// the current folder (the schedulers' day files), on a fixed clock (Wednesday 9 December 2026, 12:00).
#pragma once

#include "runtime/Clock.h"
#include "runtime/StartList.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "support/ProgramFolderFixture.h"
#include "support/SubSchemeHarness.h"
#include "support/UserActions.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QWidget>
#include <memory>

class DynamicTextsPageTest : public ProgramFolderFixture, public UserActions
{
  protected:
    static constexpr int WaitMs = 10000;
    using P = DynamicTextsPage;

    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(home());
        SetStartFlag(true);
        SetClockOverride(QDateTime(QDate(2026, 12, 9), QTime(12, 0)));
        page = std::make_unique<SubSchemeHarness>(P::EventCount, &DynamicTextsPage::create, &owner);
        page->answer(P::LineTerminator, text("\r\n"));
        const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (uint16_t day = 0; day < 7; ++day)
            page->answer(P::MondayName + day, text(days[day]));
        page->answer(P::TemperatureReport, text(" 23'C "));
    }
    void TearDown() override
    {
        page.reset();
        ClearClockOverride();
        QDir::setCurrent(m_previousFolder);
        ProgramFolderFixture::TearDown();
    }

    static TData text(const QByteArray &value)
    {
        TData d;
        SetString(d, value);
        return d;
    }
    static TData number(int32_t value)
    {
        TData d;
        SetInteger(d, value);
        return d;
    }

    QLineEdit *edit(const char *name) const
    {
        return control<QLineEdit>((QByteArray(name) + " path").constData());
    }
    QString label(const char *name) const
    {
        return control<QLabel>((QByteArray(name) + " label").constData())->text();
    }
    // Writes a file in the program folder and names it in the path edit `name`.
    QString useFile(const char *name, const char *file, const QByteArray &bytes)
    {
        const QString path = homeFile(QLatin1String(file));
        writeBytes(path, bytes);
        edit(name)->setText(path);
        return path;
    }
    // Waits until event `index` has fired `count` times in all.
    bool waitFor(uint16_t index, size_t count)
    {
        return QTest::qWaitFor([&] { return page->events.texts(index).size() >= count; }, WaitMs);
    }
    // Waits until event `index` has fired with `value`.
    bool waitForValue(uint16_t index, const QByteArray &value)
    {
        return QTest::qWaitFor(
            [&] {
                for (const QByteArray &t : page->events.texts(index))
                    if (t == value) return true;
                return false;
            },
            WaitMs);
    }
    // Proof that one more PS cycle has run since now: the temperature file changes and its label follows.
    bool anotherPsCycle()
    {
        static int marker = 0;
        const QByteArray value = "T" + QByteArray::number(++marker);
        useFile("Temperature", "temperature.txt", value);
        return QTest::qWaitFor(
            [&] {
                return label("Temperature") ==
                       QStringLiteral("Temperature text file path: [ %1 ]").arg(QLatin1String(value));
            },
            WaitMs);
    }
    // Ticks or clears "From file" as the user does.
    void setFromFile(bool checked)
    {
        auto *box = control<QAbstractButton>("From file");
        if (box->isChecked() != checked) QTest::mouseClick(box, Qt::LeftButton);
    }
    // The PS cycle, from the files, with the temperature from its file.
    void startPs()
    {
        setFromFile(true);
        page->fire(P::TemperatureSource, number(P::TemperatureFile));
        page->fire(P::SetDynamicPs, number(1));
    }

    QWidget owner;

    QWidget *controlRoot() const override { return const_cast<QWidget *>(&owner); }
    std::unique_ptr<SubSchemeHarness> page;

  private:
    QString m_previousFolder;
};
