// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemClose.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {
class SystemClose : public ::testing::TestWithParam<int>
{
  protected:
    void TearDown() override { RemoveSystemClose(); }
};
} // namespace

TEST_P(SystemClose, SignalRunsTheCallbackOnTheEventLoopThenQuits)
{
    int calls = 0;
    bool quitBeforeCallback = false;
    bool quitting = false;
    const QMetaObject::Connection aboutToQuit =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quitting = true; });
    ASSERT_TRUE(InstallSystemClose([&] {
        ++calls;
        quitBeforeCallback = quitting;
    }));

    // A second signal before the loop runs changes nothing: the program closes once.
    ASSERT_EQ(::raise(GetParam()), 0);
    ASSERT_EQ(::raise(GetParam()), 0);
    EXPECT_EQ(calls, 0) << "nothing but a byte is written inside the signal handler";

    // Only a safety net: a loop that never quits fails with exit code 1 instead of hanging.
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safetyNet.start(60000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(quitBeforeCallback);
    QObject::disconnect(aboutToQuit);
}

INSTANTIATE_TEST_SUITE_P(Signals, SystemClose, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int> &signal) {
                             return std::string(signal.param == SIGTERM  ? "SIGTERM"
                                                : signal.param == SIGINT ? "SIGINT"
                                                                         : "SIGHUP");
                         });
