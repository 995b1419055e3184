// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the secondary windows: start, close, minimise, drag, opacity, shape.
#include "ControlFixture.h"
#include "controls/hiChildForm.h"
#include "controls/hiLabel.h"
#include "controls/hiMainForm.h"
#include "runtime/StartList.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Answers a close query with a refusal while `refuse` is set.
class Refuser : public TDebug
{
  public:
    // Counts every close query it sees. Writing 0 into the query data is what refuses the close;
    // leaving the data untouched lets the close go on.
    void doQuery(TData &data, uint16_t)
    {
        ++queries;
        if (refuse) SetInteger(data, 0);
    }
    bool refuse = true;
    int queries = 0;
};

// Records whether the window was visible when its creation event came.
class CreationWatch : public TDebug
{
  public:
    // Keeps a pointer to the form it watches; it does not own the form.
    explicit CreationWatch(TFormBase *watched) : form(watched) {}
    void doCreate(TData &, uint16_t)
    {
        // The visibility read at creation time tells whether onCreate ran before or after the
        // window was shown.
        visibleAtCreate = form->widget()->isVisible();
        if (closeAtCreate) {
            TData none;
            // A close issued from inside the creation event must keep the start list from showing
            // this window afterwards.
            form->doClose(none, 0);
        }
    }
    TFormBase *form;
    bool visibleAtCreate = true;
    bool closeAtCreate = false;
};

// Builds a mouse event and sends it straight to target. Press and release carry the left button as
// their cause, a move carries none, and `buttons` gives the buttons held.
void sendMouse(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    // The global position is derived from the widget, so a drag handler that works in screen
    // coordinates sees the same delta as the local one.
    const QPointF global = target->mapToGlobal(QPointF(local));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// One press, one move by delta and one release: a draggable window moves by exactly delta, and any
// other target stays put.
void dragBy(QWidget *target, QPoint from, QPoint delta)
{
    sendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(target, QEvent::MouseMove, from + delta, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, from + delta, Qt::NoButton);
}
} // namespace

class FormTest : public ControlTest
{
  protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // Runs the start list once before main exists, so entries queued by earlier tests cannot
        // run inside this test.
        RunStartList(); // nothing left over from other tests
        // A null parent makes the main form a top-level window.
        main = std::make_unique<THIMainForm>(nullptr, 100, 100, 565, 464, "\"Quiven\" Encoder");
        // Recorder channels: 1 is the close query, 2 is the close and 3 is the minimise;
        // rec.order() in the tests refers to these numbers.
        main->onCloseQuery = Recorder::input(&rec, 1);
        main->onClose = Recorder::input(&rec, 2);
        main->onMinimize = Recorder::input(&rec, 3);
    }
    void TearDown() override
    {
        // The main form is destroyed before the base fixture is torn down.
        main.reset();
        ControlTest::TearDown();
    }
    QWidget *mainWindow() const { return main->widget(); }
    std::unique_ptr<THIMainForm> main;
};

TEST_F(FormTest, MainWindowIsFramelessAtItsPlaceAndShowsWhenTheProgramStarts)
{
    CreationWatch watch(main.get());
    main->onCreate = Point<&CreationWatch::doCreate>(&watch);
    EXPECT_TRUE(mainWindow()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(mainWindow()->isWindow());
    EXPECT_EQ(mainWindow()->geometry(), QRect(100, 100, 565, 464));
    EXPECT_EQ(mainWindow()->windowTitle(), QStringLiteral("\"Quiven\" Encoder"));
    // Construction alone never shows the window; only the start list does.
    EXPECT_FALSE(mainWindow()->isVisible());

    RunStartList();
    // onCreate ran while the window was still hidden, so the window was shown only after its
    // creation event.
    EXPECT_FALSE(watch.visibleAtCreate);
    EXPECT_TRUE(mainWindow()->isVisible());
}

// info is never made visible and stays hidden; logo is marked visible and is shown; main closes
// itself during onCreate and is not shown.
TEST_F(FormTest, WindowsShowAtStartOnlyWhenVisibleAndNotClosedMeanwhile)
{
    THIChildForm info(nullptr, 0, 0, 550, 143);
    THIChildForm logo(nullptr, 0, 0, 300, 300);
    logo.setVisible(true);
    CreationWatch watch(main.get());
    watch.closeAtCreate = true;
    main->onCreate = Point<&CreationWatch::doCreate>(&watch);

    RunStartList();
    EXPECT_FALSE(info.widget()->isVisible());
    EXPECT_TRUE(logo.widget()->isVisible());
    EXPECT_FALSE(mainWindow()->isVisible());
}

TEST_F(FormTest, ARefusedCloseKeepsTheWindowAndAnAcceptedOneEndsTheHooks)
{
    RunStartList();
    Refuser refuser;
    main->onCloseQuery = Point<&Refuser::doQuery>(&refuser);
    mainWindow()->close();
    // The refused query leaves the window open, and no close (channel 2) is reported.
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_TRUE(rec.texts(2).empty());

    refuser.refuse = false;
    mainWindow()->close();
    EXPECT_FALSE(mainWindow()->isVisible());
    EXPECT_EQ(refuser.queries, 2);
    // Only channel 2 appears, because the refuser replaced the channel-1 recorder as onCloseQuery.
    // The accepted close of the main window also turns the hooks off.
    EXPECT_EQ(rec.order(), std::vector<uint16_t>{2});
    EXPECT_FALSE(HooksEnabled());
}

// The close input calls onCloseRequest before anything else. The lambda checks that nothing has
// been recorded yet when it runs, and the close goes through even though the window is hidden.
TEST_F(FormTest, TheCloseInputRunsTheCloseRequestHookFirstTheSystemCloseDoesNot)
{
    std::vector<QByteArray> steps;
    main->onCloseRequest = [&] {
        steps.push_back("placement");
        EXPECT_TRUE(rec.entries.empty());
    };
    RunStartList();
    mainWindow()->hide(); // hidden in the tray
    TData none;
    main->doClose(none, 0);
    EXPECT_EQ(steps, std::vector<QByteArray>{"placement"});
    EXPECT_EQ(rec.order(), (std::vector<uint16_t>{1, 2}));

    // The main window's close turned the hooks off, so they are turned back on before the child's
    // events are checked.
    SetHooksEnabled(true);
    THIChildForm info(nullptr, 0, 0, 550, 143);
    int requests = 0;
    info.onCloseRequest = [&] { ++requests; };
    info.onClose = Recorder::input(&rec, 9);
    info.widget()->show();
    // A system close of a secondary window skips onCloseRequest and still reports onClose.
    info.widget()->close();
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(rec.texts(9).size(), 1u);
    EXPECT_TRUE(HooksEnabled()) << "only the main window ends the hooks";
}

// onFirstShow runs before the window appears, so a move made there decides where the window first
// shows. Hiding and showing the window again does not call it a second time.
TEST_F(FormTest, FirstShowHookRunsOnceBeforeTheWindowAppears)
{
    int calls = 0;
    main->onFirstShow = [&] {
        ++calls;
        mainWindow()->move(10, 20);
    };
    RunStartList();
    EXPECT_EQ(mainWindow()->pos(), QPoint(10, 20));
    mainWindow()->hide();
    mainWindow()->show();
    EXPECT_EQ(calls, 1);
}

TEST_F(FormTest, MinimisingCanBeRedirectedAndTheMinimiseInputIsNot)
{
    RunStartList();
    // Minimising through the window state reports onMinimize on channel 3.
    mainWindow()->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(mainWindow()->isMinimized());
    EXPECT_EQ(rec.order(), std::vector<uint16_t>{3});

    mainWindow()->showNormal();
    // With RedirectMinimize set, the minimise is undone and the window stays normal, but
    // onMinimize is still reported.
    main->RedirectMinimize = true;
    mainWindow()->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(mainWindow()->isMinimized());
    EXPECT_EQ(rec.order(), (std::vector<uint16_t>{3, 3}));

    TData none;
    // doMinimize minimises even while RedirectMinimize is set, and it reports nothing: the entry
    // count stays at 2.
    main->doMinimize(none, 0);
    EXPECT_TRUE(mainWindow()->isMinimized());
    EXPECT_EQ(rec.entries.size(), 2u);
    // doRestore leaves the minimised state and shows the window.
    main->doRestore(none, 0);
    EXPECT_FALSE(mainWindow()->isMinimized());
    EXPECT_TRUE(mainWindow()->isVisible());
}

// getShown is 1 only while the window is on screen and not minimised. onShown fires each time the
// window comes back: at start, on restore from minimised, and on restore from hidden, which gives
// reports 1, 2 and 3.
TEST_F(FormTest, ShownReportsTheWindowComingBackOnScreen)
{
    main->onShown = Recorder::input(&rec, 7);
    const auto shown = [this] {
        TData state;
        main->getShown(state, 0);
        return ToInteger(state);
    };
    const auto reports = [this] { return rec.texts(7).size(); };
    TData none;
    RunStartList();
    EXPECT_EQ(reports(), 1u);
    EXPECT_EQ(shown(), 1);
    main->doMinimize(none, 0);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(reports(), 1u);
    main->doRestore(none, 0);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(reports(), 2u);
    mainWindow()->hide();
    EXPECT_EQ(shown(), 0);
    main->doRestore(none, 0);
    EXPECT_EQ(reports(), 3u);
}

TEST_F(FormTest, TheLeftButtonDragsByTheSurfaceAndByLabelsButNotByLabelsThatAnswerClicks)
{
    THILabel title(mainWindow(), 6, 0, 388, 31, "title");
    THILabel entry(mainWindow(), 28, 60, 100, 20, "entry");
    // A label with an onClick handler takes the press as a click and does not start a drag.
    entry.onClick = Recorder::input(&rec, 6);
    RunStartList();
    const QPoint before = mainWindow()->pos();
    dragBy(entry.widget(), QPoint(10, 10), QPoint(30, 0));
    EXPECT_EQ(mainWindow()->pos(), before) << "a press on a list entry dragged the window";
    EXPECT_EQ(rec.texts(6).size(), 1u) << "the entry's click";
    // onMove is attached only now, so its count covers just the two drags below.
    main->onMove = Recorder::input(&rec, 5);
    const QPoint start = mainWindow()->pos();
    dragBy(mainWindow(), QPoint(300, 300), QPoint(40, 25));
    EXPECT_EQ(mainWindow()->pos(), start + QPoint(40, 25));
    dragBy(title.widget(), QPoint(20, 10), QPoint(-15, 5));
    // The surface drag (40, 25) and the title drag (-15, 5) add up to (25, 30) from the start
    // position, and each drag reports one move.
    EXPECT_EQ(mainWindow()->pos(), start + QPoint(25, 30));
    EXPECT_EQ(rec.texts(5).size(), 2u);

    // A secondary window is not draggable by default, so the same kind of drag leaves it where it
    // was shown.
    THIChildForm scheduler(nullptr, 200, 200, 300, 200);
    scheduler.widget()->show();
    const QPoint shown = scheduler.widget()->pos();
    dragBy(scheduler.widget(), QPoint(50, 50), QPoint(40, 25));
    EXPECT_EQ(scheduler.widget()->pos(), shown) << "not draggable unless asked";
}

TEST_F(FormTest, OpacityOnTopCaptionAndIconFollowTheirInputs)
{
    RunStartList();
    TData alpha;
    SetInteger(alpha, 210);
    // Alpha runs from 0 to 255 and maps onto opacity, so 210 becomes 210/255, about 0.82.
    main->doAlpha(alpha, 0);
    TData answer;
    main->getAlpha(answer, 0);
    EXPECT_EQ(ToInteger(answer), 210);
    EXPECT_NEAR(mainWindow()->windowOpacity(), 210 / 255.0, 0.01);

    TData on;
    SetInteger(on, 1);
    // Qt hides a widget whose window flags change. The form keeps the frameless hint, and it shows
    // the window again after adding the stay-on-top flag.
    main->doOnTop(on, 0);
    EXPECT_TRUE(mainWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(mainWindow()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(mainWindow()->isVisible());

    TData caption;
    SetString(caption, "PS:RADIO");
    main->doText(caption, 0);
    EXPECT_EQ(mainWindow()->windowTitle(), QStringLiteral("PS:RADIO"));

    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    TData icon;
    SetBitmap(icon, &picture);
    main->doIcon(icon, 0);
    EXPECT_FALSE(mainWindow()->windowIcon().isNull());
}

TEST_F(FormTest, ShapedWindowsLoseWhatTheirPictureMakesTransparent)
{
    // Left half magenta, right half blue; the top right corner fully transparent.
    QPixmap picture(40, 20);
    // The picture starts fully transparent; what stays unpainted is the 10 by 10 block at x
    // 30..39, y 0..9, which contains (35, 5).
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.fillRect(0, 0, 20, 20, QColor(255, 0, 255));
        painter.fillRect(20, 10, 20, 10, Qt::blue);
        painter.fillRect(20, 0, 10, 10, Qt::blue);
    }
    const struct
    {
        const char *name;
        int32_t transparentColor;
        bool leftShown;
        bool cornerShown;
    } cases[] = {{"magenta cut away", 16711935, false, true}, {"transparency cut away", -1, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        THIChildForm info(nullptr, 0, 0, 40, 20);
        info.setShape(picture, c.transparentColor);
        const QRegion mask = info.widget()->mask();
        EXPECT_EQ(mask.contains(QPoint(5, 15)), c.leftShown);
        EXPECT_EQ(mask.contains(QPoint(35, 5)), c.cornerShown);
        EXPECT_TRUE(mask.contains(QPoint(25, 15)));
        // Giving a window a shape also makes it frameless.
        EXPECT_TRUE(info.widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    }
}

TEST_F(FormTest, SecondaryWindowsHaveNoTaskbarButtonUnlessAsked)
{
    THIChildForm logo(mainWindow(), 0, 0, 300, 300);
    // With a parent, a secondary window becomes a Qt::Tool window, which has no taskbar button,
    // and it is still a top-level window.
    EXPECT_EQ(logo.widget()->windowType(), Qt::Tool);
    EXPECT_TRUE(logo.widget()->isWindow());
    logo.setTaskbarButton(true);
    // Asking for a taskbar button switches the window type to Qt::Window.
    EXPECT_EQ(logo.widget()->windowType(), Qt::Window);
}

TEST_F(FormTest, ActivationIsReported)
{
    main->onActivate = Recorder::input(&rec, 6);
    RunStartList();
    THIChildForm info(nullptr, 0, 0, 550, 143);
    info.widget()->show();
    TData none;
    main->doActivate(none, 0);
    // Activation comes back asynchronously from the window system, so the test waits up to 10 s.
    // onActivate reports 1 when main gains activation and 0 when another window takes it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !rec.texts(6).empty(); }, 10000));
    EXPECT_EQ(rec.texts(6).back(), QByteArray("1"));
    info.doActivate(none, 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return rec.texts(6).back() == "0"; }, 10000));
}
