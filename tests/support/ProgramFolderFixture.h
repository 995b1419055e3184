// SPDX-License-Identifier: GPL-3.0-or-later
// A test with a program folder of its own: QUIVEN_HOME and XDG_CONFIG_HOME point into a temporary folder
// for the test's duration.
#pragma once

#include "support/HookedTest.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ProgramFolderFixture : public HookedTest
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(home());
        QDir().mkpath(config());
        m_savedHome = swapEnv("QUIVEN_HOME", home().toLocal8Bit());
        m_savedConfig = swapEnv("XDG_CONFIG_HOME", config().toLocal8Bit());
    }
    void TearDown() override
    {
        swapEnv("QUIVEN_HOME", m_savedHome);
        swapEnv("XDG_CONFIG_HOME", m_savedConfig);
    }

    QString root() const { return m_dir.path(); }
    QString home() const { return m_dir.path() + QStringLiteral("/home"); }
    QString config() const { return m_dir.path() + QStringLiteral("/config"); }
    QString homeFile(const QString &name) const { return home() + QLatin1Char('/') + name; }

    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
    }
    static QByteArray readBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

  private:
    // Sets the variable (a null value unsets it) and returns what it was (null when unset).
    static QByteArray swapEnv(const char *name, const QByteArray &value)
    {
        const QByteArray old = qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
        return old;
    }

    QTemporaryDir m_dir;
    QByteArray m_savedHome;
    QByteArray m_savedConfig;
};
