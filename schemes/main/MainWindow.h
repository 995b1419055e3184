// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level container: the main window with its page buttons and title-bar buttons, the pages, the
// tray icon and its menu, the logo window and the small sub-schemes around them. It runs the start-up
// sequence when the window is created and the shutdown sequence when it closes.
#pragma once

#include "platform/WindowPlacement.h"
#include "schemes/common/SchemeContainer.h"

#include <array>
#include <initializer_list>
#include <utility>

class QWidget;
class THIMainForm;
class THISaveBatch;
class THITrayIcon;
class THIXPMenus;
class ThiButtonRush;

class MainWindow : public TSchemeContainer
{
  public:
    // The pages, in the order of their buttons.
    enum Page : int { SelectDevice, RdsSettings, DynamicTexts, OtherSettings, Information, PageCount };

    static constexpr int Width = 565;
    static constexpr int Height = 464;
    static constexpr const char *Caption = "\"Quiven\" Encoder";
    static constexpr const char *PlacementKey = "rds.ini\\General window";
    static constexpr const char *TrayTip = "Quiven Encoder";
    static constexpr const char *HelpDocument = "help.pdf";
    // The delay after the last change of a page setting before the settings are written.
    static constexpr int AutosaveDelayMs = 2000;
    // The longest a change waits for the save while further changes keep restarting the delay.
    static constexpr int AutosaveLongestWaitMs = 10000;

    MainWindow();
    ~MainWindow() override;

    QWidget *window() const;
    // The system's close command (SIGTERM, SIGINT, SIGHUP): closes the window, which runs the shutdown
    // sequence, without writing the window placement.
    void closeBySystem();
    // The tray icon's tip, kept also while the icon is not in the tray.
    QByteArray trayTip() const;

  private:
    struct PageEntry
    {
        THIMultiElement *scheme = nullptr;
        ThiButtonRush *button = nullptr;
        // Paints the page's button as selected and the others as normal, then brings the page to front.
        TEventPoint select;
    };

    void buildWindow();
    void buildPages();
    void buildTitleButtons();
    void buildTray();
    TEventPoint sendAnimation();
    void buildMenuActions();
    void buildSubSchemes();
    void buildWindows();
    void wireWindows();
    void wireInfoWindow();
    void wireNowSending();
    void wireDynamicTexts();
    void wireOtherSettings();
    void buildAutosave();
    void buildTaskbarTitle();
    // The command socket and what its requests reach (MainWindowCommands.cpp).
    void buildCommands();
    using ValueTests = std::initializer_list<std::pair<TEventPoint, int32_t>>;
    // Passes a value on to `target` when each reader answers its integer.
    TEventPoint whenEach(ValueTests tests, const TEventPoint &target);
    // The save inputs of the pages and windows, in the order the shutdown runs them.
    std::vector<TEventPoint> saveInputs() const;
    void wireLink();
    void wireModel();
    void wirePageEvents();
    void wireStartActions();
    void buildStartUp();
    void buildShutdown();
    // The tray menu items that act on the pages.
    std::vector<int32_t> availableMenuItems() const;
    // The enabled input of the page buttons that the link state (or else the port check) enables.
    std::vector<TEventPoint> pageButtonEnablers(bool byLinkState) const;
    void savePlacement();

    THIMultiElement *page(Page which) const { return m_pages[which].scheme; }

    THIMainForm *m_form = nullptr;
    WindowPlacement m_placement{PlacementKey};
    std::array<PageEntry, PageCount> m_pages{};
    THITrayIcon *m_tray = nullptr;
    THIXPMenus *m_menu = nullptr;
    THIMultiElement *m_hintComposer = nullptr;
    THIMultiElement *m_menuChecks = nullptr;
    THIMultiElement *m_menuEnabler = nullptr;
    THIMultiElement *m_iconAnimator = nullptr;
    THIMultiElement *m_terminatorFlags = nullptr;
    THIMultiElement *m_logo = nullptr;
    THIMultiElement *m_guard = nullptr;
    THIMultiElement *m_nowSending = nullptr;
    THIMultiElement *m_info = nullptr;
    THIMultiElement *m_thermometer = nullptr;
    THIMultiElement *m_placer = nullptr;
    THISaveBatch *m_autosave = nullptr;
    // Restarts the autosave delay: a page setting has changed.
    TEventPoint m_changed;
    // A text for the encoder (also played by the tray animation).
    TEventPoint m_send;
    // Hides the window to the tray, or minimises it where there is no tray.
    TEventPoint m_hide;
    // Brings the window back from the tray.
    TEventPoint m_restore;
    // Writes the placement and closes the window.
    TEventPoint m_close;
};
