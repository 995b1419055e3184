/*
 * Builds the top-level window and puts off showing it until the start list runs. WindowStarter
 * registers a start notification when it is made and removes it when destroyed; its callback shows
 * the window.
 */
#include "schemes/MainWindow.h"

#include "runtime/StartList.h"

#include <QWidget>

namespace {
// Shows the window when the start list runs.
class WindowStarter : public TDebug
{
  public:
    explicit WindowStarter(QWidget *window) : m_window(window) { AddStartNotification(&start, this); }
    ~WindowStarter() override { RemoveStartNotifications(this); }

  private:
    // The notification hands back the registered object as a TDebug, so it is cast back to reach
    // the window.
    static void start(TDebug *self) { static_cast<WindowStarter *>(self)->m_window->show(); }
    QWidget *m_window;
};
} // namespace

MainWindow::MainWindow() : m_window(new QWidget)
{
    m_window->setWindowTitle(QStringLiteral("\"Quiven\" Encoder"));
    m_window->resize(565, 464);
    // The window is not shown here; it appears only when the start notification fires.
    make<WindowStarter>(m_window);
}

MainWindow::~MainWindow()
{
    // The window was made without a parent, so this container deletes it.
    delete m_window;
}
