// The top-level container: the main window and everything in it.
#pragma once

#include "runtime/hiMultiBase.h"

class QWidget;

class MainWindow : public TClassMultiBase
{
  public:
    MainWindow();
    ~MainWindow() override;

    QWidget *window() const { return m_window; }

  private:
    QWidget *m_window;
};
