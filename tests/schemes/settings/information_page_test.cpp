// SPDX-License-Identifier: GPL-3.0-or-later
// The information page: the tag list, a click on a tag copies it, and the page opens the help document.
#include "controls/FindControl.h"
#include "controls/HintTip.h"
#include "schemes/common/TextTagTable.h"
#include "schemes/settings/InformationPage.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScratchOpener.h"
#include "support/SubSchemeHarness.h"
#include "support/UserActions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <memory>

namespace {

class InformationPageTest : public ProgramFolderFixture, public UserActions
{
  protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        m_window = std::make_unique<QWidget>();
        m_window->setGeometry(50, 50, 600, 400);
        m_page = std::make_unique<SubSchemeHarness>(InformationPage::EventCount, &InformationPage::create,
                                                    m_window.get());
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override
    {
        m_page.reset();
        m_window.reset();
        SetHooksEnabled(false);
        ProgramFolderFixture::TearDown();
    }

    static QString hintOf(QWidget *w)
    {
        for (QObject *child : w->children())
            if (auto *tip = dynamic_cast<THintTip *>(child)) return tip->text();
        return QString();
    }

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<SubSchemeHarness> m_page;

    QWidget *controlRoot() const override { return m_window.get(); }
};

} // namespace

TEST_F(InformationPageTest, ClickingATagCopiesItsCaption)
{
    QWidget *page = control("InformationPage");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->geometry(), QRect(83, 46, 470, 315));
    EXPECT_NE(control("Tags for Zentrak:"), nullptr);
    const QByteArray tags[] = {"%Time1%", "%Time2%", "%Date%", "%Day%", "%Temp%",     "%NPFile%",
                               "<TA1>",   "<TA0>",   "<TP1>",  "<TP0>", "<M/S0...1>", "<PTY0-31>"};
    int previousTop = -1;
    for (const QByteArray &tag : tags) {
        SCOPED_TRACE(tag.toStdString());
        QWidget *label = control(tag);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(hintOf(label), QStringLiteral("Copy"));
        EXPECT_GT(label->y(), previousTop);
        EXPECT_TRUE(page->rect().contains(label->geometry()));
        previousTop = label->y();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(tag));
    }
}

TEST_F(InformationPageTest, DescriptionsStandBesideTheirTagsAndCopyNothing)
{
    QWidget *pty = control("<PTY0-31>");
    auto *description = qobject_cast<QLabel *>(
        control("Change PTY from DPS Scheduler.For example:\r\n<PTY1> = News, <PTY2> = Affairs"));
    ASSERT_NE(pty, nullptr);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->y(), pty->y());
    EXPECT_GT(description->x(), pty->x() + pty->width() - 1);
    // Both lines of the summary fit in its label, and the label in the page.
    EXPECT_GE(description->height(), 2 * description->fontMetrics().height());
    EXPECT_TRUE(control("InformationPage")->rect().contains(description->geometry()));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(description, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// A row added to the tag table is listed, and still on the page (the page has room for one more).
TEST_F(InformationPageTest, EveryTagOfTheTableFitsOnThePage)
{
    const QRect page = control("InformationPage")->rect();
    for (const TextTag::Entry &entry : TextTag::Entries()) {
        SCOPED_TRACE(entry.tag);
        QWidget *tag = control(entry.tag);
        auto *description = qobject_cast<QLabel *>(control(entry.description));
        ASSERT_NE(tag, nullptr);
        ASSERT_NE(description, nullptr);
        EXPECT_TRUE(page.contains(tag->geometry()));
        EXPECT_TRUE(page.contains(description->geometry()));
    }
}

TEST_F(InformationPageTest, ShowPageBringsThePageToTheFront)
{
    QWidget *page = control("InformationPage");
    auto *other = new QWidget(m_window.get());
    other->setGeometry(page->geometry());
    other->show();
    EXPECT_EQ(m_window->childAt(page->geometry().center()), other);
    m_page->fire(InformationPage::ShowPage);
    EXPECT_TRUE(page->isAncestorOf(m_window->childAt(page->geometry().center())) ||
                m_window->childAt(page->geometry().center()) == page);
}

TEST_F(InformationPageTest, OpenDocumentOpensTheNamedFileFromTheProgramFolder)
{
    ScratchOpener opener;
    m_page->fire(InformationPage::OpenDocument, StringData("help.pdf         "));
    EXPECT_TRUE(opener.paths().isEmpty()); // no such file yet: nothing opens
    writeBytes(homeFile(QStringLiteral("help.pdf")), "%PDF");
    m_page->fire(InformationPage::OpenDocument, StringData("help.pdf         "));
    ASSERT_TRUE(ScratchOpener::waitUntilOpenersEnded());
    EXPECT_EQ(opener.paths(), QStringList{homeFile(QStringLiteral("help.pdf"))});
}
