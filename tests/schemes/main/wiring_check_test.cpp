// SPDX-License-Identifier: GPL-3.0-or-later
// The whole main window is wired: every boundary point of every sub-scheme is connected or declared free
// with a reason, and no hub has an empty branch.
#include "elements/hiHub.h"
#include "runtime/BoundaryCheck.h"
#include "support/MainWindowFixture.h"
#include "support/PointNames.h"

namespace {
class WiringCheckTest : public MainWindowFixture
{
  protected:
    // The pages built on first use are built too: the check reads every container.
    void buildEverything()
    {
        build();
        CreateWaitingSubSchemes(*program);
    }
};

TEST_F(WiringCheckTest, EveryBoundaryPointIsWiredOrDeclaredFree)
{
    buildEverything();
    const QStringList unwired = UnwiredPoints(*program);
    EXPECT_TRUE(unwired.isEmpty()) << NamePoints(unwired.join(QLatin1Char('\n'))).toStdString();
}

TEST_F(WiringCheckTest, NoHubHasAnEmptyBranch)
{
    buildEverything();
    QStringList empty;
    ForEachContainer(*program, [&](const TClassMultiBase &container) {
        for (TDebug *element : container.elements())
            if (auto *hub = dynamic_cast<THIHub *>(element))
                for (size_t i = 0; i < hub->onEvent.size(); ++i)
                    if (!hub->onEvent[i].handler)
                        empty << QStringLiteral("%1: hub branch %2").arg(ContainerName(container)).arg(i);
    });
    EXPECT_TRUE(empty.isEmpty()) << empty.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WiringCheckTest, EveryContainerIsReached)
{
    buildEverything();
    int containers = 0;
    ForEachContainer(*program, [&](const TClassMultiBase &) { ++containers; });
    // The main window, its pages and windows, and the sub-schemes inside them.
    EXPECT_GT(containers, 30);
}
} // namespace
