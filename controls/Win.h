// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every control element: one widget at a fixed place in its parent window or panel.
//
// The element keeps only its state. Its widget belongs to the Qt parent given at construction (a window
// or panel widget); the element deletes the widget when it is freed, unless Qt deleted it already, and
// every input does nothing once the widget is gone. Positions are pixels relative to the parent.
// Texts are the program's single-byte texts; "\r\n" breaks a shown text into lines.
//
// Mouse buttons are numbered 0 left, 1 right, 2 middle.
#pragma once

#include "runtime/TEventPoint.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QEvent;
class QObject;
class TEventTap;
class THintTip;

class TWin : public TDebug
{
  public:
    ~TWin() override;

    QWidget *widget() const { return m_widget.data(); }

    // Properties, set by the container after it made the element.
    // The caption is the text the control shows; it also names the widget unless setName gave a name.
    void setCaption(const QByteArray &caption);
    void setName(const QByteArray &name);
    void setHint(const QByteArray &hint);
    void setHintTiming(int delayMs, int durationMs);
    void setEnabled(bool enabled);
    virtual void setVisible(bool visible);
    void setFont(const TFontRec &font);
    void setTextColor(int32_t colorRef);
    void setColor(int32_t colorRef);
    QByteArray hint() const;

    // Inputs.
    void doText(TData &data, uint16_t index);
    void doEnabled(TData &data, uint16_t index);
    void doVisible(TData &data, uint16_t index);
    void doShow(TData &data, uint16_t index);
    void doHide(TData &data, uint16_t index);
    void doBringToFront(TData &data, uint16_t index);
    void doSendToBack(TData &data, uint16_t index);
    void doHint(TData &data, uint16_t index);
    void doFont(TData &data, uint16_t index);
    void doTextColor(TData &data, uint16_t index);
    void doColor(TData &data, uint16_t index);
    void doLeft(TData &data, uint16_t index);
    void doTop(TData &data, uint16_t index);
    void doWidth(TData &data, uint16_t index);
    void doHeight(TData &data, uint16_t index);
    // Two values: left, then top.
    void doMove(TData &data, uint16_t index);

    // Value handlers.
    void getText(TData &data, uint16_t index);
    void getEnabled(TData &data, uint16_t index);
    void getVisible(TData &data, uint16_t index);
    void getLeft(TData &data, uint16_t index);
    void getTop(TData &data, uint16_t index);
    void getWidth(TData &data, uint16_t index);
    void getHeight(TData &data, uint16_t index);

    // Outputs. A click is a left press and release on the control (buttons: their own click).
    TEventPoint onClick;
    TEventPoint onDblClick;
    TEventPoint onMouseDown;
    TEventPoint onMouseUp;

  protected:
    TWin(QWidget *widget, int left, int top, int width, int height);

    // The text shown by the control, as the widget takes it.
    virtual void showText(const QString &text);
    // The text the control holds now, in the program's code page.
    virtual QByteArray currentText() const;
    // Every event of the widget (and the mouse events its children pass up); true swallows it.
    virtual bool widgetEvent(QObject *watched, QEvent *event);

    static QString widgetText(const QByteArray &text);

  private:
    bool handleMouse(QObject *watched, QEvent *event);
    THintTip *hintTip();

    QPointer<QWidget> m_widget;
    QPointer<TEventTap> m_tap;
    QPointer<THintTip> m_hint;
    QByteArray m_text;
    bool m_named = false;
    bool m_pressed = false;
};
