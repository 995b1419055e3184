// SPDX-License-Identifier: GPL-3.0-or-later
// The window system the program asks Qt for, chosen before the application object is made.
//
// In a Wayland session that also runs XWayland (DISPLAY set), the program runs as an X11 client: there its
// windows place themselves from rds.ini, the information and thermometer windows are cut to their shape and
// every window is dragged by any free spot. Without DISPLAY it runs as a native Wayland client, where the
// compositor places the windows. A platform the user chose (QT_QPA_PLATFORM, or -platform on the command
// line) is always kept.
#pragma once

// The Qt platform to ask for in this environment ("xcb"), or nullptr to leave the choice to Qt.
const char *PreferredPlatform(int argc, const char *const *argv);

// Sets QT_QPA_PLATFORM to PreferredPlatform() when there is one.
void ChoosePreferredPlatform(int argc, const char *const *argv);
