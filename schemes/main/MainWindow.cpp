// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/MainWindow.h"

#include "controls/PaintedArea.h"
#include "controls/hiButtonRush.h"
#include "controls/hiMainForm.h"
#include "platform/SystemClose.h"
#include "schemes/common/Artwork.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/main/SingleInstanceGuard.h"
#include "schemes/main/TerminatorFlags.h"
#include "schemes/main/TrayHintComposer.h"
#include "schemes/main/TrayIconAnimator.h"
#include "schemes/main/TrayMenuChecks.h"
#include "schemes/main/TrayMenuEnabler.h"
#include "schemes/windows/LogoWindow.h"
#include "shared/Codepage.h"
#include "shared/Profile.h"
#include "shared/SettingsDocument.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
constexpr int TitleLeft = 6, TitleWidth = 388, TitleHeight = 31;

QPoint centredOnScreen(int width, int height)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, width, height);
    return area.center() - QPoint(width / 2, height / 2);
}
} // namespace

MainWindow::MainWindow()
{
    const TEventPoint close = buildWindow();
    const Parts parts{buildPages(), buildSubSchemes(), buildWindows()};
    wireGuard(parts, close);
    const Autosave autosave = buildAutosave(parts);
    const TrayActions tray = buildTray(parts);
    const TEventPoint send = buildSendHub(parts, tray);
    buildMenuActions(parts, tray, close);
    buildTitleButtons(parts, tray, close);
    wireLink(parts);
    wireModel(parts);
    wirePageEvents(parts, send, autosave.changed);
    wireStartActions(parts, tray);
    wireInfoWindow(parts, autosave.changed);
    wireNowSending(parts, buildTaskbarTitle(parts));
    wireDynamicTexts(parts);
    wireOtherSettings(parts);
    buildStartUp(parts, autosave);
    buildShutdown(parts, autosave);
    buildCommands(parts, tray);
    createSubSchemes();
    // The pages are made after the buttons; the buttons stay in front of the page area's edge.
    for (ThiButtonRush *button : parts.pages.button)
        if (button->widget()) button->widget()->raise();
    markPlacedControls();
    InstallSystemClose([this] { closeBySystem(); });
}

MainWindow::~MainWindow()
{
    RemoveSystemClose();
    // A save that failed (a full disk) has one more chance at the end.
    SettingsDocument::flushAll();
}

QWidget *MainWindow::window() const
{
    return m_form->widget();
}

void MainWindow::closeBySystem()
{
    if (window()) window()->close();
}

TEventPoint MainWindow::buildWindow()
{
    const QPoint at = centredOnScreen(Width, Height);
    m_form = make<THIMainForm>(nullptr, at.x(), at.y(), Width, Height, ProfileTitled(Caption));
    m_form->setIcon(ProgramIcon());
    m_form->RedirectMinimize = true;
    m_form->onFirstShow = [this] { m_placement.restore(window()); };
    m_form->onCloseRequest = [this] { savePlacement(); };

    const QString caption = FromCp1251(ProfileTitled(Caption));
    make<TPaintedArea>(window(), 0, 0, Width, Height, [caption](QPainter &painter) {
        PaintWindowBackground(painter, Width, Height, caption);
    });
    // The title shows while the window is active.
    auto *title =
        make<TPaintedArea>(window(), TitleLeft, 0, TitleWidth, TitleHeight, [caption](QPainter &painter) {
            PaintTitle(painter, TitleLeft, TitleWidth, caption);
        });
    title->setVisible(false);
    m_form->onActivate = Point<&TWin::doVisible>(title);
    // Writes the placement and closes the window.
    return Point<&THIMainForm::doClose>(m_form);
}

void MainWindow::savePlacement()
{
    // A window closed before it was ever shown (a second instance) keeps the stored placement.
    m_placement.restore(window());
    m_placement.save(window());
}

MainWindow::Helpers MainWindow::buildSubSchemes()
{
    QWidget *parent = window();
    Helpers made;
    made.hintComposer = subScheme<TrayHintComposer>(parent);
    made.menuChecks = subScheme<TrayMenuChecks>(parent);
    made.menuEnabler = subScheme<TrayMenuEnabler>(parent);
    made.iconAnimator = subScheme<TrayIconAnimator>(parent);
    // Its pictures are drawn when it first has something to show.
    made.iconAnimator.element()->mode = 1;
    made.terminatorFlags = subScheme<TerminatorFlags>(parent);
    made.logo = subScheme<LogoWindow>(parent);
    // Built when it is first shown, after the main window.
    made.logo.element()->mode = 1;
    made.guard = subScheme<SingleInstanceGuard>(parent);
    return made;
}

void MainWindow::wireGuard(const Parts &parts, const TEventPoint &close)
{
    // A message from a later start shows this window. When this start is the later one it closes, the
    // logo first: once the main window has closed, nothing fires any more.
    const auto guard = parts.helpers.guard;
    guard.on(SingleInstanceGuard::MessageArrived) = Point<&THIMainForm::doRestore>(m_form);
    guard.on(SingleInstanceGuard::SecondInstance) =
        fanOut({parts.helpers.logo.input(LogoWindow::CloseLogo), close});
}
