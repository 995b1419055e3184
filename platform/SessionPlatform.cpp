// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SessionPlatform.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

namespace {
bool platformOnCommandLine(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "-platform") || !std::strcmp(argv[i], "--platform") ||
            !std::strncmp(argv[i], "-platform=", 10) || !std::strncmp(argv[i], "--platform=", 11))
            return true;
    return false;
}

bool waylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qgetenv("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0;
}
} // namespace

const char *PreferredPlatform(int argc, const char *const *argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || platformOnCommandLine(argc, argv)) return nullptr;
    if (waylandSession() && !qEnvironmentVariableIsEmpty("DISPLAY")) return "xcb";
    return nullptr;
}

void ChoosePreferredPlatform(int argc, const char *const *argv)
{
    if (const char *platform = PreferredPlatform(argc, argv)) qputenv("QT_QPA_PLATFORM", platform);
}
