// SPDX-License-Identifier: GPL-3.0-or-later
// The DPS and DRT scheduler windows: day pages and their files, entries, the weekday and the rotation
// on a settable clock, the window's place.
#include "controls/hiStringTableMT.h"
#include "elements/hiHub.h"
#include "runtime/Clock.h"
#include "runtime/QuestionBox.h"
#include "runtime/StartList.h"
#include "schemes/scheduler/DpsSchedulerWindow.h"
#include "schemes/scheduler/DrtSchedulerWindow.h"
#include "shared/SettingsFile.h"
#include "support/FileMode.h"
#include "support/ProgramFolderFixture.h"
#include "support/SubSchemeHarness.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace {
constexpr int WaitMs = 10000;
// 9 December 2026 is a Wednesday.
const QDate Wednesday(2026, 12, 9);

int g_questions = 0;
bool g_answer = false;
QByteArray g_question;
bool answer(const QByteArray &text, const QByteArray &caption)
{
    ++g_questions;
    g_question = text + "|" + caption;
    return g_answer;
}

class SchedulerWindowTest : public ProgramFolderFixture
{
  protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(home());
        SetStartFlag(true);
        m_previousQuestion = SetQuestionFunction(answer);
        g_questions = 0;
        SetClockOverride(QDateTime(Wednesday, QTime(12, 0)));
    }
    void TearDown() override
    {
        drt.reset();
        dps.reset();
        ClearClockOverride();
        SetQuestionFunction(m_previousQuestion);
        QDir::setCurrent(m_previousFolder);
        ProgramFolderFixture::TearDown();
    }
    void makeDps()
    {
        dps = std::make_unique<SubSchemeHarness>(DpsSchedulerWindow::EventCount, &DpsSchedulerWindow::create,
                                                 &owner);
    }
    void makeDrt()
    {
        drt = std::make_unique<SubSchemeHarness>(DrtSchedulerWindow::EventCount, &DrtSchedulerWindow::create,
                                                 &owner);
    }
    // Wires the two windows as the dynamic texts page does: the DRT window follows the DPS window's
    // weekday, and both turn to the day's page.
    void wireTogether()
    {
        std::vector<TEventPoint> weekday{
            Recorder::input(&dps->events, DpsSchedulerWindow::Weekday),
            Point<&THIMultiElement::doWork>(&drt->element, DrtSchedulerWindow::SetWeekday)};
        dps->element.onEvent[DpsSchedulerWindow::Weekday] = fanOut(weekday);
        for (uint16_t day = 0; day < 7; ++day)
            dps->element.onEvent[DpsSchedulerWindow::DaysBegun[day]] =
                fanOut({Recorder::input(&dps->events, DpsSchedulerWindow::DaysBegun[day]),
                        Point<&THIMultiElement::doWork>(&dps->element, DpsSchedulerWindow::DayPages[day]),
                        Point<&THIMultiElement::doWork>(&drt->element, DrtSchedulerWindow::DayPages[day])});
    }
    TEventPoint fanOut(const std::vector<TEventPoint> &outputs)
    {
        hubs.push_back(std::make_unique<THIHub>(int(outputs.size())));
        for (size_t i = 0; i < outputs.size(); ++i)
            hubs.back()->onEvent[i] = outputs[i];
        return Point<&THIHub::doWork>(hubs.back().get());
    }

    QWidget *window(const char *name) const { return owner.findChild<QWidget *>(QLatin1String(name)); }
    // A day page, shown in its window first if it was not built yet (a day is built when first used).
    QWidget *page(const QByteArray &file) const
    {
        if (QWidget *built = findPage(file)) return built;
        static const QByteArrayList days{"monday", "tuesday",  "wednesday", "thursday",
                                         "friday", "saturday", "sunday"};
        const uint16_t day = uint16_t(days.indexOf(file.mid(4, file.size() - 8)));
        const bool isDps = file.startsWith("DPS");
        SubSchemeHarness &scheduler = isDps ? *dps : *drt;
        scheduler.fire(SchedulerWindow::Show);
        scheduler.fire(isDps ? uint16_t(DpsSchedulerWindow::DayPages[day])
                             : uint16_t(DrtSchedulerWindow::DayPages[day]));
        return findPage(file);
    }
    QWidget *findPage(const QByteArray &file) const
    {
        return owner.findChild<QWidget *>(QString::fromLatin1(file));
    }
    QTreeView *tableView(const QByteArray &file) const { return page(file)->findChild<QTreeView *>(); }
    std::vector<QByteArray> rows(const QByteArray &file) const
    {
        std::vector<QByteArray> out;
        QAbstractItemModel *model = tableView(file)->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            out.push_back(cells.join(QLatin1Char(';')).toLocal8Bit());
        }
        return out;
    }
    // The name of the page in front of a window.
    QString frontPage(QWidget *w) const
    {
        QString front;
        for (QObject *child : w->children())
            if (child->objectName().endsWith(QLatin1String(".dat"))) front = child->objectName();
        return front;
    }
    bool waitForEvent(SubSchemeHarness &h, uint16_t index, size_t count = 1)
    {
        return QTest::qWaitFor([&] { return h.events.texts(index).size() >= count; }, WaitMs);
    }

    QWidget owner;
    std::vector<std::unique_ptr<THIHub>> hubs;
    std::unique_ptr<SubSchemeHarness> dps;
    std::unique_ptr<SubSchemeHarness> drt;

  private:
    QString m_previousFolder;
    TQuestionFunction m_previousQuestion = nullptr;
};
} // namespace

// A day is built when it is first used and then loads its file; LoadAll and SaveAll reach the days built
// so far: a day never used writes no file, nor does a day in use whose file is missing until an entry is
// added. What is written is its owner's alone.
TEST_F(SchedulerWindowTest, DayFilesAreLoadedAndSavedInTheProgramFolderByTheDaysInUse)
{
    makeDps();
    makeDrt();
    writeBytes(homeFile(QStringLiteral("DPS friday.dat")), "Program Service =350=;Time =80=;\r\nNEWS;10\r\n");
    writeBytes(homeFile(QStringLiteral("DRT monday.dat")),
               "RadioText=80=RadioText;Time=80=Time;\r\nHi;5\r\n");
    dps->fire(SchedulerWindow::LoadAll);
    drt->fire(SchedulerWindow::LoadAll);
    EXPECT_EQ(findPage("DPS friday.dat"), nullptr) << "built before its first use";
    EXPECT_EQ(rows("DPS friday.dat"), std::vector<QByteArray>{"NEWS;10"});
    EXPECT_EQ(rows("DRT monday.dat"), std::vector<QByteArray>{"Hi;5"});
    EXPECT_TRUE(rows("DPS monday.dat").empty()) << "a missing file leaves the page as made";
    EXPECT_TRUE(rows("DRT tuesday.dat").empty());
    writeBytes(homeFile(QStringLiteral("DPS friday.dat")), "Program Service =350=;Time =80=;\r\nLATER;5\r\n");
    dps->fire(SchedulerWindow::LoadAll);
    EXPECT_EQ(rows("DPS friday.dat"), std::vector<QByteArray>{"LATER;5"}) << "a built day loads again";

    dps->fire(SchedulerWindow::SaveAll);
    drt->fire(SchedulerWindow::SaveAll);
    EXPECT_EQ(readBytes(homeFile(QStringLiteral("DPS friday.dat"))),
              QByteArray("Program Service =350=;Time =80=;\r\nLATER;5\r\n"));
    EXPECT_EQ(readBytes(homeFile(QStringLiteral("DRT monday.dat"))),
              QByteArray("RadioText=80=RadioText;Time=80=Time;\r\nHi;5\r\n"));
    for (const char *unedited : {"DPS monday.dat", "DRT tuesday.dat", "DPS sunday.dat", "DRT wednesday.dat"})
        EXPECT_FALSE(QFile::exists(homeFile(QString::fromLatin1(unedited)))) << unedited;

    auto *entry = page("DPS monday.dat")->findChild<QLineEdit *>();
    entry->setText(QStringLiteral("NEWS;10"));
    QTest::keyClick(entry, Qt::Key_Return);
    dps->fire(SchedulerWindow::SaveAll);
    const QString monday = homeFile(QStringLiteral("DPS monday.dat"));
    EXPECT_EQ(readBytes(monday), QByteArray("Program Service =350=;Time =80=;\r\nNEWS;10\r\n"));
    EXPECT_EQ(FileMode(monday), 0600);
}

// A hidden window only remembers the day it turns to: the day is built, and in front, once it shows.
TEST_F(SchedulerWindowTest, AHiddenWindowBuildsItsDayWhenItShows)
{
    makeDrt();
    drt->fire(DrtSchedulerWindow::FridayPage);
    EXPECT_EQ(findPage("DRT friday.dat"), nullptr);
    drt->fire(SchedulerWindow::Show);
    EXPECT_EQ(frontPage(window("DRT Scheduler")), QStringLiteral("DRT friday.dat"));
    EXPECT_EQ(findPage("DRT monday.dat"), nullptr);
}

TEST_F(SchedulerWindowTest, TheWindowAndItsPagesAsMade)
{
    makeDrt();
    QWidget *w = window("DRT Scheduler");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    drt->fire(SchedulerWindow::Show);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry(), QRect(35, 105, 490, 400));
    EXPECT_EQ(w->windowTitle(), QString());
    QStringList captions;
    for (QPushButton *b : w->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        captions << b->text();
    EXPECT_EQ(captions,
              (QStringList{"Monday", "Tuesday", "Wednes.", "Thursday", "Friday", "Saturday", "Sunday"}));
    QTreeView *monday = tableView("DRT monday.dat");
    EXPECT_EQ(monday->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("RadioText"));
    EXPECT_EQ(monday->header()->sectionSize(0), 80);
    EXPECT_EQ(tableView("DRT sunday.dat")->header()->sectionSize(0), 350);
    EXPECT_NE(page("DRT sunday.dat")->findChild<QLabel *>(), nullptr);

    QTest::mouseClick(w->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly).at(3), Qt::LeftButton);
    EXPECT_EQ(frontPage(w), QStringLiteral("DRT thursday.dat"));
    drt->fire(DrtSchedulerWindow::SaturdayPage);
    EXPECT_EQ(frontPage(w), QStringLiteral("DRT saturday.dat"));
}

TEST_F(SchedulerWindowTest, EntriesAreAddedFromTheEditAndDeletedOrClearedFromTheMenu)
{
    makeDps();
    QWidget *monday = page("DPS monday.dat");
    auto *edit = monday->findChild<QLineEdit *>();
    for (const char *line : {"NEWS;10", "A;B;10", "%Time2%;5"}) {
        edit->setText(QString::fromLatin1(line));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(edit->text().isEmpty());
    }
    EXPECT_EQ(rows("DPS monday.dat"), (std::vector<QByteArray>{"NEWS;10", "A;B;10", "%Time2%;5"}));

    QMenu *menu = monday->findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    menu->actions().at(0)->trigger();
    EXPECT_EQ(rows("DPS monday.dat").size(), 3u) << "Delete with no row selected";
    QTreeView *view = tableView("DPS monday.dat");
    const QPoint second = view->visualRect(view->model()->index(1, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, second);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    menu->actions().at(0)->trigger();
    EXPECT_EQ(rows("DPS monday.dat"), (std::vector<QByteArray>{"NEWS;10", "%Time2%;5"}));

    g_answer = false;
    menu->actions().at(1)->trigger();
    EXPECT_EQ(rows("DPS monday.dat").size(), 2u);
    EXPECT_EQ(g_question, QByteArray("Are you sure?|Clear"));
    g_answer = true;
    menu->actions().at(1)->trigger();
    EXPECT_TRUE(rows("DPS monday.dat").empty());
    EXPECT_EQ(view->model()->columnCount(), 2);
    EXPECT_EQ(g_questions, 2);
}

TEST_F(SchedulerWindowTest, OkHidesTheWindowAndItsPlaceIsKept)
{
    makeDps();
    QWidget *w = window("DPS Scheduler");
    dps->fire(SchedulerWindow::Show);
    w->move(120, 130);
    w->resize(500, 410);
    QTest::mouseClick(page("DPS sunday.dat")->findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    SettingsFile ini(homeFile(QStringLiteral("rds.ini")));
    for (auto [key, value] : {std::pair{"Left", 120}, {"Top", 130}, {"Width", 500}, {"Height", 410}})
        EXPECT_EQ(ini.readInteger("DPS Scheduler", key, -1), value) << key;

    dps.reset();
    makeDps();
    dps->fire(SchedulerWindow::Show);
    EXPECT_EQ(window("DPS Scheduler")->pos(), QPoint(120, 130));
    EXPECT_EQ(window("DPS Scheduler")->size(), QSize(500, 410));
    window("DPS Scheduler")->move(60, 70);
    window("DPS Scheduler")->close();
    EXPECT_EQ(SettingsFile(homeFile(QStringLiteral("rds.ini"))).readInteger("DPS Scheduler", "Left", -1), 60);
}

TEST_F(SchedulerWindowTest, TodaysTableRotatesOnceStarted)
{
    writeBytes(homeFile(QStringLiteral("DPS wednesday.dat")),
               "Program Service =350=;Time =80=;\r\nA;10\r\nB;5\r\nC;20\r\n");
    makeDps();
    dps->fire(SchedulerWindow::LoadAll);
    ASSERT_TRUE(waitForEvent(*dps, DpsSchedulerWindow::Weekday));
    EXPECT_EQ(dps->events.texts(DpsSchedulerWindow::Weekday), std::vector<QByteArray>{"3"});
    EXPECT_EQ(dps->events.named(),
              dps->events.named({DpsSchedulerWindow::Weekday, DpsSchedulerWindow::WednesdayBegun}));
    dps->fire(SchedulerWindow::Show);
    dps->fire(DpsSchedulerWindow::MondayPage);
    dps->fire(SchedulerWindow::Start);
    ASSERT_TRUE(waitForEvent(*dps, SchedulerWindow::Entry));
    EXPECT_EQ(dps->events.texts(SchedulerWindow::TablesChanged).size(), 1u)
        << "today's day, built to be read";
    EXPECT_EQ(frontPage(window("DPS Scheduler")), QStringLiteral("DPS monday.dat"))
        << "a day built by the rotation lies beneath the day shown";
    dps->fire(SchedulerWindow::Stop);
    EXPECT_EQ(dps->events.texts(SchedulerWindow::Entry), std::vector<QByteArray>{"B"});
    EXPECT_EQ(ToString(dps->pull(SchedulerWindow::CurrentEntry)), QByteArray("B"));
}

TEST_F(SchedulerWindowTest, AtMidnightBothWindowsTurnToTheNewDayAndStartItsTableAtRowOne)
{
    SetClockOverride(QDateTime(Wednesday.addDays(-1), QTime(23, 59, 59)));
    writeBytes(homeFile(QStringLiteral("DRT tuesday.dat")),
               "RadioText =350=;Time =80=;\r\nT0;1\r\nT1;1\r\nT2;1\r\n");
    writeBytes(homeFile(QStringLiteral("DRT wednesday.dat")),
               "RadioText =350=;Time =80=;\r\nW0;1\r\nW1;1\r\nW2;1\r\n");
    makeDps();
    makeDrt();
    wireTogether();
    dps->fire(SchedulerWindow::Show);
    drt->fire(SchedulerWindow::Show);
    drt->fire(SchedulerWindow::LoadAll);
    ASSERT_TRUE(waitForEvent(*dps, DpsSchedulerWindow::Weekday));
    EXPECT_EQ(frontPage(window("DRT Scheduler")), QStringLiteral("DRT tuesday.dat"));
    drt->fire(SchedulerWindow::Start);
    ASSERT_TRUE(waitForEvent(*drt, SchedulerWindow::Entry));
    EXPECT_EQ(drt->events.texts(SchedulerWindow::Entry).front(), QByteArray("T1"));

    SetClockOverride(QDateTime(Wednesday, QTime(0, 0, 1)));
    ASSERT_TRUE(waitForEvent(*dps, DpsSchedulerWindow::Weekday, 2));
    EXPECT_EQ(dps->events.texts(DpsSchedulerWindow::Weekday), (std::vector<QByteArray>{"2", "3"}));
    EXPECT_EQ(dps->events.texts(DpsSchedulerWindow::WednesdayBegun).size(), 1u);
    EXPECT_EQ(frontPage(window("DPS Scheduler")), QStringLiteral("DPS wednesday.dat"));
    EXPECT_EQ(frontPage(window("DRT Scheduler")), QStringLiteral("DRT wednesday.dat"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return drt->events.texts(SchedulerWindow::Entry).back().startsWith('W'); }, WaitMs));
    drt->fire(SchedulerWindow::Stop);
    std::vector<QByteArray> entries = drt->events.texts(SchedulerWindow::Entry);
    const auto firstOfWednesday =
        std::find_if(entries.begin(), entries.end(), [](const QByteArray &e) { return e.startsWith('W'); });
    EXPECT_EQ(*firstOfWednesday, QByteArray("W1"));
}
