// SPDX-License-Identifier: GPL-3.0-or-later
// What the information window and the thermometer window share: a frameless window shaped by its
// picture (the key colour cut away), dragged with the left button, with a pop-up menu on the right
// button, a left double click that acts as the window's "Close", display labels, and its place in a
// section of "rds.ini" (restored when first shown, written when it closes and by the window's save input
// while it is open).
#pragma once

#include "controls/DisplayText.h"
#include "schemes/common/SchemeContainer.h"

#include <vector>

class QObject;
class THIChildForm;
class THIDisplayLabel;
class THIEditMulti;
class THIIf_else;
class THIXPMenus;
class TMultiParent;
class TPlacementKeeper;

class DisplayWindow : public TSchemeContainer
{
  public:
    // Text colours of the labels.
    static constexpr int32_t LightBlue = 16756224;
    static constexpr int32_t Grey = 7303023;
    // Amber (red 255, green 200, blue 0 as the colour record holds it): a warning that reads well on the
    // navy face.
    static constexpr int32_t Amber = 0x00C8FF;

    struct Shape
    {
        int width, height;
        const char *name;      // the window's name (its caption is empty)
        const char *placement; // "rds.ini\<section>"
        const char *menuItems; // THIXPMenus lines
    };

  protected:
    DisplayWindow(TMultiParent *element, QObject *parentControl, int inputs, int dataOutputs,
                  const Shape &shape);

    // A label on the window, in the given style, font size and colour; the mouse acts on it as on the
    // window's surface.
    THIDisplayLabel *addLabel(TDisplayText::Style style, int left, int top, int width, int height,
                              const QByteArray &name, int fontSize, int32_t color);
    // What a left double click does (the window's "Close" action).
    void setCloseAction(const TEventPoint &action);
    // Writes the window's place when it is open (for the window's save input).
    TEventPoint savePlaceIfOpen() const;
    // The data output answers the window's handle.
    void wireHandleOutput(uint16_t output);

    THIChildForm *m_form = nullptr;
    THIXPMenus *m_menu = nullptr;
    std::vector<THIDisplayLabel *> m_labels;

  private:
    TPlacementKeeper *m_placement = nullptr;
    THIIf_else *m_rightPress = nullptr;
    THIIf_else *m_leftDouble = nullptr;
};
