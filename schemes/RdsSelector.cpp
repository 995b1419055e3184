// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/RdsSelector.h"

#include "controls/hiImage.h"
#include "controls/hiLabel.h"
#include "elements/hiDoData.h"
#include "runtime/hiEditMulti.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {
struct EntryText
{
    const char *caption;
    const char *hint; // empty: none
    int top;
};
constexpr EntryText Entries[RdsSelector::EntryCount] = {{"PI", "Program Identification", 13},
                                                        {"Scrolling PS", "Scrolling Program Service", 36},
                                                        {"Page PS", "Page Program Service", 59},
                                                        {"RT", "Radio Text", 82},
                                                        {"PTY", "Program Type", 105},
                                                        {"DI", "Decoder Identification", 128},
                                                        {"TP,TA,M/S", "", 151},
                                                        {"PS", "Program Service", 36},
                                                        {"AF", "Alternative Frequencies", 174}};
constexpr int MarkerWidth = 14, MarkerHeight = RdsSelector::EntryHeight;

// An arrow pointing at the chosen entry.
QPixmap markerPicture()
{
    QPixmap picture(MarkerWidth, MarkerHeight);
    picture.fill(Qt::transparent);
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
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    auto *parent = qobject_cast<QWidget *>(parentControl);
    auto *marker = make<THIImage>(parent, Left, Entries[Pi].top, MarkerWidth, MarkerHeight);
    marker->setName("Selector marker");
    marker->setPicture(markerPicture());
    THILabel *labels[EntryCount];
    for (int i = 0; i < EntryCount; ++i) {
        const EntryText &entry = Entries[i];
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
