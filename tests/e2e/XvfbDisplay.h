// SPDX-License-Identifier: GPL-3.0-or-later
// A private X display (Xvfb) for the tests that need a real window system, and xdotool to look at it
// and type into it.
#pragma once

#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>

class XvfbDisplay
{
  public:
    static constexpr int WaitMs = 30000;

    XvfbDisplay()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            return;
        // Xvfb picks a free display and writes its number to the given descriptor, here its output.
        m_server.start(QStringLiteral("Xvfb"),
                       {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (!m_server.waitForStarted(WaitMs)) return;
        while (!m_server.canReadLine() && m_server.waitForReadyRead(WaitMs)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty()) m_name = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~XvfbDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(WaitMs);
    }
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // Empty when there is no display (Xvfb or xdotool missing, or Xvfb failed).
    const QString &name() const { return m_name; }

    // Runs xdotool on this display; its output, or a null text when it failed.
    QByteArray xdotool(const QStringList &arguments) const
    {
        const QByteArray output = run(QStringLiteral("xdotool"), arguments);
        return output.isNull() ? output : nonNull(output.trimmed());
    }

    // Moves the pointer to (x, y) of `window` and clicks `button` `count` times; false when xdotool failed.
    // The server handles the move before the click in any case; "mousemove --sync" would wait long for a
    // motion that never comes when the pointer is already there.
    bool click(const QByteArray &window, int x, int y, int button = 1, int count = 1) const
    {
        return !xdotool({"mousemove", "--window", window, QString::number(x), QString::number(y), "click",
                         "--repeat", QString::number(count), "--delay", "80", QString::number(button)})
                    .isNull();
    }
    // Whether `window` is mapped and all its ancestors too.
    bool viewable(const QByteArray &window) const
    {
        return run(QStringLiteral("xwininfo"), {"-id", window}).contains("Map State: IsViewable");
    }

    // A visible window of the class with this size, or an empty text.
    QByteArray windowSized(const QString &windowClass, QSize size) const
    {
        const QByteArray geometry =
            "Geometry: " + QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
        for (const QByteArray &id : xdotool({"search", "--onlyvisible", "--class", windowClass}).split('\n'))
            if (!id.isEmpty() && xdotool({"getwindowgeometry", id}).contains(geometry)) return id;
        return QByteArray();
    }

    // Runs an X client (xdotool, xwininfo, xprop, xwd) on this display; its output, or a null text when
    // it failed.
    QByteArray run(const QString &program, const QStringList &arguments) const
    {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(program, arguments);
        if (!tool.waitForFinished(WaitMs) || tool.exitStatus() != QProcess::NormalExit ||
            tool.exitCode() != 0)
            return QByteArray();
        return nonNull(tool.readAllStandardOutput());
    }
    // The system environment with DISPLAY set to this display.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_name);
        return environment;
    }

  private:
    static QByteArray nonNull(const QByteArray &text) { return text.isNull() ? QByteArray("") : text; }

    QProcess m_server;
    QString m_name;
};
