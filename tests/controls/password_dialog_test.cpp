// SPDX-License-Identifier: GPL-3.0-or-later
// The remote control's password dialog, answered as a user would: a password is taken only when it is
// long enough and typed the same twice; otherwise the dialog asks again and says why.
#include "controls/hiPasswordDialog.h"
#include "support/HookedTest.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>
#include <QTimer>
#include <optional>

namespace {

// Answers each input dialog as it opens with the next entry (nullopt: Cancel) and keeps its prompt.
class Typist
{
  public:
    explicit Typist(std::vector<std::optional<QString>> entries) : m_entries(std::move(entries))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(5);
    }
    QStringList prompts;

  private:
    void answer()
    {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == m_last || !dialog->isVisible()) return;
        m_last = dialog;
        prompts << dialog->labelText();
        const std::optional<QString> entry = m_next < m_entries.size() ? m_entries[m_next++] : std::nullopt;
        if (!entry) {
            dialog->reject();
            return;
        }
        dialog->setTextValue(*entry);
        dialog->accept();
    }

    std::vector<std::optional<QString>> m_entries;
    size_t m_next = 0;
    QPointer<QInputDialog> m_last;
    QTimer m_timer;
};

class PasswordDialogTest : public HookedTest
{
};

TEST_F(PasswordDialogTest, TakesOnlyAPasswordOfTenCharactersTypedTheSameTwice)
{
    const QString asked = QStringLiteral("New password:"), again = QStringLiteral("The same password again:");
    const QString tooShort = QStringLiteral("The password must have at least 10 characters. New password:");
    const QString differed = QStringLiteral("The two entries differed. New password:");
    const struct
    {
        std::vector<std::optional<QString>> entries;
        QStringList prompts;
        std::vector<QByteArray> taken;
    } cases[] = {
        {{QStringLiteral("123456789"), std::nullopt}, {asked, tooShort}, {}},
        {{QString(), QStringLiteral("123456789"), QStringLiteral("1234567890"), QStringLiteral("1234567890")},
         {asked, tooShort, tooShort, again},
         {"1234567890"}},
        {{QStringLiteral("abcdefghij"), QStringLiteral("abcdefghik"), std::nullopt},
         {asked, again, differed},
         {}},
        // Characters, not bytes or UTF-16 units: ten accented letters pass, nine emoji do not.
        {{QString(10, QChar(0xe9)), QString(10, QChar(0xe9))},
         {asked, again},
         {QString(10, QChar(0xe9)).toUtf8()}},
        {{QString(QStringLiteral(u"😀")).repeated(9), std::nullopt}, {asked, tooShort}, {}},
        {{QStringLiteral("abcdefghij"), std::nullopt}, {asked, again}, {}},
    };
    for (const auto &c : cases) {
        Recorder taken;
        THIPasswordDialog dialog(nullptr);
        dialog.onPassword = Recorder::input(&taken);
        Typist typist(c.entries);
        FireNone(Point<&THIPasswordDialog::doAsk>(&dialog));
        EXPECT_EQ(typist.prompts, c.prompts);
        EXPECT_EQ(taken.texts(), c.taken);
    }
}

} // namespace
