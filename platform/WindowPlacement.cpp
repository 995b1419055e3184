#include "platform/WindowPlacement.h"

#include "platform/Codepage.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsFile.h"

#include <QFileInfo>
#include <QWidget>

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
    window->move(left, top);
    window->resize(width, height);
}

void WindowPlacement::save(QWidget *window) const
{
    if (!valid()) return;
    const SettingsFile file(filePath());
    file.write(m_section, "Left", QByteArray::number(window->x()));
    file.write(m_section, "Top", QByteArray::number(window->y()));
    file.write(m_section, "Width", QByteArray::number(window->width()));
    file.write(m_section, "Height", QByteArray::number(window->height()));
}
