// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/RdsSelector.h"

#include "controls/hiImage.h"
#include "controls/hiLabel.h"
#include "elements/hiDoData.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/ArtworkPainting.h"
#include "schemes/rds/RdsParameters.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {
constexpr int MarkerWidth = 14, MarkerHeight = RdsSelector::EntryHeight;

// An arrow pointing at the chosen entry.
QPixmap markerPicture()
{
    QPixmap picture = ArtworkCanvas(MarkerWidth, MarkerHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(2, 4);
    arrow.lineTo(MarkerWidth - 2, MarkerHeight / 2.0);
    arrow.lineTo(2, MarkerHeight - 4);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(0x22, 0x66, 0xcc));
    return picture;
}
} // namespace

RdsSelector::RdsSelector(TMultiParent *element, QObject *parentControl)
{
    using enum RdsParameter::Id;
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    auto *parent = qobject_cast<QWidget *>(parentControl);
    auto *marker = make<THIImage>(parent, Left, RdsParameter::Entries[Pi].top, MarkerWidth, MarkerHeight);
    marker->setName("Selector marker");
    marker->setPicture(markerPicture());
    THILabel *labels[Count];
    for (int i = 0; i < Count; ++i) {
        const RdsParameter::Entry &entry = RdsParameter::Entries[i];
        labels[i] = make<THILabel>(parent, EntryLeft, entry.top, EntryWidth, EntryHeight, entry.caption);
        if (QWidget *w = labels[i]->widget()) w->setCursor(Qt::PointingHandCursor);
        if (*entry.hint) {
            labels[i]->setHint(entry.hint);
            labels[i]->setHintTiming(HintDelay, HintDuration);
        }
        labels[i]->onClick =
            fanOut({withValue(entry.top, Point<&TWin::doTop>(marker)), withValue(i, event(EntryChosen))});
    }
    // Until a model is chosen the entries of the first model show.
    labels[StaticPs]->setVisible(false);
    iface->inputs[ShowScrollingPs] =
        fanOut({Point<&TWin::doVisible>(labels[ScrollingPs]), Point<&TWin::doVisible>(labels[PagedPs])});
    iface->inputs[ShowStaticPs] = Point<&TWin::doVisible>(labels[StaticPs]);
    iface->inputs[ShowAf] = Point<&TWin::doVisible>(labels[Af]);
}

THIEditMulti *RdsSelector::create(TMultiParent *element, QObject *parentControl)
{
    return (new RdsSelector(element, parentControl))->interfaceElement();
}
