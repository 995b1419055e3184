// SPDX-License-Identifier: GPL-3.0-or-later
// The permission bits of a file (links followed), -1 when there is none.
#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

inline int FileMode(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
