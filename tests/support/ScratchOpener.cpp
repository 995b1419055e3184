// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScratchOpener.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

ScratchOpener::ScratchOpener(int exitStatus, Use use) : m_previousPath(qgetenv("PATH"))
{
    if (exitStatus != NoOpener) {
        const QByteArray folder = QFile::encodeName(m_folder.path());
        QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
        if (script.open(QIODevice::WriteOnly)) {
            // Shell built-ins only: the PATH holds nothing else.
            script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + folder + "/opened'\nread status < '" +
                         folder + "/status'\nexit $status\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        setExitStatus(exitStatus);
    }
    if (use == InThisProcess) qputenv("PATH", QFile::encodeName(m_folder.path()));
}

void ScratchOpener::setExitStatus(int exitStatus)
{
    QFile status(m_folder.filePath(QStringLiteral("status")));
    if (status.open(QIODevice::WriteOnly)) status.write(QByteArray::number(exitStatus) + "\n");
}

ScratchOpener::~ScratchOpener()
{
    waitUntilOpenersEnded();
    qputenv("PATH", m_previousPath);
}

QStringList ScratchOpener::paths() const
{
    QFile noted(m_folder.filePath(QStringLiteral("opened")));
    if (!noted.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(noted.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool ScratchOpener::waitUntilOpenersEnded()
{
    return QTest::qWaitFor(
        [] {
            return QCoreApplication::instance()
                ->findChildren<QProcess *>(Qt::FindDirectChildrenOnly)
                .isEmpty();
        },
        30000);
}
