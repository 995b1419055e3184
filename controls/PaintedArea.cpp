// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/PaintedArea.h"

#include <QPainter>

namespace {
// The widget: paints through the element's routine.
class PaintedWidget : public QWidget
{
  public:
    PaintedWidget(QWidget *parent, TPaintedArea::Painter paint) : QWidget(parent), m_paint(std::move(paint))
    {
    }

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_paint(painter);
    }

  private:
    TPaintedArea::Painter m_paint;
};
} // namespace

TPaintedArea::TPaintedArea(QWidget *parent, int left, int top, int width, int height, Painter paint)
    : TWin(new PaintedWidget(parent, std::move(paint)), left, top, width, height)
{
}
