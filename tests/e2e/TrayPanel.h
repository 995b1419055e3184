// SPDX-License-Identifier: GPL-3.0-or-later
// A system tray on a private X display: Debian's trayer (an XEmbed tray) in a small panel at the top right
// of the screen, and a look at the icons embedded in it.
#pragma once

#include "XvfbDisplay.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

class TrayPanel
{
  public:
    explicit TrayPanel(const XvfbDisplay &display) : m_display(display)
    {
        if (display.name().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            return;
        m_trayer.setProcessEnvironment(display.environment());
        m_trayer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Once more when the first one ends before its panel shows (seen once on a loaded machine).
        for (int attempt = 0; attempt < 2 && m_panel.isEmpty(); ++attempt)
            startTrayer(display);
    }
    ~TrayPanel()
    {
        m_trayer.terminate();
        m_trayer.waitForFinished(XvfbDisplay::WaitMs);
    }
    TrayPanel(const TrayPanel &) = delete;
    TrayPanel &operator=(const TrayPanel &) = delete;

    // Whether the tray runs (trayer was found and its panel is up).
    bool running() const { return !m_panel.isEmpty() && m_trayer.state() == QProcess::Running; }

    // The window of the icon of class `program` embedded in the tray ("0x..."), or an empty text when
    // there is none.
    QByteArray icon(const QByteArray &program) const
    {
        const QByteArray tree = m_display.run(QStringLiteral("xwininfo"), {"-tree", "-id", m_panel});
        // A line of the tree: `0x400010 "name": ("instance" "class")  22x30+0+0  +1001+1`.
        const QRegularExpression embedded(QStringLiteral(R"(^\s*(0x[0-9a-f]+) .*\("[^"]*" "%1"\))")
                                              .arg(QRegularExpression::escape(QString::fromLatin1(program))),
                                          QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = embedded.match(QString::fromLatin1(tree));
        return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
    }

  private:
    void startTrayer(const XvfbDisplay &display)
    {
        m_trayer.start(QStringLiteral("trayer"),
                       {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "200",
                        "--height", "32", "--SetDockType", "false", "--SetPartialStrut", "false"});
        if (!m_trayer.waitForStarted(XvfbDisplay::WaitMs)) return;
        // The panel shows once the tray is ready to take icons.
        (void)QTest::qWaitFor(
            [&] {
                if (m_trayer.state() != QProcess::Running) return true;
                m_panel =
                    display.xdotool({"search", "--onlyvisible", "--name", "^panel$"}).split('\n').first();
                return !m_panel.isEmpty();
            },
            XvfbDisplay::WaitMs);
        if (m_panel.isEmpty() && m_trayer.state() == QProcess::Running) {
            m_trayer.kill();
            m_trayer.waitForFinished(XvfbDisplay::WaitMs);
        }
    }

    const XvfbDisplay &m_display;
    QProcess m_trayer;
    QByteArray m_panel;
};
