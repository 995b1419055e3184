// SPDX-License-Identifier: GPL-3.0-or-later
// Collects the warnings the program logs (qWarning) while the object lives, instead of printing them.
#pragma once

#include <QStringList>
#include <QtGlobal>

class LoggedWarnings
{
  public:
    LoggedWarnings()
    {
        s_lines.clear();
        m_previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type == QtWarningMsg) s_lines << text;
            });
    }
    ~LoggedWarnings() { qInstallMessageHandler(m_previous); }
    LoggedWarnings(const LoggedWarnings &) = delete;
    LoggedWarnings &operator=(const LoggedWarnings &) = delete;

    const QStringList &lines() const { return s_lines; }

  private:
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
