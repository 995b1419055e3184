// SPDX-License-Identifier: GPL-3.0-or-later
// The window system asked for in each kind of session: X11 through XWayland when a Wayland session offers
// it, and the user's own choice kept.
#include "platform/SessionPlatform.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {
const char *const Variables[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"};

// Sets the four variables for one case (nullptr unsets) and puts the test's own values back afterwards.
class SessionEnvironment
{
  public:
    explicit SessionEnvironment(const char *const (&values)[4])
    {
        for (int i = 0; i < 4; ++i) {
            m_saved[i] = qgetenv(Variables[i]);
            m_had[i] = qEnvironmentVariableIsSet(Variables[i]);
            values[i] ? qputenv(Variables[i], values[i]) : qunsetenv(Variables[i]);
        }
    }
    ~SessionEnvironment()
    {
        for (int i = 0; i < 4; ++i)
            m_had[i] ? qputenv(Variables[i], m_saved[i]) : qunsetenv(Variables[i]);
    }

  private:
    QByteArray m_saved[4];
    bool m_had[4] = {};
};
} // namespace

TEST(SessionPlatform, PrefersX11ThroughXWaylandAndKeepsTheUsersChoice)
{
    const struct
    {
        const char *session;
        const char *values[4]; // QT_QPA_PLATFORM, WAYLAND_DISPLAY, XDG_SESSION_TYPE, DISPLAY
        const char *argument;  // an extra command-line argument, or nullptr
        const char *chosen;    // nullptr: left to Qt
    } cases[] = {
        {"Wayland with XWayland", {nullptr, "wayland-0", "wayland", ":0"}, nullptr, "xcb"},
        {"Wayland socket only", {nullptr, "wayland-0", nullptr, ":1"}, nullptr, "xcb"},
        {"session type only", {nullptr, nullptr, "wayland", ":0"}, nullptr, "xcb"},
        {"Wayland without XWayland", {nullptr, "wayland-0", "wayland", nullptr}, nullptr, nullptr},
        {"Wayland, empty DISPLAY", {nullptr, "wayland-0", "wayland", ""}, nullptr, nullptr},
        {"plain X11", {nullptr, nullptr, "x11", ":0"}, nullptr, nullptr},
        {"user's platform", {"wayland", "wayland-0", "wayland", ":0"}, nullptr, nullptr},
        {"offscreen tests", {"offscreen", "wayland-0", "wayland", ":0"}, nullptr, nullptr},
        {"-platform given", {nullptr, "wayland-0", "wayland", ":0"}, "-platform", nullptr},
        {"-platform=wayland given", {nullptr, "wayland-0", "wayland", ":0"}, "-platform=wayland", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.session);
        const SessionEnvironment environment(c.values);
        const char *argv[] = {"quiven", c.argument ? c.argument : "--", "wayland"};
        const char *chosen = PreferredPlatform(c.argument ? 3 : 1, argv);
        EXPECT_STREQ(chosen, c.chosen);
        ChoosePreferredPlatform(c.argument ? 3 : 1, argv);
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.chosen ? c.chosen : c.values[0]));
    }
}
