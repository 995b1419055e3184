// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of files other programs write: what it reports, and that a failed read keeps the last text.
#include "elements/hiTextFile.h"
#include "runtime/Read.h"
#include "support/Recorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

enum : uint16_t { ReadPoint, MissingPoint };

TEST(TextFileTest, ReadsReportTheTextOrTheMissingNameAndKeepTheLastText)
{
    SetHooksEnabled(true);
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.path() + QStringLiteral("/title.txt"));
    Recorder events;
    THITextFile file;
    file.FileName = name;
    file.onRead = Recorder::input(&events, ReadPoint);
    file.onMissing = Recorder::input(&events, MissingPoint);
    const auto read = [&] {
        FireNone(Point<&THITextFile::doRead>(&file));
        TData text;
        file.getText(text, 0);
        return ToString(text);
    };

    const struct
    {
        const char *what;
        std::optional<QByteArray> bytes; // nothing: the file is removed
        uint16_t event;
        QByteArray reported;
        QByteArray kept;
    } steps[] = {
        {"missing at first", std::nullopt, MissingPoint, name, ""},
        {"a title", QByteArray("ONE\nTWO"), ReadPoint, "ONE\r\nTWO", "ONE\r\nTWO"},
        {"removed while replaced", std::nullopt, MissingPoint, name, "ONE\r\nTWO"},
        {"empty", QByteArray(), ReadPoint, "", ""},
    };
    for (const auto &step : steps) {
        QFile::remove(QFile::decodeName(name));
        if (step.bytes) {
            QFile f(QFile::decodeName(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*step.bytes);
        }
        events.entries.clear();
        EXPECT_EQ(read(), step.kept) << step.what;
        ASSERT_EQ(events.entries.size(), 1u) << step.what;
        EXPECT_EQ(events.entries[0].index, step.event) << step.what;
        EXPECT_EQ(ToString(events.entries[0].value), step.reported) << step.what;
    }
}

} // namespace
