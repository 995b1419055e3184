// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/MainWindow.h"

#include "controls/hiButtonRush.h"
#include "controls/hiImage.h"
#include "controls/hiMainForm.h"
#include "platform/Codepage.h"
#include "platform/SettingsDocument.h"
#include "platform/SystemClose.h"
#include "schemes/common/Artwork.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/windows/LogoWindow.h"
#include "schemes/main/SingleInstanceGuard.h"
#include "schemes/main/TerminatorFlags.h"
#include "schemes/main/TrayHintComposer.h"
#include "schemes/main/TrayIconAnimator.h"
#include "schemes/main/TrayMenuChecks.h"
#include "schemes/main/TrayMenuEnabler.h"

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
    buildWindow();
    buildPages();
    buildSubSchemes();
    buildWindows();
    buildAutosave();
    buildTray();
    m_send = fanOut({SchemeInput(page(SelectDevice), ConnectionPanel::SendToEncoder), sendAnimation()});
    buildMenuActions();
    buildTitleButtons();
    wireLink();
    wireModel();
    wirePageEvents();
    wireStartActions();
    wireWindows();
    buildStartUp();
    buildShutdown();
    buildCommands();
    createSubSchemes();
    // The pages are made after the buttons; the buttons stay in front of the page area's edge.
    for (const PageEntry &entry : m_pages)
        if (entry.button->widget()) entry.button->widget()->raise();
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

void MainWindow::buildWindow()
{
    const QPoint at = centredOnScreen(Width, Height);
    m_form = make<THIMainForm>(nullptr, at.x(), at.y(), Width, Height, Caption);
    m_form->setIcon(ProgramIcon());
    m_form->RedirectMinimize = true;
    m_form->onFirstShow = [this] { m_placement.restore(window()); };
    m_form->onCloseRequest = [this] { savePlacement(); };
    m_close = Point<&THIMainForm::doClose>(m_form);

    const QString caption = FromCp1251(Caption);
    auto *background = make<THIImage>(window(), 0, 0, Width, Height);
    background->setPicture(WindowBackground(Width, Height, caption));
    // The title image shows while the window is active.
    auto *title = make<THIImage>(window(), TitleLeft, 0, TitleWidth, TitleHeight);
    title->setPicture(TitlePicture(TitleLeft, TitleWidth, TitleHeight, caption));
    title->setVisible(false);
    m_form->onActivate = Point<&THIImage::doVisible>(title);
}

void MainWindow::savePlacement()
{
    // A window closed before it was ever shown (a second instance) keeps the stored placement.
    m_placement.restore(window());
    m_placement.save(window());
}

void MainWindow::buildSubSchemes()
{
    QWidget *parent = window();
    m_hintComposer = subScheme(TrayHintComposer::EventCount, 0, parent, &TrayHintComposer::create);
    m_menuChecks = subScheme(TrayMenuChecks::EventCount, 0, parent, &TrayMenuChecks::create);
    m_menuEnabler = subScheme(TrayMenuEnabler::EventCount, 0, parent, &TrayMenuEnabler::create);
    m_iconAnimator = subScheme(TrayIconAnimator::EventCount, 0, parent, &TrayIconAnimator::create);
    m_terminatorFlags = subScheme(TerminatorFlags::EventCount, 0, parent, &TerminatorFlags::create);
    // The tray tip reads the flags when it needs them.
    leaveFree(m_terminatorFlags->onEvent[TerminatorFlags::CrLfChanged], "read as the data output CrLf");
    leaveFree(m_terminatorFlags->onEvent[TerminatorFlags::LfChanged], "read as the data output Lf");
    m_logo = subScheme(0, 0, parent, &LogoWindow::create);
    m_guard = subScheme(SingleInstanceGuard::EventCount, 0, parent, &SingleInstanceGuard::create);
    // A message from a later start shows this window. When this start is the later one it closes, the
    // logo first: once the main window has closed, nothing fires any more.
    m_guard->onEvent[SingleInstanceGuard::MessageArrived] = Point<&THIMainForm::doRestore>(m_form);
    m_guard->onEvent[SingleInstanceGuard::SecondInstance] =
        fanOut({SchemeInput(m_logo, LogoWindow::CloseLogo), m_close});
}
