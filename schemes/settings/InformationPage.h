// SPDX-License-Identifier: GPL-3.0-or-later
// The "Information" page of the main window: the tags a dynamic PS or RT text may hold (the rows of the
// tag table, TextTagTable.h), each with what it does; a click on a tag puts it on the clipboard. Where the
// desktop has no tray (whose clicks show them otherwise), two buttons show the information window and the
// thermometer window. The page also opens the help document for the main window, and says so when it
// cannot.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;
class QWidget;
class THIEditMulti;
class TMultiParent;

class InformationPage : public TSchemeContainer
{
    Q_GADGET
  public:
    // ShowPage brings the page to the front; OpenDocument opens the document named by the incoming text
    // (the help button sends "help.pdf" with trailing blanks).
    enum Input : uint16_t { ShowPage = 0, UnusedInput = 1, OpenDocument = 2, InputCount = 3 };
    Q_ENUM(Input)
    // The buttons "Info window" and "Thermometer" were clicked.
    enum Event : uint16_t { ShowInfoWindow = 0, ShowThermometer = 1, EventCount = 2 };
    Q_ENUM(Event)
    // 1 while the desktop has a tray: then the two buttons hide (checked whenever the page comes to front).
    enum DataInput : uint16_t { TrayAvailable = 0, DataInputCount = 1 };
    Q_ENUM(DataInput)

    // Position of the page in the main window's page area.
    static constexpr int Left = 83, Top = 46, Width = 470, Height = 315;

    // Builds the page inside `parentControl` (a QWidget).
    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    InformationPage(TMultiParent *element, QObject *parentControl);

    // The tag list; answers the input that brings the page to the front.
    TEventPoint buildTagList(QWidget *parent);
    // The two window buttons; answers the input that shows or hides them by the tray.
    TEventPoint buildWindowButtons();

    QWidget *m_page = nullptr;
};
