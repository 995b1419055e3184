// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiSaveBatch.h"

#include "shared/SettingsBatch.h"

THISaveBatch::THISaveBatch()
{
    for (QTimer *timer : {&m_delay, &m_longest}) {
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [this] { save(TData()); });
    }
}

void THISaveBatch::doChanged(TData &, uint16_t)
{
    if (!m_delay.isActive()) m_longest.start();
    m_delay.start();
}

void THISaveBatch::doSave(TData &data, uint16_t)
{
    save(data);
}

void THISaveBatch::save(const TData &data)
{
    m_delay.stop();
    m_longest.stop();
    // Fired here, not continued: the batch must still be open while the save runs.
    const SettingsBatch batch;
    FireData(onSave, data);
}
