// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiComboBox.h"

#include "controls/Arguments.h"
#include "controls/TextLines.h"
#include "shared/Codepage.h"

#include <QComboBox>
#include <QSignalBlocker>

THIComboBox::THIComboBox(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption)
    : TWin(new QComboBox(parent), left, top, width, height)
{
    QComboBox *box = combo();
    box->setEditable(false);
    QObject::connect(box, &QComboBox::activated, box, [this](int index) {
        FireInteger(onChange, index);
        FireInteger(onSelect, index);
    });
    setCaption(caption);
}

QComboBox *THIComboBox::combo() const
{
    return static_cast<QComboBox *>(widget());
}

void THIComboBox::setItems(const QByteArray &lines)
{
    QComboBox *box = combo();
    if (!box) return;
    // One insertion for the whole list: a list of a few hundred entries added one by one costs
    // milliseconds at start.
    QStringList texts;
    for (const QByteArray &line : SplitLines(lines))
        texts.append(FromCp1251(line));
    const QSignalBlocker blocker(box);
    const int selected = box->currentIndex();
    box->addItems(texts);
    box->setCurrentIndex(selected);
}

void THIComboBox::shareItems(const THIComboBox &owner)
{
    QComboBox *box = combo();
    if (!box || !owner.combo()) return;
    const QSignalBlocker blocker(box);
    const int selected = box->currentIndex();
    box->setModel(owner.combo()->model());
    box->setCurrentIndex(selected);
}

void THIComboBox::addItem(const QByteArray &text)
{
    QComboBox *box = combo();
    if (!box) return;
    const QSignalBlocker blocker(box);
    const int selected = box->currentIndex();
    box->addItem(FromCp1251(text));
    box->setCurrentIndex(selected);
}

void THIComboBox::select(int index)
{
    const QSignalBlocker blocker(combo());
    combo()->setCurrentIndex(index);
}

int THIComboBox::find(const QByteArray &text) const
{
    const QByteArray wanted = UpperCaseCp1251(text);
    for (int i = 0; i < combo()->count(); ++i)
        if (UpperCaseCp1251(ToCp1251(combo()->itemText(i))) == wanted) return i;
    return -1;
}

void THIComboBox::doAdd(TData &data, uint16_t)
{
    addItem(ReadString(data, NoPoint));
}

void THIComboBox::doClear(TData &, uint16_t)
{
    if (!combo()) return;
    const QSignalBlocker blocker(combo());
    combo()->clear();
}

void THIComboBox::doSelectIndex(TData &data, uint16_t)
{
    const int index = ReadIndex(data);
    if (!combo() || index < 0 || index >= combo()->count()) return;
    select(index);
    FireInteger(onChange, index);
}

void THIComboBox::doSearch(TData &data, uint16_t)
{
    const QByteArray text = ReadString(data, NoPoint);
    if (!combo()) return;
    const int index = find(text);
    select(index);
    if (index >= 0) FireInteger(onChange, index);
}

void THIComboBox::getIndex(TData &data, uint16_t)
{
    SetInteger(data, combo() ? combo()->currentIndex() : -1);
}

void THIComboBox::getCount(TData &data, uint16_t)
{
    SetInteger(data, combo() ? combo()->count() : 0);
}

QByteArray THIComboBox::currentText() const
{
    return combo() ? ToCp1251(combo()->currentText()) : QByteArray();
}
