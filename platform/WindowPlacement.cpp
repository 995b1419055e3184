// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowPlacement.h"

#include "shared/Codepage.h"
#include "shared/ProgramFolder.h"
#include "shared/SettingsBatch.h"
#include "shared/SettingsFile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

bool showsEnough(const QRect &place, const QRect &screen)
{
    const QRect shown = place & screen;
    return shown.width() >= std::min(place.width(), ReachableSide) &&
           shown.height() >= std::min(place.height(), ReachableSide);
}

// The gap between two rectangles along one axis, 0 when they overlap on it.
int gap(int firstStart, int firstEnd, int secondStart, int secondEnd)
{
    return std::max({0, secondStart - firstEnd, firstStart - secondEnd});
}

qint64 squaredDistance(const QRect &place, const QRect &screen)
{
    const qint64 dx = gap(place.left(), place.right(), screen.left(), screen.right());
    const qint64 dy = gap(place.top(), place.bottom(), screen.top(), screen.bottom());
    return dx * dx + dy * dy;
}

// The start that puts `length` inside [start, start + room) as far as it fits, nearest to `from`.
int clampInto(int from, int length, int start, int room)
{
    return std::max(start, std::min(from, start + room - length));
}

QList<QRect> availableScreens()
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    return screens;
}

} // namespace

QRect ReachablePlace(const QRect &place, const QList<QRect> &screens)
{
    const QRect *nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        if (showsEnough(place, screen)) return place;
        const qint64 distance = squaredDistance(place, screen);
        if (distance < best) {
            best = distance;
            nearest = &screen;
        }
    }
    if (!nearest) return place;
    return QRect(QPoint(clampInto(place.x(), place.width(), nearest->x(), nearest->width()),
                        clampInto(place.y(), place.height(), nearest->y(), nearest->height())),
                 place.size());
}

WindowPlacement::WindowPlacement(const QByteArray &property)
{
    const qsizetype mark = property.toLower().indexOf(".ini\\");
    if (mark < 0) return;
    const QString file = FromCp1251(property.first(mark + 4)).replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_fileName = QFileInfo(file).fileName();
    m_section = property.sliced(mark + 5);
}

QString WindowPlacement::filePath() const
{
    return ProgramFolder() + QLatin1Char('/') + m_fileName;
}

void WindowPlacement::restore(QWidget *window)
{
    if (m_restored || !valid()) return;
    m_restored = true;
    const SettingsFile file(filePath());
    const int left = file.readInteger(m_section, "Left", window->x());
    const int top = file.readInteger(m_section, "Top", window->y());
    const int width = file.readInteger(m_section, "Width", window->width());
    const int height = file.readInteger(m_section, "Height", window->height());
    window->resize(width, height);
    window->move(
        ReachablePlace(QRect(left, top, window->width(), window->height()), availableScreens()).topLeft());
}

void WindowPlacement::save(QWidget *window) const
{
    if (!valid()) return;
    // The four keys are one write of the file.
    const SettingsBatch batch;
    const SettingsFile file(filePath());
    file.write(m_section, "Left", QByteArray::number(window->x()));
    file.write(m_section, "Top", QByteArray::number(window->y()));
    file.write(m_section, "Width", QByteArray::number(window->width()));
    file.write(m_section, "Height", QByteArray::number(window->height()));
}
