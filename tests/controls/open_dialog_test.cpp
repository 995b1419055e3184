// SPDX-License-Identifier: GPL-3.0-or-later
// The file-open dialog element: where it starts, its filter, and what an answer or a cancel does.
#include "controls/hiOpenDialog.h"
#include "platform/FileDialog.h"
#include "runtime/Read.h"
#include "support/Recorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// g_asked records the last call as title|filter|folder. g_answer is what the fake dialog returns,
// and an empty answer stands for Cancel.
QString g_asked;
QString g_answer;
QString answer(const QString &title, const QString &filter, const QString &folder)
{
    g_asked = title + QLatin1Char('|') + filter + QLatin1Char('|') + folder;
    return g_answer;
}

TEST(OpenDialogTest, StartsInTheFolderOfTheCurrentPathAndReportsTheChosenFile)
{
    SetHooksEnabled(true);
    // Puts the fake in place of the real file dialog and keeps the previous function, which is
    // restored at the end.
    const TOpenFileFunction previous = SetOpenFileFunction(answer);
    QTemporaryDir dir;
    const QString existing = dir.path() + QStringLiteral("/title.txt");
    // Creates an empty file, so this case starts from a file that really exists.
    QFile(existing).open(QIODevice::WriteOnly);
    // A folder whose name the single-byte code page cannot hold.
    const QString accented = dir.path() + QStringLiteral(u"/café 音楽");
    QDir().mkpath(accented);
    Recorder events;
    THIOpenDialog dialog;
    dialog.Title = "Select Dynamic PS text file";
    dialog.Filter = "txt|*.txt*";
    dialog.onExecute = Recorder::input(&events, 0);
    dialog.onCancel = Recorder::input(&events, 1);

    const struct
    {
        QString current;
        QString chosen;
        QString folder;
        std::vector<QByteArray> reported;
    } cases[] = {
        {existing, QStringLiteral("/srv/np.txt"), dir.path(), {"/srv/np.txt"}},
        // Paths travel as the file system's bytes, both ways.
        {accented + QStringLiteral("/np.txt"),
         QStringLiteral(u"/srv/Motörhead/Ελλάδα.txt"),
         accented,
         {QStringLiteral(u"/srv/Motörhead/Ελλάδα.txt").toUtf8()}},
        {dir.path() + QStringLiteral("/not yet there.txt"), QString(), dir.path(), {""}},
        {QStringLiteral("/no/such/folder/x.txt"), QString(), QDir::homePath(), {""}},
        {QString(), QString(), QDir::homePath(), {""}},
        // A relative name is read from the current folder, so the dialog starts there.
        {QStringLiteral("np.txt"), QString(), QDir::currentPath(), {""}},
    };
    for (const auto &c : cases) {
        g_answer = c.chosen;
        events.entries.clear();
        // FileName holds file-system bytes, so QFile::encodeName is used to convert the test's
        // QString.
        dialog.FileName = QFile::encodeName(c.current);
        FireNone(Point<&THIOpenDialog::doExecute>(&dialog));
        // The dialog starts in the folder of FileName when that folder exists; otherwise it starts
        // in the home folder, and a relative name starts it in the current folder.
        EXPECT_EQ(g_asked, QStringLiteral("Select Dynamic PS text file|txt (*.txt*)|") + c.folder)
            << c.current.toStdString();
        EXPECT_EQ(events.texts(), c.reported);
        // Each execute gives exactly one event: onExecute (0) with the chosen path, or onCancel
        // (1) with an empty text.
        EXPECT_EQ(events.order(), std::vector<uint16_t>{uint16_t(c.chosen.isEmpty() ? 1 : 0)});
    }
    SetOpenFileFunction(previous);
}

TEST(OpenDialogTest, FiltersInTheDialogsForm)
{
    // Each "caption|patterns" pair becomes "caption (patterns)", with ';' between patterns turned
    // into spaces and pairs joined by ";;"; an empty filter gives a null QString.
    EXPECT_EQ(THIOpenDialog::DialogFilter("txt|*.txt*"), QStringLiteral("txt (*.txt*)"));
    EXPECT_EQ(THIOpenDialog::DialogFilter("Texts|*.txt;*.log|All|*"),
              QStringLiteral("Texts (*.txt *.log);;All (*)"));
    EXPECT_EQ(THIOpenDialog::DialogFilter(""), QString());
}

} // namespace
