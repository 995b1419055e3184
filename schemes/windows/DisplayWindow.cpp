// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/windows/DisplayWindow.h"

#include "controls/PaintedArea.h"
#include "controls/XPMenus.h"
#include "controls/hiChildForm.h"
#include "controls/hiDisplayLabel.h"
#include "elements/hiIf_else.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/PlacementKeeper.h"
#include "schemes/windows/DisplayWindowArtwork.h"

#include <QWidget>

namespace {
constexpr int32_t LeftButton = 0;
constexpr int32_t RightButton = 1;

THIIf_else *buttonIs(THIIf_else *test, int32_t button)
{
    test->Operand2 = IntegerData(button);
    return test;
}
} // namespace

DisplayWindow::DisplayWindow(TMultiParent *element, QObject *parentControl, int inputs, int dataOutputs,
                             const Shape &shape)
{
    makeInterface(element, inputs, dataOutputs);
    m_form = make<THIChildForm>(qobject_cast<QWidget *>(parentControl), 0, 0, shape.width, shape.height, "");
    m_form->setName(shape.name);
    // The window keeps its outline as a mask and draws its panel at each paint, not a picture of it.
    m_form->setMaskPicture(DisplayWindowPicture(shape.width, shape.height), DisplayKeyColor);
    make<TPaintedArea>(m_form->widget(), 0, 0, shape.width, shape.height,
                       [width = shape.width, height = shape.height](QPainter &painter) {
                           PaintDisplayWindow(painter, width, height);
                       });
    m_form->Draggable = true;
    m_placement = make<TPlacementKeeper>(m_form, shape.placement);
    m_form->onClose = Point<&TPlacementKeeper::doSave>(m_placement);

    m_menu = make<THIXPMenus>(m_form->widget(), shape.menuItems);
    m_menu->setName(QByteArray(shape.name) + " menu");
    m_rightPress = buttonIs(make<THIIf_else>(), RightButton);
    m_rightPress->onTrue = Point<&THIXPMenus::doPopup>(m_menu);
    m_leftDouble = buttonIs(make<THIIf_else>(), LeftButton);
    // The labels pass the mouse on to the window, so these serve them too. The button number is
    // compared and nothing else: the menu opens at the mouse pointer.
    m_form->onMouseDown = Point<&THIIf_else::doCompare>(m_rightPress);
    m_form->onDblClick = Point<&THIIf_else::doCompare>(m_leftDouble);
}

THIDisplayLabel *DisplayWindow::addLabel(TDisplayText::Style style, int left, int top, int width, int height,
                                         const QByteArray &name, int fontSize, int32_t color)
{
    auto *label = make<THIDisplayLabel>(m_form->widget(), style, left, top, width, height);
    label->setName(name);
    TFontRec font;
    font.name = style == TDisplayText::SevenSegmentStyle ? "Digital-7" : "LCDDot";
    font.size = fontSize;
    font.color = uint32_t(color);
    label->setFont(font);
    m_labels.push_back(label);
    return label;
}

void DisplayWindow::setCloseAction(const TEventPoint &action)
{
    m_leftDouble->onTrue = action;
}

TEventPoint DisplayWindow::savePlaceIfOpen() const
{
    return Point<&TPlacementKeeper::doSaveOpen>(m_placement);
}

void DisplayWindow::wireHandleOutput(uint16_t output)
{
    iface()->dataPoints[output] = Point<&THIChildForm::getHandle>(m_form);
}
