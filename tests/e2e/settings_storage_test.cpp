// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable and the files it keeps: rds.ini and the schedule day files as other programs, a
// full disk or a killed save leave them.
#include "ExecutableFixture.h"
#include "shared/SettingsDocument.h"
#include "support/CommandClient.h"
#include "support/FileMode.h"
#include "support/FolderWatch.h"
#include "support/SmallTmpfs.h"

#include <QElapsedTimer>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SettingsStorage : public ExecutableFixture
{
  protected:
    // Starts the program, waits until it runs and ends it with SIGTERM; its exit code.
    int startAndClose(const QProcessEnvironment &extra = QProcessEnvironment(), QByteArray *errors = nullptr)
    {
        Launch how;
        how.keepLog = errors != nullptr;
        const auto quiven = launch({}, extra, how);
        if (!waitUntilRunning(*quiven)) {
            quiven->kill();
            quiven->waitForFinished(WaitMs);
            return -2;
        }
        terminate(*quiven);
        const int code = waitForExit(*quiven);
        if (errors) *errors = quiven->readAllStandardError();
        return code;
    }
    QStringList entries() const
    {
        return QDir(home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
};

// The temporary files of saves cut short by a kill (".rds.ini.quiven-save-XXXXXX" and those of the day
// files) go at start; one that a live save holds stays, and so does every file of the operator's, backups
// named as the program once named its temporary files included.
TEST_F(SettingsStorage, OnlyTheProgramsOwnStaleSavesAreRemovedAtStart)
{
    writeSettings("[Select device]\r\nCOM Port=COM 3\r\n");
    const char *const stale[] = {".rds.ini.quiven-save-AbC123", ".DPS monday.dat.quiven-save-xY9z01",
                                 ".DRT sunday.dat.quiven-save-000000"};
    const char *const kept[] = {"rds.ini.backup",
                                "rds.ini.BACKUP",
                                "rds.ini.before",
                                "rds.ini.2024v1",
                                "DPS monday.dat.backup",
                                "DRT friday.dat.orig01",
                                "rds.ini.AbC123",
                                "DRT sunday.dat.000000",
                                "notes.txt.AbC123",
                                "rds.ini.toolong7",
                                ".rds.ini.quiven-save-Held01"};
    for (const char *name : stale)
        writeBytes(homeFile(QLatin1String(name)), "partial");
    for (const char *name : kept)
        writeBytes(homeFile(QLatin1String(name)), QByteArray("kept: ") + name);
    const int held = ::open(
        QFile::encodeName(homeFile(QStringLiteral(".rds.ini.quiven-save-Held01"))).constData(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(startAndClose(), 0);
    ::close(held);
    const QStringList left = entries();
    for (const char *gone : stale)
        EXPECT_FALSE(left.contains(QLatin1String(gone))) << gone;
    for (const char *name : kept)
        EXPECT_EQ(readBytes(homeFile(QLatin1String(name))), QByteArray("kept: ") + name) << name;
}

// A FIFO, a link to a device, a huge file or a loop of links in the place of rds.ini: the program starts
// with its defaults, says so once in its log (however often it reads its settings), ends on SIGTERM and
// leaves the entry as it was.
TEST_F(SettingsStorage, AnRdsIniThatIsNoRegularFileOfSaneSizeIsLeftAloneAndLoggedOnce)
{
    const QString path = homeFile(QStringLiteral("rds.ini"));
    const QString loop = homeFile(QStringLiteral("loop.ini"));
    const QByteArray name = QFile::encodeName(path);
    const struct
    {
        const char *what;
        std::function<void()> make;
        const char *logged;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(name.constData(), 0600), 0); }, "is not a regular file"},
        {"link to /dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0); },
         "is not a regular file"},
        {"64 MiB file",
         [&] { writeBytes(path, "[Select device]\r\nDevice=1\r\n" + QByteArray(64 << 20, ';')); },
         "is larger than 8 MiB"},
        {"loop of links",
         [&] {
             ASSERT_EQ(::symlink("loop.ini", name.constData()), 0);
             ASSERT_EQ(::symlink("rds.ini", QFile::encodeName(loop).constData()), 0);
         },
         "cannot be examined"},
    };
    for (const auto &c : cases) {
        QFile::remove(path);
        QFile::remove(loop);
        c.make();
        struct stat before = {};
        ASSERT_EQ(::lstat(name.constData(), &before), 0);
        QByteArray errors;
        EXPECT_EQ(startAndClose(QProcessEnvironment(), &errors), 0) << c.what;
        struct stat after = {};
        ASSERT_EQ(::lstat(name.constData(), &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        EXPECT_EQ(after.st_size, before.st_size) << c.what;
        EXPECT_EQ(errors.count(name + ' ' + c.logged), 1) << c.what << ":\n" << errors.constData();
    }
}

// With the program folder on a full file system the shutdown save fails: rds.ini stays as it was, no
// temporary file is left and the log says so once.
TEST_F(SettingsStorage, AFullDiskLeavesRdsIniAsItWas)
{
    SmallTmpfs disk(root() + QStringLiteral("/full"));
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().constData()
                     << "; SettingsDurability.FullDiskKeepsTheOldFile covers a write that fails part-way";
    const QByteArray before = "[Select device]\r\nCOM Port=COM 3\r\n";
    writeBytes(disk.filePath(QStringLiteral("rds.ini")), before);
    ASSERT_TRUE(disk.fill());
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QUIVEN_HOME"), disk.filePath(QStringLiteral(".")));
    QByteArray errors;
    EXPECT_EQ(startAndClose(extra, &errors), 0);
    EXPECT_EQ(readBytes(disk.filePath(QStringLiteral("rds.ini"))), before);
    const QStringList left = QDir(disk.filePath(QStringLiteral("."))).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left.filter(QStringLiteral("rds.ini")), QStringList{QStringLiteral("rds.ini")});
    EXPECT_EQ(errors.count("cannot save " + QFile::encodeName(disk.filePath(QStringLiteral("rds.ini")))), 1)
        << errors.constData();
}

// A start and a close read rds.ini once and write it at most once.
TEST_F(SettingsStorage, AStartAndACloseReadRdsIniOnceAndWriteItAtMostOnce)
{
    writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n");
    ASSERT_EQ(startAndClose(), 0);
    FolderWatch watch(home());
    ASSERT_TRUE(watch.valid());
    ASSERT_EQ(startAndClose(), 0);
    EXPECT_EQ(watch.opens("rds.ini"), 1);
    EXPECT_LE(watch.replacements("rds.ini"), 1);
}

// Day files nobody edited are not written at close: every byte stays, also of rows the table cannot show
// as they are.
TEST_F(SettingsStorage, DayFilesAreNotRewrittenWithoutAnEdit)
{
    const std::pair<const char *, QByteArray> files[] = {
        {"DPS monday.dat",
         "Program Service =350=;Time =80=;\r\nCall us: 555-1234; open 24/7;10\r\nA;5;extra\r\nA\rB;5\r\n"},
        {"DRT sunday.dat", QByteArray("\x7f"
                                      "ELF\x02\x01\x01\x00\r\n\x00\x00;\xff\r\x00 binary",
                                      23)},
        {"DPS friday.dat", "Program Service =350=;Time =80=;\nLF only;5\n"},
    };
    for (const auto &[name, bytes] : files)
        writeBytes(homeFile(QLatin1String(name)), bytes);
    EXPECT_EQ(startAndClose(), 0);
    for (const auto &[name, bytes] : files)
        EXPECT_EQ(readBytes(homeFile(QLatin1String(name))), bytes) << name;
}

// Today's DPS day file a FIFO, a link to the zero device or a file over the 1 MiB a day file is read up
// to, while the dynamic PS runs from the scheduler: the day reads as empty and the log says so once, the
// program keeps answering, ends soon after SIGTERM (it used to hang in the FIFO, or fill the memory) and
// leaves the entry as it was. Every day's file is made so, so that midnight changes nothing.
TEST_F(SettingsStorage, ADayFileThatIsNoRegularFileOfSaneSizeNeitherHoldsNorFillsTheProgram)
{
    const char *const days[] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
    const auto dayFile = [&](const char *day) { return homeFile(QStringLiteral("DPS %1.dat").arg(day)); };
    const struct
    {
        const char *what;
        std::function<void(const QByteArray &)> make;
        const char *logged;
    } cases[] = {
        {"FIFO", [](const QByteArray &name) { ASSERT_EQ(::mkfifo(name.constData(), 0600), 0); },
         "is not a regular file"},
        {"link to /dev/zero",
         [](const QByteArray &name) { ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0); },
         "is not a regular file"},
        {"2 MiB file",
         [](const QByteArray &name) {
             writeBytes(QFile::decodeName(name),
                        "Program Service =350=;Time =80=;\r\n" + QByteArray(2 << 20, 'x') + ";1\r\n");
         },
         "is larger than 1 MiB"},
    };
    writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\n"
                  "Auto on dps=1\r\n[Dynamic RT and PS]\r\nFrom file=0\r\n");
    linkPort();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *day : days) {
            QFile::remove(dayFile(day));
            c.make(QFile::encodeName(dayFile(day)));
        }
        struct stat before = {};
        ASSERT_EQ(::lstat(QFile::encodeName(dayFile("monday")).constData(), &before), 0);
        Launch how;
        how.keepLog = true;
        const auto quiven = launch({}, QProcessEnvironment(), how);
        ASSERT_TRUE(waitUntilRunning(*quiven));
        // The rotation reads today's table (a second after the start): the day is built and loads its file.
        QByteArray errors;
        const QByteArray logged = ".dat " + QByteArray(c.logged);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                errors += quiven->readAllStandardError();
                return errors.contains(logged);
            },
            WaitMs))
            << errors.constData();
        CommandClient client;
        ASSERT_TRUE(client.connect());
        EXPECT_TRUE(client.ask(R"({"cmd":"status"})").value(u"ok").toBool());
        QElapsedTimer ending;
        ending.start();
        terminate(*quiven);
        EXPECT_EQ(waitForExit(*quiven), 0);
        // A second is the aim; the bound only tells an ending from a hang on a busy machine.
        EXPECT_LT(ending.elapsed(), 10000);
        errors += quiven->readAllStandardError();
        EXPECT_EQ(errors.count(logged), 1) << errors.constData();
        EXPECT_FALSE(errors.contains("cannot save")) << errors.constData();
        struct stat after = {};
        ASSERT_EQ(::lstat(QFile::encodeName(dayFile("monday")).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

// rds.ini holds the remote control's API key: written for its owner alone, also over a file others could
// read, and a file others could read is made its owner's alone when it is read, written or not.
TEST_F(SettingsStorage, RdsIniIsItsOwnersAlone)
{
    const QString path = homeFile(QStringLiteral("rds.ini"));
    const mode_t savedMask = ::umask(022);
    const struct
    {
        const char *what;
        std::function<void()> make;
        int replacements;
    } cases[] = {
        {"created by the first close", [&] { QFile::remove(path); }, 1},
        {"0644, rewritten with the page keys",
         [&] {
             writeSettings("[Select device]\r\nCOM Port=COM 3\r\n");
             ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
         },
         1},
        {"0644, read and not rewritten",
         [&] {
             // A run that has nothing new to write first.
             ASSERT_EQ(startAndClose(), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
         },
         0},
    };
    for (const auto &c : cases) {
        c.make();
        FolderWatch watch(home());
        ASSERT_TRUE(watch.valid());
        EXPECT_EQ(startAndClose(), 0) << c.what;
        EXPECT_EQ(watch.replacements("rds.ini"), c.replacements) << c.what;
        EXPECT_EQ(FileMode(path), 0600) << c.what;
    }
    ::umask(savedMask);
}

// An rds.ini near the 8 MiB it is read up to (a long comment): the close, which adds the page keys, would
// make it larger; the save is refused and logged once, and the file stays as it was to its last byte.
TEST_F(SettingsStorage, ASaveThatWouldPassTheReadBoundIsRefusedAndTheOldFileKept)
{
    const QByteArray head = "[Select device]\r\nCOM Port=COM 3\r\n; ";
    const QByteArray before =
        head + QByteArray(SettingsDocument::MaxFileSize - head.size() - 202, 'x') + "\r\n";
    writeSettings(before);
    QByteArray errors;
    EXPECT_EQ(startAndClose(QProcessEnvironment(), &errors), 0);
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(errors.count("would be larger than 8 MiB"), 1) << errors.constData();
}

} // namespace
