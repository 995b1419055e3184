// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiTrayIcon.h"

#include "controls/Arguments.h"
#include "controls/Pictures.h"
#include "shared/Codepage.h"

#include <QApplication>
#include <QPainter>

namespace {
// The icon shown until the container sets one: the program's own icon, or a plain drawn one.
QIcon fallbackIcon()
{
    if (!QApplication::windowIcon().isNull()) return QApplication::windowIcon();
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setBrush(QColor(34, 194, 255));
    painter.setPen(Qt::darkBlue);
    painter.drawEllipse(1, 1, 13, 13);
    return QIcon(picture);
}
} // namespace

THITrayIcon::THITrayIcon(const QByteArray &tip)
{
    QObject::connect(&m_tray, &QSystemTrayIcon::activated, &m_tray,
                     [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    setTip(tip);
}

void THITrayIcon::setTip(const QByteArray &tip)
{
    m_tip = tip.left(TipLength);
    QString shown = FromCp1251(m_tip);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_tray.setToolTip(shown);
}

void THITrayIcon::setIcon(const QIcon &icon)
{
    m_tray.setIcon(icon);
}

void THITrayIcon::setMenu(QMenu *menu)
{
    m_tray.setContextMenu(menu);
}

void THITrayIcon::showIfPossible()
{
    if (!m_added || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    if (m_tray.icon().isNull()) m_tray.setIcon(fallbackIcon());
    m_tray.show();
}

void THITrayIcon::doAdd(TData &, uint16_t)
{
    m_added = true;
    showIfPossible();
}

void THITrayIcon::doRemove(TData &, uint16_t)
{
    m_added = false;
    m_tray.hide();
}

void THITrayIcon::doTip(TData &data, uint16_t)
{
    setTip(ReadString(data, NoPoint));
}

void THITrayIcon::doIcon(TData &data, uint16_t)
{
    const QIcon icon = IconFromData(data);
    if (!icon.isNull()) setIcon(icon);
}

void THITrayIcon::getAvailable(TData &data, uint16_t)
{
    SetInteger(data, QSystemTrayIcon::isSystemTrayAvailable() ? 1 : 0);
}

void THITrayIcon::getAdded(TData &data, uint16_t)
{
    SetInteger(data, m_added ? 1 : 0);
}

void THITrayIcon::activated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        FireNone(onLeftClick);
        break;
    case QSystemTrayIcon::Context:
        FireNone(onRightClick);
        break;
    case QSystemTrayIcon::MiddleClick:
        FireNone(onMiddleClick);
        break;
    case QSystemTrayIcon::DoubleClick:
        FireNone(onDblClick);
        break;
    default:
        break;
    }
}
