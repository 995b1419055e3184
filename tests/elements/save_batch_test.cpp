// SPDX-License-Identifier: GPL-3.0-or-later
// The batched save of the settings: the longest wait under changes that never stop, a save on demand, and
// one write of rds.ini for all the keys of a save.
#include "elements/hiSaveBatch.h"
#include "shared/ProgramFolder.h"
#include "shared/SettingsFile.h"
#include "support/FolderWatch.h"
#include "support/ProgramFolderFixture.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// What the pages do when the batch saves: several keys of rds.ini, each written by itself.
class KeyWriter : public TDebug
{
  public:
    void doWrite(TData &, uint16_t)
    {
        ++saves;
        const SettingsFile file(ProgramFolder() + QStringLiteral("/rds.ini"));
        for (const char *key : {"PS", "RT", "PI"})
            file.write("RDS Settings", key, QByteArray::number(saves));
    }
    int saves = 0;
};

class SaveBatchTest : public ProgramFolderFixture
{
  protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        batch.onSave = Point<&KeyWriter::doWrite>(&writer);
    }
    void change() { fire(Point<&THISaveBatch::doChanged>(&batch)); }
    THISaveBatch batch;
    KeyWriter writer;
};

TEST_F(SaveBatchTest, ChangesThatNeverStopAreSavedAfterTheLongestWait)
{
    batch.setDelay(3600 * 1000);
    batch.setLongestWait(200);
    FolderWatch watch(home());
    QElapsedTimer clock;
    clock.start();
    // A change every 20 ms restarts the delay each time; only the longest wait can end the batch.
    while (writer.saves == 0 && clock.elapsed() < 30000) {
        change();
        QTest::qWait(20);
    }
    EXPECT_EQ(writer.saves, 1);
    EXPECT_FALSE(batch.pending());
    EXPECT_EQ(watch.replacements("rds.ini"), 1) << "three keys, one write";
    EXPECT_EQ(readBytes(homeFile(QStringLiteral("rds.ini"))), "[RDS Settings]\r\nPS=1\r\nRT=1\r\nPI=1\r\n");
}

TEST_F(SaveBatchTest, SaveWritesAtOnceAndEndsTheWaitingBatch)
{
    batch.setDelay(50);
    batch.setLongestWait(50);
    change();
    fire(Point<&THISaveBatch::doSave>(&batch));
    EXPECT_EQ(writer.saves, 1);
    EXPECT_FALSE(batch.pending());
    QTest::qWait(200);
    EXPECT_EQ(writer.saves, 1) << "the save waiting for its delay was this one";
}

} // namespace
