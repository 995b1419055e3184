// SPDX-License-Identifier: GPL-3.0-or-later
// The whole main window is wired: every boundary point of every sub-scheme is connected or declared free
// with a reason, and no hub has an empty branch.
#include "elements/hiHub.h"
#include "runtime/BoundaryCheck.h"
#include "runtime/hiMultiElement.h"
#include "support/MainWindowFixture.h"
#include "support/PointNames.h"
#include "support/WiringGraph.h"

#include <QFile>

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
TEST_F(WiringCheckTest, EveryBoundaryPointHasAName)
{
    buildEverything();
    QStringList unnamed;
    const auto check = [&](const TClassMultiBase &scheme, const char *kind, size_t count) {
        const QString name = ContainerName(scheme);
        // The status values the command scheme reads are the command server's (TCommandServer::Value).
        if (name == QLatin1String("CommandScheme") && QLatin1String(kind) == QLatin1String("data input"))
            return;
        for (size_t i = 0; i < count; ++i)
            if (PointName(name, QLatin1String(kind), int(i)) == QString::number(i))
                unnamed << QStringLiteral("%1 %2 %3").arg(name, QLatin1String(kind)).arg(i);
    };
    ForEachContainer(*program, [&](const TClassMultiBase &container) {
        for (TDebug *element : container.elements())
            if (auto *scheme = dynamic_cast<THIMultiElement *>(element); scheme && scheme->interface) {
                const TClassMultiBase &inner = *scheme->interface->owner;
                check(inner, "input", scheme->interface->inputs.size());
                check(inner, "data output", scheme->interface->dataPoints.size());
                check(inner, "event", scheme->onEvent.size());
                check(inner, "data input", scheme->dtData.size());
            }
    });
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

// docs/wiring.dot is the graph of this wiring; QUIVEN_WIRING_DOT=<file> writes the graph there
// (scripts/wiring_graph.sh rewrites the document and its picture).
TEST_F(WiringCheckTest, TheDocumentedGraphIsTheWiring)
{
    buildEverything();
    const QString dot = WiringDot(*program);
    if (const QString out = qEnvironmentVariable("QUIVEN_WIRING_DOT"); !out.isEmpty()) {
        QFile written(out);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly)) << out.toStdString();
        written.write(dot.toUtf8());
    }
    QFile committed(QString::fromUtf8(QUIVEN_SOURCE_DIR "/docs/wiring.dot"));
    ASSERT_TRUE(committed.open(QIODevice::ReadOnly));
    const QStringList was = QString::fromUtf8(committed.readAll()).split(QLatin1Char('\n'));
    const QStringList is = dot.split(QLatin1Char('\n'));
    // The lines that differ, not the whole graphs: a wiring change is meant to show up here.
    QStringList changed;
    for (const QString &line : was)
        if (!is.contains(line)) changed << QLatin1String("- ") + line;
    for (const QString &line : is)
        if (!was.contains(line)) changed << QLatin1String("+ ") + line;
    EXPECT_TRUE(was == is)
        << "the wiring changed: run sh scripts/wiring_graph.sh (it rewrites docs/wiring.dot "
           "and docs/wiring.svg), then commit both\n"
        << changed.join(QLatin1Char('\n')).toStdString();
}
} // namespace
