// What the connection panel reports, and what the pages send, to whom.
#include "elements/hiIndexToChanel.h"
#include "elements/hiRegistry.h"
#include "platform/ProgramFolder.h"
#include "schemes/ConnectionPanel.h"
#include "schemes/MainWindow.h"
#include "schemes/PagePoints.h"
#include "schemes/RdsSettingsPage.h"
#include "schemes/TerminatorFlags.h"
#include "schemes/TrayHintComposer.h"
#include "schemes/TrayIconAnimator.h"
#include "schemes/TrayMenuChecks.h"
#include "schemes/TrayMenuEnabler.h"

#include <QFile>
#include <QWidget>

namespace {
constexpr const char *RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char *RunValueName = "Quiven";
} // namespace

// The page button enablers get true on link state changes and false on ControlsEnabled;
// DynamicTexts also gets the link state.
void MainWindow::wireLink()
{
    THIMultiElement *panel = page(SelectDevice);
    std::vector<TEventPoint> linkState = pageButtonEnablers(true);
    linkState.push_back(SchemeInput(page(DynamicTexts), DynamicTextsPoints::LinkState));
    panel->onEvent[ConnectionPanel::LinkStateChanged] = fanOut(linkState);
    panel->onEvent[ConnectionPanel::ControlsEnabled] = fanOut(pageButtonEnablers(false));
    panel->onEvent[ConnectionPanel::PortsAvailable] =
        SchemeInput(page(OtherSettings), OtherSettingsPoints::PortsAvailable);
    // A connect start goes to both the tray icon animator and the tray menu enabler.
    panel->onEvent[ConnectionPanel::ConnectStarted] =
        fanOut({SchemeInput(m_iconAnimator, TrayIconAnimator::ConnectStarted),
                SchemeInput(m_menuEnabler, TrayMenuEnabler::ConnectStarted)});
    // DynamicTexts is told as well, so it can react before the link closes.
    panel->onEvent[ConnectionPanel::DisconnectStarted] =
        fanOut({SchemeInput(m_iconAnimator, TrayIconAnimator::DisconnectStarted),
                SchemeInput(m_menuEnabler, TrayMenuEnabler::DisconnectStarted),
                SchemeInput(page(DynamicTexts), DynamicTextsPoints::LinkClosing)});
    panel->onEvent[ConnectionPanel::ConnectedFlagChanged] =
        SchemeInput(page(RdsSettings), RdsSettingsPage::LinkStateChanged);
    panel->onEvent[ConnectionPanel::FirstSensorText] =
        SchemeInput(page(OtherSettings), OtherSettingsPoints::FirstSensor);
    panel->onEvent[ConnectionPanel::SecondSensorText] =
        SchemeInput(page(OtherSettings), OtherSettingsPoints::SecondSensor);
}

void MainWindow::wireModel()
{
    using Rds = RdsSettingsPage;
    using Panel = ConnectionPanel;
    THIMultiElement *panel = page(SelectDevice);
    THIMultiElement *rds = page(RdsSettings);
    // Model outputs 12 and 13 are not used.
    const std::pair<uint16_t, uint16_t> toRdsSettings[] = {
        {Panel::ModelTenPages, Rds::ShowPagesSevenToTen},
        {Panel::ModelScrollingPs, Rds::ShowScrollingPs},
        {Panel::ModelStaticPs, Rds::ShowStaticPs},
        {Panel::ModelBinaryClockTime, Rds::ClockTimeVariant},
        {Panel::ModelShortScrollingText, Rds::ShortScrollingText},
        {Panel::ModelAf, Rds::ShowAf}};
    for (const auto &[output, input] : toRdsSettings)
        panel->onEvent[output] = SchemeInput(rds, input);
    // The device index goes to three receivers: the RDS settings page, the dynamic texts page and
    // the terminator flags.
    panel->onEvent[Panel::ModelDeviceIndex] = fanOut(
        {SchemeInput(rds, Rds::DeviceIndex), SchemeInput(page(DynamicTexts), DynamicTextsPoints::DeviceIndex),
         SchemeInput(m_terminatorFlags, TerminatorFlags::DeviceIndex)});
    // These are pulled by the RDS page when it needs them, so they always reflect the panel's
    // current link state and line end.
    rds->dtData[Rds::LinkConnected] = SchemeData(panel, Panel::LinkConnected);
    rds->dtData[Rds::LineTerminator] = SchemeData(panel, Panel::LineTerminator);
}

void MainWindow::wirePageEvents()
{
    THIMultiElement *rds = page(RdsSettings);
    THIMultiElement *texts = page(DynamicTexts);
    rds->onEvent[RdsSettingsPage::Command] = m_send;
    rds->onEvent[RdsSettingsPage::TpState] = SchemeInput(m_menuChecks, TrayMenuChecks::TpState);
    rds->onEvent[RdsSettingsPage::TaState] = SchemeInput(m_menuChecks, TrayMenuChecks::TaState);
    // Each PS and RT command is both sent and passed to the tray hint composer.
    texts->onEvent[DynamicTextsPoints::PsCommand] =
        fanOut({m_send, SchemeInput(m_hintComposer, TrayHintComposer::PsCommand)});
    texts->onEvent[DynamicTextsPoints::RtCommand] =
        fanOut({m_send, SchemeInput(m_hintComposer, TrayHintComposer::RtCommand)});
    texts->onEvent[DynamicTextsPoints::DynamicPsState] =
        SchemeInput(m_menuChecks, TrayMenuChecks::DynamicPsState);
    texts->onEvent[DynamicTextsPoints::DynamicRtState] =
        SchemeInput(m_menuChecks, TrayMenuChecks::DynamicRtState);
}

void MainWindow::wireStartActions()
{
    using namespace OtherSettingsPoints;
    THIMultiElement *panel = page(SelectDevice);
    THIMultiElement *other = page(OtherSettings);
    // Index 0 connects, 1 and 2 start dynamic PS and RT, and 3 hides the window, in the order of
    // the onEvent list.
    auto *action = make<THIIndexToChanel>(4);
    action->onEvent = {SchemeInput(panel, ConnectionPanel::ConnectLink),
                       SchemeInput(page(DynamicTexts), DynamicTextsPoints::StartDynamicPs),
                       SchemeInput(page(DynamicTexts), DynamicTextsPoints::StartDynamicRt), m_hide};
    other->onEvent[StartAction] = Point<&THIIndexToChanel::doRoute>(action);
    other->onEvent[SensorSwap] = SchemeInput(panel, ConnectionPanel::SetSensorSwap);
    other->onEvent[TemperatureUnit] = SchemeInput(panel, ConnectionPanel::SelectTemperatureUnit);
    other->onEvent[SensorPolling] = SchemeInput(panel, ConnectionPanel::SetSensorPolling);

    // Starting with the desktop session: 1 writes the run value with this program's path, 0 deletes it.
    auto *run = make<THIRegistry>();
    run->Key = RunKey;
    run->ValueName = RunValueName;
    // The run value holds this program's executable path, encoded as file-name bytes.
    run->Value = QFile::encodeName(ExecutablePath()); // the file system's bytes, not the code page's
    auto *autostart = make<THIIndexToChanel>(2);
    // Index 0 deletes the run value and index 1 writes it, so the Autostart values 0 and 1 turn
    // starting with the session off and on.
    autostart->onEvent = {Point<&THIRegistry::doDeleteValue>(run), Point<&THIRegistry::doWriteValue>(run)};
    other->onEvent[Autostart] = Point<&THIIndexToChanel::doRoute>(autostart);
}
