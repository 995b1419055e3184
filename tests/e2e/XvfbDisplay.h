// A private X display (Xvfb) for the tests that need a real window system, and xdotool to look at it
// and type into it.
#pragma once

#include <QProcess>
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
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_name);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(WaitMs) || tool.exitStatus() != QProcess::NormalExit ||
            tool.exitCode() != 0)
            return QByteArray();
        const QByteArray output = tool.readAllStandardOutput().trimmed();
        return output.isNull() ? QByteArray("") : output;
    }

  private:
    QProcess m_server;
    QString m_name;
};
