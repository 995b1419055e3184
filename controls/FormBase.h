// SPDX-License-Identifier: GPL-3.0-or-later
// The base of the window elements (the main window and the secondary windows).
//
// A window registers with the start list when it is made. When the list runs, the window fires onCreate
// and then shows itself if its visibility property is set (and nothing closed it meanwhile).
//
// Closing (the close input, the system's close command, QWidget::close): onCloseQuery fires with the
// integer 1, and a handler that sets the record to the integer 0 refuses the close; otherwise onClose
// fires and the window hides. Only the close input runs the onCloseRequest hook, before all this.
//
// Minimising by the system fires onMinimize; with RedirectMinimize the window does not stay minimised
// (the handler is expected to hide it, for example to the tray). doMinimize minimises for real and fires
// nothing.
//
// With Draggable, pressing the left button on the window's surface (or on a label or picture on it)
// drags the window.
#pragma once

#include "controls/Win.h"

#include <QPoint>
#include <functional>

class QIcon;
class QMouseEvent;

class TFormBase : public TWin
{
  public:
    ~TFormBase() override;

    // Properties.
    // Before the start list runs: whether the window shows itself then; afterwards: show or hide now.
    void setVisible(bool visible) override;
    void setIcon(const QIcon &icon);
    // Opacity, 0 (invisible) to 255 (opaque). Kept and answered where the platform cannot show it (a
    // Wayland session), without asking the window.
    void setAlpha(int alpha);
    void setOnTop(bool onTop);
    void setFrameless(bool frameless);
    bool Draggable = false;
    bool RedirectMinimize = false;

    // Hooks for the container: the first time the window is shown (before it appears); the close input,
    // before the window closes.
    std::function<void()> onFirstShow;
    std::function<void()> onCloseRequest;

    // Inputs (doText of the base sets the caption).
    void doClose(TData &data, uint16_t index);
    void doActivate(TData &data, uint16_t index);
    // Shows the window (not minimised), raises and activates it.
    void doRestore(TData &data, uint16_t index);
    void doMinimize(TData &data, uint16_t index);
    void doAlpha(TData &data, uint16_t index);
    void doOnTop(TData &data, uint16_t index);
    // A picture for the window icon (see controls/Pictures.h).
    void doIcon(TData &data, uint16_t index);

    // Value handlers.
    void getAlpha(TData &data, uint16_t index);
    void getOnTop(TData &data, uint16_t index);
    // 1 while the window is on screen and not minimised, else 0.
    void getShown(TData &data, uint16_t index);
    // The window's handle (platform/WindowHandle.h), 0 once the window is gone.
    void getHandle(TData &data, uint16_t index);

    // Outputs.
    TEventPoint onCreate;
    TEventPoint onCloseQuery;
    TEventPoint onClose;
    TEventPoint onMinimize;
    // The window came on screen (shown, or brought back from minimised).
    TEventPoint onShown;
    // Once, on the first turn of the event loop after onCreate (and the window's showing at start, when
    // it shows then): for what the window's first picture does not need.
    TEventPoint onStartIdle;
    // 1 when the window became the active window, 0 when it lost that.
    TEventPoint onActivate;
    TEventPoint onMove;

  protected:
    TFormBase(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption,
              Qt::WindowFlags flags, bool showAtStart);

    void showText(const QString &text) override;
    bool widgetEvent(QObject *watched, QEvent *event) override;
    // After onClose fired.
    virtual void closed() {}
    void setWindowFlags(Qt::WindowFlags flags);
    // A hint such as Qt::FramelessWindowHint (not a window type).
    void setWindowFlag(Qt::WindowType hint, bool on);

  private:
    static void start(TDebug *self);
    bool queryClose();
    void windowStateChanged();
    // Whether the (existing) window is shown and not minimised.
    bool onScreen() const;
    // Fires onShown when the window comes on screen (shown and not minimised) after it was not.
    void followOnScreen(bool nowOnScreen);
    void drag(QMouseEvent *event);

    bool m_showAtStart;
    int m_alpha = 255;
    bool m_started = false;
    bool m_shownOnce = false;
    bool m_closed = false;
    bool m_minimizing = false;
    bool m_onScreen = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
