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

class ConnectionPanel;
class DynamicTextsPage;
class InfoWindow;
class InformationPage;
class LogoWindow;
class NowSendingPanel;
class OtherSettingsPage;
class QWidget;
class RdsSettingsPage;
class SingleInstanceGuard;
class TerminatorFlags;
class THIMainForm;
class ThermometerPlacer;
class ThermometerWindow;
class TrayHintComposer;
class TrayIconAnimator;
class TrayMenuChecks;
class TrayMenuEnabler;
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
    // The caption and the tray tip of the default profile; another profile's add " - " and its name
    // (shared/Profile.h: ProfileTitled).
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
    // The pages: their sub-schemes, their buttons, and for each the point that brings it to the front
    // (its button painted as selected, the others as normal).
    struct Pages
    {
        SubScheme<ConnectionPanel> selectDevice;
        SubScheme<RdsSettingsPage> rdsSettings;
        SubScheme<DynamicTextsPage> dynamicTexts;
        SubScheme<OtherSettingsPage> otherSettings;
        SubScheme<InformationPage> information;
        std::array<ThiButtonRush *, PageCount> button{};
        std::array<TEventPoint, PageCount> select{};
        // The pages' elements and the inputs that bring them to the front, by Page.
        std::array<THIMultiElement *, PageCount> elements() const;
        std::array<TEventPoint, PageCount> showInputs() const;
    };
    // The small sub-schemes around the tray, the title and the start.
    struct Helpers
    {
        SubScheme<TrayHintComposer> hintComposer;
        SubScheme<TrayMenuChecks> menuChecks;
        SubScheme<TrayMenuEnabler> menuEnabler;
        SubScheme<TrayIconAnimator> iconAnimator;
        SubScheme<TerminatorFlags> terminatorFlags;
        SubScheme<LogoWindow> logo;
        SubScheme<SingleInstanceGuard> guard;
    };
    // The now-sending strip and the windows that stay on screen while the main window is hidden.
    struct Windows
    {
        SubScheme<NowSendingPanel> nowSending;
        SubScheme<InfoWindow> info;
        SubScheme<ThermometerWindow> thermometer;
        SubScheme<ThermometerPlacer> placer;
    };
    // Every sub-scheme the window makes; the wiring steps join them. The container owns them all.
    struct Parts
    {
        Pages pages;
        Helpers helpers;
        Windows windows;
    };
    // The batched save: `changed` restarts its delay (a setting has changed), `save` writes at once.
    struct Autosave
    {
        TEventPoint changed;
        TEventPoint save;
        // Marks the settings loaded: saves are held back until then.
        TEventPoint loaded;
    };
    // Hiding the window to the tray (or minimising it where there is no tray), bringing it back, and the
    // tray menu, whose clicks are routed once the pages' points exist.
    struct TrayActions
    {
        TEventPoint hide;
        TEventPoint restore;
        // A text sent: plays the tray pictures while the icon is in the tray.
        TEventPoint textSent;
        THIXPMenus *menu = nullptr;
    };

    // The build steps, in the order the constructor runs them. Each hands over what a later one needs;
    // a hub is made only once every branch it copies exists.
    TEventPoint buildWindow();
    Pages buildPages();
    // A page built when first used: its controls go beneath the connection page.
    void markPlacedControls();
    void placeLatePage();
    Helpers buildSubSchemes();
    Windows buildWindows();
    void wireGuard(const Parts &parts, const TEventPoint &close);
    Autosave buildAutosave(const Parts &parts);
    TrayActions buildTray(const Parts &parts);
    // A text for the encoder, also played by the tray animation.
    TEventPoint buildSendHub(const Parts &parts, const TrayActions &tray);
    void buildMenuActions(const Parts &parts, const TrayActions &tray, const TEventPoint &close);
    void buildTitleButtons(const Parts &parts, const TrayActions &tray, const TEventPoint &close);
    void wireLink(const Parts &parts);
    void wireModel(const Parts &parts);
    void wirePageEvents(const Parts &parts, const TEventPoint &send, const TEventPoint &changed);
    void wireStartActions(const Parts &parts, const TrayActions &tray);
    void wireInfoWindow(const Parts &parts, const TEventPoint &changed);
    // Returns the input that shows a shown RT in the title while the window is hidden.
    TEventPoint buildTaskbarTitle(const Parts &parts);
    void wireNowSending(const Parts &parts, const TEventPoint &rtTitle);
    void wireDynamicTexts(const Parts &parts);
    void wireOtherSettings(const Parts &parts);
    void buildStartUp(const Parts &parts, const Autosave &autosave);
    void buildShutdown(const Parts &parts, const Autosave &autosave);
    // The command socket and what its requests reach (MainWindowCommands.cpp).
    void buildCommands(const Parts &parts, const TrayActions &tray);

    using ValueTests = std::initializer_list<std::pair<TEventPoint, int32_t>>;
    // Passes a value on to `target` when each reader answers its integer.
    TEventPoint whenEach(ValueTests tests, const TEventPoint &target);
    // The save inputs of the pages and windows, in the order the shutdown runs them.
    static std::vector<TEventPoint> saveInputs(const Parts &parts);
    // The tray menu items that act on the pages.
    static std::vector<int32_t> availableMenuItems();
    // The enabled input of the page buttons that the link state (or else the port check) enables.
    static std::vector<TEventPoint> pageButtonEnablers(const Pages &pages, bool byLinkState);
    void savePlacement();

    THIMainForm *m_form = nullptr;
    WindowPlacement m_placement{PlacementKey};
    THITrayIcon *m_tray = nullptr;
};
