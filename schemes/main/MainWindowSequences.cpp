// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up sequence (the window's creation) and the shutdown sequence (its closing).
#include "controls/hiButtonRush.h"
#include "controls/hiMainForm.h"
#include "elements/hiIf_else.h"
#include "elements/hiSaveBatch.h"
#include "elements/hiStrCat.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/windows/InfoWindow.h"
#include "schemes/windows/LogoWindow.h"
#include "schemes/main/MainWindow.h"
#include "schemes/settings/OtherSettingsPage.h"
#include "schemes/rds/RdsSettingsPage.h"
#include "schemes/main/SingleInstanceGuard.h"
#include "schemes/windows/ThermometerWindow.h"
#include "schemes/main/TrayMenuEnabler.h"

#include <QWidget>

void MainWindow::buildStartUp()
{
    THIMultiElement *panel = page(SelectDevice);
    // The logo shows unless the option "Not to show a logo" is set (an absent answer counts as 0).
    auto *logoWanted = make<THIIf_else>();
    logoWanted->dtOperand1 = SchemeData(page(OtherSettings), OtherSettingsPage::NoLogo);
    logoWanted->Operand1 = IntegerData(0);
    logoWanted->Operand2 = IntegerData(0);
    logoWanted->onTrue = SchemeInput(m_logo, LogoWindow::ShowLogo);

    m_form->onCreate = fanOut({
        // The connection page in front (the pages made after it lie on top of it).
        m_pages[SelectDevice].select,
        // The port scan, the remembered port and device and the port check come before the other pages.
        SchemeInput(panel, ConnectionPanel::ScanPorts),
        SchemeInput(panel, ConnectionPanel::LoadSelection),
        SchemeInput(panel, ConnectionPanel::CheckPorts),
        SchemeInput(page(RdsSettings), RdsSettingsPage::Load),
        SchemeInput(page(OtherSettings), OtherSettingsPage::Load),
        SchemeInput(page(DynamicTexts), DynamicTextsPage::LoadSettings),
        SchemeInput(m_info, InfoWindow::Start),
        SchemeInput(m_thermometer, ThermometerWindow::Start),
        // The keyboard layout stays as the user has it: a program does not switch the desktop's layout
        // on Linux.
        SchemeInput(m_menuEnabler, TrayMenuEnabler::StartUp),
        Point<&THIMainForm::doFlash>(m_form),
        // A second instance closes here (its hooks are then off, so the logo does not show).
        SchemeInput(m_guard, SingleInstanceGuard::Check),
        Point<&THIIf_else::doCompare>(logoWanted),
    });
}

void MainWindow::buildShutdown()
{
    THIMultiElement *panel = page(SelectDevice);
    // "RM" and the model's line end: the encoder reloads its stored data. A closed link drops it.
    auto *reload = make<THIStrCat>();
    reload->Str1 = "RM";
    reload->dtStr2 = SchemeData(panel, ConnectionPanel::LineTerminator);
    reload->onConcatenated = m_send;

    // The saves of every page are one batch: rds.ini is written once.
    m_form->onClose = fanOut({Point<&THIStrCat::doConcat>(reload), Point<&THISaveBatch::doSave>(m_autosave)});
}

std::vector<TEventPoint> MainWindow::saveInputs() const
{
    return {SchemeInput(page(SelectDevice), ConnectionPanel::SaveSelection),
            SchemeInput(page(RdsSettings), RdsSettingsPage::Save),
            SchemeInput(page(DynamicTexts), DynamicTextsPage::SaveSettings),
            SchemeInput(page(OtherSettings), OtherSettingsPage::Save),
            SchemeInput(m_info, InfoWindow::Save),
            SchemeInput(m_thermometer, ThermometerWindow::Save)};
}

void MainWindow::buildAutosave()
{
    // Each change restarts the delay; when it runs out, or the longest wait after the first unsaved change
    // has passed, every page writes its settings and rds.ini is written once. A burst of changes is one
    // write, and a power cut loses at most the last few seconds.
    m_autosave = make<THISaveBatch>();
    m_autosave->setDelay(AutosaveDelayMs);
    m_autosave->setLongestWait(AutosaveLongestWaitMs);
    m_autosave->onSave = fanOut(saveInputs());
    m_changed = Point<&THISaveBatch::doChanged>(m_autosave);
    page(SelectDevice)->onEvent[ConnectionPanel::SelectionChanged] = m_changed;
    page(RdsSettings)->onEvent[RdsSettingsPage::SettingsChanged] = m_changed;
    page(DynamicTexts)->onEvent[DynamicTextsPage::SettingsChanged] = m_changed;
    page(OtherSettings)->onEvent[OtherSettingsPage::SettingsChanged] = m_changed;
    m_thermometer->onEvent[ThermometerWindow::SettingsChanged] = m_changed;
}
