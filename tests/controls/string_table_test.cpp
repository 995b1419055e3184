// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule table: row operations, its file form written and read back, and the files it meets.
#include "ControlFixture.h"
#include "controls/StringTableFormat.h"
#include "controls/hiStringTableMT.h"
#include "support/FileMode.h"
#include "support/LoggedWarnings.h"
#include "support/SmallTmpfs.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <functional>
#include <sys/stat.h>
#include <tuple>

namespace {
// One column definition per line, "caption =width", separated by CR LF.
const QByteArray DpsColumns = "Program Service =350\r\nTime =80";

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened, which includes a missing file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// rowText gives the row as it is stored, with every separator in it.
std::vector<QByteArray> rowsOf(const ThiStringTableMT &table)
{
    std::vector<QByteArray> rows;
    for (int i = 0; i < table.rowCount(); ++i)
        rows.push_back(table.rowText(i));
    return rows;
}

// Each column as "caption|width", so a test can check captions and widths in one comparison.
std::vector<QByteArray> captionsOf(const ThiStringTableMT &table)
{
    std::vector<QByteArray> captions;
    for (int i = 0; i < table.columnCount(); ++i)
        captions.push_back(table.columnCaption(i) + "|" + QByteArray::number(table.columnWidth(i)));
    return captions;
}
} // namespace

// Each test gets its own temporary folder with "DPS monday.dat" in it. Recorder channel 0 is a
// change and channel 1 a mouse press.
class StringTableTest : public ControlTest
{
  protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        table = makeTable(DpsColumns);
    }
    // Each call builds a fresh table on the same file; tests that reassign table drop the previous
    // one.
    std::unique_ptr<ThiStringTableMT> makeTable(const QByteArray &columns)
    {
        auto t = std::make_unique<ThiStringTableMT>(window.get(), 5, 40, 470, 250);
        t->setColumns(columns);
        t->FileName = path().toLocal8Bit();
        t->onChange = Recorder::input(&rec, 0);
        t->onMouseDown = Recorder::input(&rec, 1);
        return t;
    }
    QString path() const { return dir.filePath(QStringLiteral("DPS monday.dat")); }
    void add(const QByteArray &row) { Fire<&ThiStringTableMT::doAdd>(*table, StringData(row)); }
    void load() { Fire<&ThiStringTableMT::doLoad>(*table); }
    void save() { Fire<&ThiStringTableMT::doSave>(*table); }
    QByteArray readRow(int32_t row)
    {
        TData rows = Ask<&ThiStringTableMT::getRows>(*table);
        auto *array = static_cast<TArrayAccessor *>(rows.ref);
        TData index = IntegerData(row), result;
        // Reads through the rows array output and gives "(fails)" when readItem refuses the index.
        return array->readItem(index, result) ? result.strValue : QByteArray("(fails)");
    }

    QTemporaryDir dir;
    std::unique_ptr<ThiStringTableMT> table;
};

TEST_F(StringTableTest, AFreshPageIsSavedInTheExactFileForm)
{
    add("NEWS;10");
    add("%Time2%;5");
    save();
    // The header holds each column's definition with its current width, followed by '=' and ';';
    // then every row follows, each one ending in CR LF.
    EXPECT_EQ(readBytes(path()), QByteArray("Program Service =350=;Time =80=;\r\nNEWS;10\r\n%Time2%;5\r\n"));
    EXPECT_EQ(captionsOf(*table), (std::vector<QByteArray>{"Program Service |350", "Time |80"}));
}

// A save that writes puts a new file in place of the old one, so the inode shows whether a save
// wrote. A failed stat gives 0.
TEST_F(StringTableTest, ASaveThatChangesNothingLeavesTheFileAlone)
{
    // Each save that writes replaces the file by a new one.
    const auto inode = [&] {
        struct stat info = {};
        return ::stat(QFile::encodeName(path()).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    add("NEWS;10");
    save();
    const ino_t first = inode();
    ASSERT_NE(first, ino_t(0));
    save();
    // Nothing changed since the last save, so the file and its inode stay the same.
    EXPECT_EQ(inode(), first);
    add("SPORT;5");
    save();
    EXPECT_NE(inode(), first);
    EXPECT_EQ(readBytes(path()), QByteArray("Program Service =350=;Time =80=;\r\nNEWS;10\r\nSPORT;5\r\n"));
}

// A loaded file is never written back unless the table changed: Windows files (CR LF, code-page bytes), other
// line ends, UTF-8 text, rows with more separators than columns, a lone CR inside a row and bytes of no
// text all stay as they are. Once the table is edited, the file is written in the Windows form, every row
// as it was read.
TEST_F(StringTableTest, LoadedFilesStayAsTheyAreUntilTheTableChanges)
{
    // The form expected after an edit when the file used LF, CR or no final line end: CR LF line
    // ends, and the UTF-8 "Да" as two code-page bytes.
    const QByteArray mixed = "Program Service =350=;Time =80=;\r\n\xc4\xe0;1\r\nB;2\r\n";
    // A null second entry means the file must still be the same after an edit.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"Program Service =350=;Time =80=;\r\n\xcd\xce\xc2\xce\xd1\xd2\xc8;10\r\n%Time2%;5\r\n", {}},
        {"RadioText=80=RadioText;Time=80=Time;\r\nNow: <TA1 on air> \xe9\xf6\xf3;2.5\r\n", {}},
        {"Program Service =400=;Time =80=;\r\n", {}},
        {"Program Service =350=1=2;Time =80=;\r\n;\r\nA;\r\n;7\r\n", {}},
        {"Program Service =350=;Time =80=;\r\nCall us: 555-1234; open 24/7;10\r\nA;5;extra\r\n", {}},
        {"Program Service =350=;Time =80=;\r\nA\rB;5\r\n", {}},
        {"Program Service =350=;Time =80=;\nДа;1\nB;2\n", mixed},
        {"Program Service =350=;Time =80=;\rДа;1\rB;2", mixed},
        {"Program Service =350=;Time =80=;\r\nДа;1\r\nB;2", mixed},
        {QByteArray("\x7f"
                    "ELF\x02\x01\x00\x00\r\n\x00\x00;\xff\r\x00",
                    17),
         {}},
    };
    for (const auto &[file, edited] : cases) {
        writeBytes(path(), file);
        load();
        // A save straight after a load has nothing to write, so every file must come back byte for
        // byte.
        save();
        EXPECT_EQ(readBytes(path()), file) << "no edit: " << file.constData();
        add("NEW;1");
        // Deleting the added row brings the rows back to what was read, yet the table counts as
        // changed and the next save writes.
        Fire<&ThiStringTableMT::doDelete>(*table, IntegerData(table->rowCount() - 1));
        save();
        // A file of no table form comes out in another form once edited; the others as below.
        if (!file.startsWith("Program")) continue;
        EXPECT_EQ(readBytes(path()), edited.isNull() ? file : edited) << "edited: " << file.constData();
    }
}

TEST_F(StringTableTest, LoadingTakesColumnsWidthsAndRowsFromTheFile)
{
    // A definition with a width keeps it; "Extra" has no width and gets 80. A row with more cells
    // than columns is kept whole.
    writeBytes(path(), "RadioText=120=RadioText;Time=80=Time;Extra;\r\nA;1;x\r\nB;2;y;z\r\n");
    add("old;1");
    rec.entries.clear();
    load();
    EXPECT_EQ(captionsOf(*table), (std::vector<QByteArray>{"RadioText|120", "Time|80", "Extra|80"}));
    EXPECT_EQ(rowsOf(*table), (std::vector<QByteArray>{"A;1;x", "B;2;y;z"}));
    // The load replaces the old rows and reports one change.
    EXPECT_EQ(rec.order(), std::vector<uint16_t>{0});
}

// In each case the file's header names no column: an empty file, an empty first line, a lone ';'
// and a line of '#' fields.
TEST_F(StringTableTest, AFileWithoutColumnsKeepsTheColumnsTheTableWasMadeWith)
{
    struct Case
    {
        QByteArray file;
        std::vector<QByteArray> rows;
    };
    const Case cases[] = {
        {"", {}},
        {"\r\nNEWS;10\r\n", {"NEWS;10"}},
        {";\r\nNEWS;10\r\n", {"NEWS;10"}},
        {"#255#0#16777215#0\r\nNEWS;10\r\n", {"NEWS;10"}},
    };
    for (const Case &c : cases) {
        table = makeTable(DpsColumns);
        // The widened first column returns to its defined 350 after the load, so a load resets the
        // widths as well.
        table->view()->header()->resizeSection(0, 200);
        add("kept?;1");
        rec.entries.clear();
        writeBytes(path(), c.file);
        load();
        EXPECT_EQ(captionsOf(*table), (std::vector<QByteArray>{"Program Service |350", "Time |80"}));
        EXPECT_EQ(rowsOf(*table), c.rows);
        // Even an empty file counts as a load that changed the table, and it is reported once.
        EXPECT_EQ(rec.order(), std::vector<uint16_t>{0});
    }
}

TEST_F(StringTableTest, TheFirstLineIsAlwaysTheHeader)
{
    writeBytes(path(), "NEWS;10\r\nWEATHER;5\r\n");
    load();
    // The first line is read as the header even when it looks like a row, so NEWS and 10 become
    // captions with the default width of 80.
    EXPECT_EQ(captionsOf(*table), (std::vector<QByteArray>{"NEWS|80", "10|80"}));
    EXPECT_EQ(rowsOf(*table), std::vector<QByteArray>{"WEATHER;5"});
}

TEST_F(StringTableTest, AMissingOrUnreadableFileChangesNothing)
{
    add("NEWS;10");
    rec.entries.clear();
    // The first load finds no file; the second meets a folder at the path. Neither load touches
    // the table or reports anything.
    load();
    QDir(dir.path()).mkdir(QStringLiteral("DPS monday.dat"));
    load();
    EXPECT_EQ(rowsOf(*table), std::vector<QByteArray>{"NEWS;10"});
    EXPECT_EQ(captionsOf(*table), (std::vector<QByteArray>{"Program Service |350", "Time |80"}));
    EXPECT_TRUE(rec.entries.empty());
}

// Only a regular file of at most 1 MiB is read, without blocking: a FIFO, a link to the zero device, a
// folder or a larger file leaves the table as it was and is logged once; without an edit there is nothing
// to save, and a save after an edit is refused (logged once) and never writes over it.
TEST_F(StringTableTest, AFileThatIsNoRegularFileOfSaneSizeIsNeitherReadNorWrittenOver)
{
    const QByteArray name = QFile::encodeName(path());
    const struct
    {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(name.constData(), 0600), 0); }},
        {"link to the zero device", [&] { ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0); }},
        {"folder", [&] { ASSERT_TRUE(QDir().mkdir(path())); }},
        {"file over 1 MiB",
         [&] {
             writeBytes(path(), "Program Service =350=;Time =80=;\r\n" +
                                    QByteArray(ThiStringTableMT::MaxFileSize, 'x') + ";5\r\n");
         }},
    };
    // lstat examines the link itself and not /dev/zero. The inode, mode, size and modification
    // time together show any write or replacement.
    const auto state = [&] {
        struct stat st = {};
        ::lstat(name.constData(), &st);
        return std::tuple(st.st_ino, st.st_mode, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file, link or folder left by the previous case; remove and rmdir each fail
        // harmlessly on the other kind.
        QFile::remove(path());
        QDir().rmdir(path());
        c.make();
        const auto before = state();
        table = makeTable(DpsColumns);
        LoggedWarnings log;
        load();
        load();
        save();
        EXPECT_EQ(table->rowCount(), 0);
        // Two loads and a save with no edit leave one warning in all; the save has nothing to
        // write.
        EXPECT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        add("NEWS;10");
        save();
        save();
        EXPECT_EQ(rowsOf(*table), std::vector<QByteArray>{"NEWS;10"});
        // After the edit, the two saves add one more warning together, and it names the path that
        // could not be saved.
        ASSERT_EQ(log.lines().size(), 2) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().last().startsWith(QStringLiteral("quiven: cannot save ") + path()))
            << log.lines().last().toStdString();
        EXPECT_TRUE(state() == before);
    }
}

// A day whose file is missing has nothing to save until an entry is added. The file then written is its
// owner's alone, as is a file written over one that others could read.
TEST_F(StringTableTest, AMissingFileWaitsForAnEditAndFilesAreWrittenForTheOwnerAlone)
{
    // With a umask of 022 a new file would normally get 0644, so 0600 shows that the save
    // restricts the file itself.
    const mode_t savedMask = ::umask(022);
    load();
    save();
    // Loading a missing file and saving without an edit creates no file.
    EXPECT_FALSE(QFile::exists(path()));
    add("NEWS;10");
    save();
    EXPECT_EQ(FileMode(path()), 0600);
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
    add("SPORT;5");
    save();
    EXPECT_EQ(readBytes(path()), QByteArray("Program Service =350=;Time =80=;\r\nNEWS;10\r\nSPORT;5\r\n"));
    // The file had been made 0644, and the new file that replaces it is 0600 again.
    EXPECT_EQ(FileMode(path()), 0600);
    ::umask(savedMask);
}

// A file read with LF line ends grows by a byte a line when it is written in the Windows form: a table
// that would save to more than the 1 MiB a day file is read up to is refused, and the old file kept.
TEST_F(StringTableTest, ASaveLargerThanADayFileIsReadUpToIsRefused)
{
    // Each row is 64 + 3 = 67 bytes with LF. Written with CR LF it grows to 68, so more than 15000
    // rows add more than 15000 bytes and push the save over the limit.
    const QByteArray row = QByteArray(64, 'R') + ";5\n";
    QByteArray bytes = "Program Service =350=;Time =80=;\n";
    // Stops while the file is still at most MaxFileSize bytes, so the file itself loads.
    while (bytes.size() + row.size() <= ThiStringTableMT::MaxFileSize)
        bytes += row;
    writeBytes(path(), bytes);
    load();
    ASSERT_GT(table->rowCount(), 15000);
    add("NEW;1");
    LoggedWarnings log;
    save();
    save();
    // The refused save leaves the old file as it was, and the two saves log one warning together.
    EXPECT_EQ(readBytes(path()), bytes);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().contains(QStringLiteral("larger than 1 MiB")))
        << log.lines().first().toStdString();
}

TEST_F(StringTableTest, ASaveThatCannotCreateTheFileLeavesTheTableAndTheFolder)
{
    add("NEWS;10");
    table->FileName = dir.filePath(QStringLiteral("missing folder/DPS monday.dat")).toLocal8Bit();
    save();
    // A failed save does not create the missing folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing folder"))));
    EXPECT_EQ(rowsOf(*table), std::vector<QByteArray>{"NEWS;10"});
}

TEST_F(StringTableTest, AWidenedColumnIsSavedWithItsWidthAndRestoredByLoading)
{
    // A column widened in the header view is saved with its new width, here 400.
    table->view()->header()->resizeSection(0, 400);
    save();
    EXPECT_TRUE(readBytes(path()).startsWith("Program Service =400=;Time =80=;\r\n"));
    table = makeTable(DpsColumns);
    load();
    EXPECT_EQ(table->columnWidth(0), 400);
}

// No byte of a row is dropped: the seconds are after the last separator, the text is all before it.
TEST_F(StringTableTest, RowsKeepEveryByteAndTheLastCellComesAfterTheLastSeparator)
{
    const std::pair<QByteArray, QByteArray> rows[] = {
        {"Call us: 555-1234; open 24/7;10", "Call us: 555-1234; open 24/7"},
        {"A;5;extra", "A;5"},
        {"NEWS", "NEWS"},
        {"", ""},
        {";7", ""},
    };
    for (const auto &[row, text] : rows)
        add(row);
    // The first column shows everything before the last ';' and the second the part after it; a
    // row without a ';' is all text, and ";7" has an empty text. readRow still gives every byte of
    // the row.
    for (int i = 0; i < int(std::size(rows)); ++i) {
        EXPECT_EQ(readRow(i), rows[i].first);
        EXPECT_EQ(table->view()->model()->index(i, 0).data().toString().toLatin1(), rows[i].second);
    }
    EXPECT_EQ(table->view()->model()->index(0, 1).data().toString(), QStringLiteral("10"));
    // Each add reports one change.
    EXPECT_EQ(rec.order(), (std::vector<uint16_t>(std::size(rows), 0)));
}

TEST_F(StringTableTest, DeleteAndClearChangeOnlyWhatTheyName)
{
    for (const char *row : {"A;1", "B;2", "C;3"})
        add(row);
    rec.entries.clear();
    // Indexes -1, 3 and 100 lie outside the three rows and a string names no row, so none of them
    // deletes or reports anything.
    for (int32_t outside : {-1, 3, 100})
        Fire<&ThiStringTableMT::doDelete>(*table, IntegerData(outside));
    Fire<&ThiStringTableMT::doDelete>(*table, StringData(""));
    EXPECT_TRUE(rec.entries.empty());
    Fire<&ThiStringTableMT::doDelete>(*table, IntegerData(1));
    EXPECT_EQ(rowsOf(*table), (std::vector<QByteArray>{"A;1", "C;3"}));
    // Clear removes every row but keeps both columns; there are two change reports in all, one for
    // the delete and one for the clear.
    Fire<&ThiStringTableMT::doClear>(*table);
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(rec.order(), (std::vector<uint16_t>{0, 0}));
}

TEST_F(StringTableTest, TheDataOutputsOfAnEmptyAndAFilledTable)
{
    // An empty table has no last index, its selection is -1, and reading row 0 fails.
    EXPECT_TRUE(IsNone(Ask<&ThiStringTableMT::getLastIndex>(*table)));
    EXPECT_EQ(ToInteger(Ask<&ThiStringTableMT::getSelected>(*table)), -1);
    EXPECT_EQ(readRow(0), QByteArray("(fails)"));
    add("A;1");
    add("B;2");
    EXPECT_EQ(ToInteger(Ask<&ThiStringTableMT::getLastIndex>(*table)), 1);
    EXPECT_EQ(readRow(1), QByteArray("B;2"));
    EXPECT_EQ(readRow(2), QByteArray("(fails)"));
    EXPECT_EQ(readRow(-1), QByteArray("(fails)"));

    TData rows = Ask<&ThiStringTableMT::getRows>(*table);
    auto *array = static_cast<TArrayAccessor *>(rows.ref);
    EXPECT_EQ(array->itemCount(), 2);
    TData index = IntegerData(0), value = StringData("Z;9;extra");
    // writeItem replaces row 0 whole, its extra cell included, and appendItem adds a row at the
    // end.
    array->writeItem(index, value);
    TData appended = StringData("Y;8");
    array->appendItem(appended);
    EXPECT_EQ(rowsOf(*table), (std::vector<QByteArray>{"Z;9;extra", "B;2", "Y;8"}));
}

TEST_F(StringTableTest, AClickSelectsARowAndEveryPressIsReportedWithItsButton)
{
    add("A;1");
    add("B;2");
    QTreeView *view = table->view();
    const QRect second = view->visualRect(view->model()->index(1, 0));
    click(view->viewport(), Qt::LeftButton, second.center());
    EXPECT_EQ(ToInteger(Ask<&ThiStringTableMT::getSelected>(*table)), 1);
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, second.center());
    QTest::keyClick(view, Qt::Key_F2);
    QTest::keyClick(view, Qt::Key_Return);
    // The left press is reported as 0 and the right press as 1. F2 and Return open no editor and
    // change no row.
    EXPECT_EQ(rec.texts(1), (std::vector<QByteArray>{"0", "1"}));
    EXPECT_EQ(view->findChild<QLineEdit *>(), nullptr) << "no cell editor opened";
    EXPECT_EQ(rowsOf(*table), (std::vector<QByteArray>{"A;1", "B;2"}));
}

// A full disk: the save fails, the old file stays, the failure is logged once, and a later save writes the
// table once there is room.
TEST_F(StringTableTest, ASaveOnAFullDiskKeepsTheOldFileAndALaterSaveWritesTheTable)
{
    SmallTmpfs disk(dir.filePath(QStringLiteral("full")));
    // The test needs its own small tmpfs and is skipped when one cannot be mounted.
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().constData()
                     << "; ASaveThatCannotCreateTheFileLeavesTheTableAndTheFolder covers a failed save";
    const QByteArray old = "Program Service =350=;Time =80=;\r\nOLD;5\r\n";
    const QString file = disk.filePath(QStringLiteral("DPS monday.dat"));
    writeBytes(file, old);
    table->FileName = QFile::encodeName(file);
    load();
    add("NEW;10");
    // Fills the disk with a "filler" file, so the next write runs out of space.
    ASSERT_TRUE(disk.fill());
    {
        LoggedWarnings log;
        save();
        save();
        // The two failing saves give one warning between them.
        EXPECT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    }
    EXPECT_EQ(readBytes(file), old);
    // Only the old file and the filler remain, so the failed save left no partial file behind.
    EXPECT_EQ(QDir(disk.filePath(".")).entryList(QDir::Files), (QStringList{"DPS monday.dat", "filler"}));
    disk.empty();
    save();
    // Once there is room, a save writes the whole table, the kept row followed by the new one.
    EXPECT_EQ(readBytes(file), old + "NEW;10\r\n");
}

TEST_F(StringTableTest, TenThousandRowsLoadAndSaveWhole)
{
    QByteArray bytes = "Program Service =350=;Time =80=;\r\n";
    for (int i = 0; i < 10000; ++i)
        bytes += "Entry " + QByteArray::number(i) + ";" + QByteArray::number(i % 60) + "\r\n";
    writeBytes(path(), bytes);
    load();
    EXPECT_EQ(table->rowCount(), 10000);
    // Row i ends in i % 60 seconds, so row 9999 has 9999 - 60 * 166 = 39.
    EXPECT_EQ(readRow(9999), QByteArray("Entry 9999;39"));
    save();
    // The save comes out byte for byte the same as the file, so 10000 rows survive a load and a
    // save whole.
    EXPECT_EQ(readBytes(path()), bytes);
}

TEST(StringTableFormat, ColumnDefinitionsAsSaved)
{
    struct Case
    {
        QByteArray definition;
        int width;
        QByteArray saved;
    };
    // The width field is replaced by the current width; a bare caption becomes
    // "caption=width=caption"; the fields after the width are kept; "=" becomes "=80=".
    const Case cases[] = {
        {"Program Service =350", 350, "Program Service =350="},
        {"Program Service =350", 400, "Program Service =400="},
        {"Time =80=", 80, "Time =80="},
        {"RadioText", 80, "RadioText=80=RadioText"},
        {"Caption=10=2=1", 40, "Caption=40=2=1"},
        {"=", 80, "=80="},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SavedColumnDefinition(c.definition, c.width), c.saved) << c.definition.constData();
}

TEST(StringTableFormat, HeaderLinesAndTheColumnsTheyName)
{
    struct Case
    {
        QByteArray line;
        QList<QByteArray> definitions;
    };
    // Empty definitions between ';' are dropped; a trailing "##" is cut from the caption, and in
    // these cases any other '#' leaves the line with no column at all.
    const Case cases[] = {
        {"Program Service =350=;Time =80=;", {"Program Service =350=", "Time =80="}},
        {"RadioText=80=RadioText;Time=80=Time", {"RadioText=80=RadioText", "Time=80=Time"}},
        {"A#;B#;", {}},
        {"A##", {"A"}},
        {"", {}},
        {";", {}},
        {"#1#2#3#4", {}},
        {"A#B", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HeaderDefinitions(c.line), c.definitions) << c.line.constData();
}

TEST(StringTableFormat, ColumnDefinitionParts)
{
    // The caption is everything before the first '=' with its trailing space, the second field is
    // the width, and a third field of 3 gives right alignment.
    const TColumnSpec full = ParseColumnDefinition("Program Service =350=3=1", 80);
    EXPECT_EQ(full.caption, QByteArray("Program Service "));
    EXPECT_EQ(full.width, 350);
    EXPECT_EQ(full.alignment, Qt::AlignRight);
    const TColumnSpec bare = ParseColumnDefinition("Time", 80);
    EXPECT_EQ(bare.caption, QByteArray("Time"));
    EXPECT_EQ(bare.width, 80);
    // A missing or non-numeric width falls back to the default passed in, here 80.
    EXPECT_EQ(ParseColumnDefinition("Time=wide", 80).width, 80);
}
