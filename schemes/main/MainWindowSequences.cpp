// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up sequence (the window's creation) and the shutdown sequence (its closing).
#include "controls/hiButtonRush.h"
#include "controls/hiMainForm.h"
#include "elements/hiIf_else.h"
#include "elements/hiMemory.h"
#include "elements/hiSaveBatch.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/main/MainWindow.h"
#include "schemes/main/SingleInstanceGuard.h"
#include "schemes/main/TrayMenuEnabler.h"
#include "schemes/rds/RdsSettingsPage.h"
#include "schemes/settings/OtherSettingsPage.h"
#include "schemes/windows/InfoWindow.h"
#include "schemes/windows/LogoWindow.h"
#include "schemes/windows/ThermometerWindow.h"

#include <QWidget>

void MainWindow::buildStartUp(const Parts &parts, const Autosave &autosave)
{
    const Pages &pages = parts.pages;
    const auto panel = pages.selectDevice;
    // The logo shows unless the option "Not to show a logo" is set (an absent answer counts as 0).
    auto *logoWanted = make<THIIf_else>();
    logoWanted->dtOperand1 = pages.otherSettings.data(OtherSettingsPage::NoLogo);
    logoWanted->Operand1 = IntegerData(0);
    logoWanted->Operand2 = IntegerData(0);
    logoWanted->onTrue = parts.helpers.logo.input(LogoWindow::ShowLogo);

    // Every page's settings: the remembered port and device (the device's model reaches the other pages)
    // and the port check first. The pages are built as they load.
    const TEventPoint load = fanOut({
        panel.input(ConnectionPanel::LoadSelection),
        panel.input(ConnectionPanel::CheckPorts),
        pages.rdsSettings.input(RdsSettingsPage::Load),
        pages.otherSettings.input(OtherSettingsPage::Load),
        pages.dynamicTexts.input(DynamicTextsPage::LoadSettings),
        parts.windows.info.input(InfoWindow::Start),
        parts.windows.thermometer.input(ThermometerWindow::Start),
        // The keyboard layout stays as the user has it: a program does not switch the desktop's layout
        // on Linux.
        parts.helpers.menuEnabler.input(TrayMenuEnabler::StartUp),
        autosave.loaded,
    });
    // Before the window shows: what its first picture needs, and the single-instance check. A second
    // instance loads what it finds (its shutdown saves then write the file back as it was) and closes
    // before it has shown; its hooks are then off, so nothing more happens.
    TEventPoint &second = parts.helpers.guard.on(SingleInstanceGuard::SecondInstance);
    second = fanOut({load, second});
    m_form->onCreate = fanOut({
        // The connection page in front (the pages made after it lie beneath it).
        pages.select[SelectDevice],
        panel.input(ConnectionPanel::ScanPorts),
        parts.helpers.guard.input(SingleInstanceGuard::Check),
    });
    // Once a first instance has shown: the settings, the taskbar flash and the logo.
    m_form->onStartIdle =
        fanOut({load, Point<&THIMainForm::doFlash>(m_form), Point<&THIIf_else::doCompare>(logoWanted)});
}

void MainWindow::buildShutdown(const Parts &parts, const Autosave &autosave)
{
    const auto panel = parts.pages.selectDevice;
    // "RM" and the model's line end: the encoder reloads its stored data. A closed link drops it.
    const TEventPoint reload = withValue(StringData("RM"), panel.input(ConnectionPanel::SendLine));

    // The saves of every page are one batch: rds.ini is written once.
    m_form->onClose = fanOut({reload, autosave.save});
}

std::vector<TEventPoint> MainWindow::saveInputs(const Parts &parts)
{
    const Pages &pages = parts.pages;
    return {pages.selectDevice.input(ConnectionPanel::SaveSelection),
            pages.rdsSettings.input(RdsSettingsPage::Save),
            pages.dynamicTexts.input(DynamicTextsPage::SaveSettings),
            pages.otherSettings.input(OtherSettingsPage::Save),
            parts.windows.info.input(InfoWindow::Save),
            parts.windows.thermometer.input(ThermometerWindow::Save)};
}

MainWindow::Autosave MainWindow::buildAutosave(const Parts &parts)
{
    // Each change restarts the delay; when it runs out, or the longest wait after the first unsaved change
    // has passed, every page writes its settings and rds.ini is written once. A burst of changes is one
    // write, and a power cut loses at most the last few seconds.
    auto *batch = make<THISaveBatch>();
    batch->setDelay(AutosaveDelayMs);
    batch->setLongestWait(AutosaveLongestWaitMs);
    // Nothing is written before the pages have loaded: a page saved unloaded would write its defaults
    // over the stored settings (a second instance closes before it loads).
    auto *loaded = make<THIMemory>();
    loaded->setInitial(IntegerData(0));
    batch->onSave = ifReadsOne(Point<&THIMemory::getCurrent>(loaded), fanOut(saveInputs(parts)));
    const Autosave autosave{Point<&THISaveBatch::doChanged>(batch), Point<&THISaveBatch::doSave>(batch),
                            withValue(1, Point<&THIMemory::doSetValue>(loaded))};
    const Pages &pages = parts.pages;
    pages.selectDevice.on(ConnectionPanel::SelectionChanged) = autosave.changed;
    pages.rdsSettings.on(RdsSettingsPage::SettingsChanged) = autosave.changed;
    pages.dynamicTexts.on(DynamicTextsPage::SettingsChanged) = autosave.changed;
    pages.otherSettings.on(OtherSettingsPage::SettingsChanged) = autosave.changed;
    parts.windows.thermometer.on(ThermometerWindow::SettingsChanged) = autosave.changed;
    return autosave;
}
