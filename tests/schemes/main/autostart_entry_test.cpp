// SPDX-License-Identifier: GPL-3.0-or-later
// The autostart option's element: it writes and removes the desktop session's entry.
#include "runtime/MessageBox.h"
#include "schemes/main/AutostartEntry.h"
#include "support/ProgramFolderFixture.h"

#include <QFileInfo>

namespace {

std::vector<std::pair<QByteArray, QByteArray>> g_boxes;

void recordBox(const QByteArray &text, const QByteArray &caption)
{
    g_boxes.emplace_back(text, caption);
}

const QByteArray FailureText =
    "\xcd\xe5 \xf3\xe4\xe0\xeb\xee\xf1\xfc \xef\xf0\xee\xe8\xe7\xe2\xe5\xf1\xf2\xe8 "
    "\xe7\xe0\xef\xe8\xf1\xfc \xe2 \xf0\xe5\xe5\xf1\xf2\xf0";

class AutostartEntryTest : public ProgramFolderFixture
{
  protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        g_boxes.clear();
        m_previous = SetMessageBoxFunction(recordBox);
        // As the other settings page's option has it: the entry "Quiven" starts the executable.
        m_entry.Name = QStringLiteral("Quiven");
        m_entry.Executable = QStringLiteral("/opt/Quiven 2/quiven");
    }
    void TearDown() override
    {
        SetMessageBoxFunction(m_previous);
        ProgramFolderFixture::TearDown();
    }

    void fire(void (TAutostartEntry::*input)(TData &, uint16_t))
    {
        TData data;
        (m_entry.*input)(data, 0);
    }
    QString entry() const { return config() + QStringLiteral("/autostart/Quiven.desktop"); }

    TAutostartEntry m_entry;

  private:
    TMessageBoxFunction m_previous = nullptr;
};

TEST_F(AutostartEntryTest, WriteCreatesTheEntryAndRemoveRemovesIt)
{
    fire(&TAutostartEntry::doWrite);
    EXPECT_TRUE(readBytes(entry()).contains("\nExec=\"/opt/Quiven 2/quiven\"\n"));
    fire(&TAutostartEntry::doRemove);
    EXPECT_FALSE(QFileInfo::exists(entry()));
    fire(&TAutostartEntry::doRemove);
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(AutostartEntryTest, AFailedWriteShowsTheMessage)
{
    writeBytes(root() + QStringLiteral("/file"), "x");
    qputenv("XDG_CONFIG_HOME", (root() + QStringLiteral("/file/config")).toLocal8Bit());
    fire(&TAutostartEntry::doWrite);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].first, FailureText);
    EXPECT_EQ(g_boxes[0].second, "String-Debug");
    fire(&TAutostartEntry::doRemove);
    EXPECT_EQ(g_boxes.size(), 1u);
    // A write nobody asked for just then (the start-up's) shows nothing.
    fire(&TAutostartEntry::doWriteLogged);
    EXPECT_EQ(g_boxes.size(), 1u);
}

} // namespace
