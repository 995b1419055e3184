// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: draws the program's icon as PNG files for the desktop's icon theme.
//   quiven-icon-png <folder> <size>...   writes <folder>/<size>x<size>/apps/quiven.png
#include "schemes/common/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

namespace {
bool writeIcon(const QString &folder, int size)
{
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    return QDir().mkpath(dir) && ProgramIconPicture(size).save(dir + QStringLiteral("/quiven.png"), "PNG");
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: quiven-icon-png <folder> <size>...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0 || !writeIcon(QString::fromLocal8Bit(argv[1]), size)) {
            std::fprintf(stderr, "cannot write the %s pixel icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
