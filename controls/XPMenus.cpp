// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/XPMenus.h"

#include "controls/Arguments.h"
#include "controls/TextLines.h"
#include "shared/Codepage.h"

#include <QAction>
#include <QCursor>
#include <algorithm>

namespace {

struct Line
{
    int level;
    QByteArray text;
};

std::vector<Line> parseLines(const QByteArray &lines)
{
    std::vector<Line> out;
    for (const QByteArray &line : SplitLines(lines)) {
        int level = 0;
        while (level < line.size() && line.at(level) == '\t')
            ++level;
        out.push_back({level, line.mid(level)});
    }
    return out;
}
} // namespace

THIXPMenus::THIXPMenus(QWidget *parent, const QByteArray &items) : m_menu(new QMenu(parent))
{
    setItems(items);
}

void THIXPMenus::setName(const QByteArray &name)
{
    if (m_menu) m_menu->setObjectName(FromCp1251(name));
}

QAction *THIXPMenus::item(int index) const
{
    // The actions go with the menu when Qt deletes it.
    return m_menu && index >= 0 && index < count() ? m_items[index] : nullptr;
}

void THIXPMenus::setItems(const QByteArray &text)
{
    if (!m_menu) return;
    m_menu->clear();
    m_items.clear();
    const std::vector<Line> lines = parseLines(text);
    std::vector<QMenu *> path{m_menu.get()};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int level = std::min<int>(lines[i].level, static_cast<int>(path.size()) - 1);
        path.resize(level + 1);
        const bool header = i + 1 < lines.size() && lines[i + 1].level > level;
        addItem(path.back(), lines[i].text, header, path);
    }
}

void THIXPMenus::addItem(QMenu *menu, const QByteArray &text, bool header, std::vector<QMenu *> &path)
{
    if (text == "-") {
        m_items.push_back(menu->addSeparator());
        return;
    }
    if (header) {
        QMenu *sub = menu->addMenu(FromCp1251(text));
        m_items.push_back(sub->menuAction());
        path.push_back(sub);
        return;
    }
    QAction *action = menu->addAction(FromCp1251(text));
    const int number = count();
    m_items.push_back(action);
    QObject::connect(action, &QAction::triggered, m_menu.get(), [this, action, number](bool checked) {
        if (action->isCheckable()) action->setChecked(!checked);
        FireInteger(onClick, number);
    });
}

void THIXPMenus::doPopup(TData &data, uint16_t)
{
    QPoint at = QCursor::pos();
    if (!IsNone(data) && data.nextValue) {
        const int left = ReadInteger(data, NoPoint);
        at = QPoint(left, ReadInteger(data, NoPoint));
    }
    if (m_menu) m_menu->popup(at);
}

void THIXPMenus::doCheck(TData &data, uint16_t)
{
    QAction *action = item(ReadIndex(data));
    const bool on = ReadInteger(data, NoPoint) != 0;
    if (!action || action->isSeparator()) return;
    action->setCheckable(true);
    action->setChecked(on);
}

void THIXPMenus::doEnable(TData &data, uint16_t)
{
    QAction *action = item(ReadIndex(data));
    const bool on = ReadInteger(data, NoPoint) != 0;
    if (action) action->setEnabled(on);
}
