// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a list of pictures one after another, Period milliseconds each, handing each picture on as an
// icon (KindIcon, kept alive by this element). A doPlay while the pictures play lets them play on.
#pragma once

#include "runtime/TEventPoint.h"

#include <QIcon>
#include <QTimer>
#include <vector>

class THIIconAnimation : public TDebug
{
  public:
    THIIconAnimation();

    // Properties.
    int Period = 200;
    void setPictures(const std::vector<QIcon> &pictures);
    // Picture names, one a line (see controls/Pictures.h).
    void setPictureNames(const QByteArray &names);
    const QIcon &picture(int index) const { return m_pictures.at(index); }
    bool playing() const { return m_timer.isActive(); }

    // Inputs: plays the pictures once; stops; stops and hands on the picture at the index.
    void doPlay(TData &data, uint16_t index);
    void doStop(TData &data, uint16_t index);
    void doSelect(TData &data, uint16_t index);

    // Value handler: the number of pictures.
    void getCount(TData &data, uint16_t index);

    // Outputs: each picture as it comes; the end of the play, after the last picture's time.
    TEventPoint onIcon;
    TEventPoint onEnd;

  private:
    void step();
    void fireIcon(int index);

    std::vector<QIcon> m_pictures;
    QTimer m_timer;
    int m_frame = -1;
};
