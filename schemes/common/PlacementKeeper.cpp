// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/common/PlacementKeeper.h"

#include "controls/FormBase.h"

#include <QWidget>

TPlacementKeeper::TPlacementKeeper(TFormBase *form, const QByteArray &property)
    : m_form(form), m_placement(property)
{
    form->onFirstShow = [this] { m_placement.restore(m_form->widget()); };
}

void TPlacementKeeper::doSave(TData &, uint16_t)
{
    QWidget *window = m_form->widget();
    if (!window) return;
    // A window that was never shown keeps the stored place.
    m_placement.restore(window);
    m_placement.save(window);
}

void TPlacementKeeper::doSaveOpen(TData &data, uint16_t index)
{
    QWidget *window = m_form->widget();
    if (window && window->isVisible()) doSave(data, index);
}
