// SPDX-License-Identifier: GPL-3.0-or-later
// Points XDG_RUNTIME_DIR at a fresh private folder for the lifetime of the object, so that tests of
// local sockets never meet the sockets of a program running on the machine, and leave nothing behind.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

class ScopedRuntimeFolder
{
  public:
    ScopedRuntimeFolder()
        : m_previous(qgetenv("XDG_RUNTIME_DIR")), m_hadPrevious(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    {
        // QTemporaryDir makes the folder with mode 0700, as a runtime folder must be.
        qputenv("XDG_RUNTIME_DIR", m_folder.path().toLocal8Bit());
    }
    ~ScopedRuntimeFolder()
    {
        if (m_hadPrevious)
            qputenv("XDG_RUNTIME_DIR", m_previous);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    QString path() const { return m_folder.path(); }
    ScopedRuntimeFolder(const ScopedRuntimeFolder &) = delete;
    ScopedRuntimeFolder &operator=(const ScopedRuntimeFolder &) = delete;

  private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
    bool m_hadPrevious;
};
