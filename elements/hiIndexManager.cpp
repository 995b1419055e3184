// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiIndexManager.h"

#include "runtime/TData.h"

#include <QList>
#include <algorithm>

void THIIndexManager::setList(const QByteArray &text)
{
    m_numbers.clear();
    if (text.isEmpty()) return;
    QList<QByteArray> lines = text.split('\n');
    if (text.endsWith('\n')) lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r')) line.chop(1);
        m_numbers.push_back(StrToInt(line));
    }
}

int32_t THIIndexManager::numberAt(int32_t position) const
{
    if (position < 0 || position >= int32_t(m_numbers.size())) return -1;
    return m_numbers[position];
}

void THIIndexManager::addObject(TDebug *object)
{
    m_objects.push_back(object);
}

void THIIndexManager::removeObject(TDebug *object)
{
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
}
