// SPDX-License-Identifier: GPL-3.0-or-later
// A scratch `xdg-open`: a real program that notes each file it is given and ends with the exit status
// chosen, so that documents open (or fail to) without a desktop. For the program in this process its
// folder is the whole PATH while the object lives (with NoOpener a PATH without any `xdg-open`); a
// program started elsewhere gets folder() as its PATH.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

class ScratchOpener
{
  public:
    static constexpr int NoOpener = -1;

    enum Use { InThisProcess, Elsewhere };

    explicit ScratchOpener(int exitStatus = 0, Use use = InThisProcess);
    ~ScratchOpener();
    ScratchOpener(const ScratchOpener &) = delete;
    ScratchOpener &operator=(const ScratchOpener &) = delete;

    // The folder that holds it (the PATH to give a program started elsewhere).
    QString folder() const { return m_folder.path(); }
    // The exit status of its next runs.
    void setExitStatus(int exitStatus);
    // The files it was given, in order.
    QStringList paths() const;
    // Serves events until no opener the program started is still running.
    static bool waitUntilOpenersEnded();

  private:
    QTemporaryDir m_folder;
    QByteArray m_previousPath;
};
