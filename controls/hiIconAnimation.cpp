// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiIconAnimation.h"

#include "controls/Arguments.h"
#include "controls/Pictures.h"
#include "controls/TextLines.h"

THIIconAnimation::THIIconAnimation()
{
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { step(); });
}

void THIIconAnimation::setPictures(const std::vector<QIcon> &pictures)
{
    m_timer.stop();
    m_pictures = pictures;
}

void THIIconAnimation::setPictureNames(const QByteArray &names)
{
    std::vector<QIcon> pictures;
    for (const QByteArray &name : SplitLines(names))
        pictures.emplace_back(LoadPicture(name));
    setPictures(pictures);
}

void THIIconAnimation::fireIcon(int index)
{
    TData data;
    SetIcon(data, &m_pictures[index]);
    FireEvent(onIcon, data);
}

void THIIconAnimation::doPlay(TData &, uint16_t)
{
    if (playing() || m_pictures.empty()) return;
    m_frame = 0;
    m_timer.start(Period);
    fireIcon(0);
}

void THIIconAnimation::step()
{
    if (++m_frame < static_cast<int>(m_pictures.size())) {
        fireIcon(m_frame);
        return;
    }
    m_timer.stop();
    FireNone(onEnd);
}

void THIIconAnimation::doStop(TData &, uint16_t)
{
    m_timer.stop();
}

void THIIconAnimation::doSelect(TData &data, uint16_t)
{
    const int index = ReadIndex(data);
    if (index < 0 || index >= static_cast<int>(m_pictures.size())) return;
    m_timer.stop();
    fireIcon(index);
}

void THIIconAnimation::getCount(TData &data, uint16_t)
{
    SetInteger(data, static_cast<int32_t>(m_pictures.size()));
}
