// The RDS settings page built as the main window builds it: its events recorded, its line end and link
// flag answered by the test, its controls on real widgets.
#pragma once

#include "controls/FindControl.h"
#include "runtime/hiMultiElement.h"
#include "schemes/RdsSettingsPage.h"
#include "support/ProgramFolderFixture.h"
#include "support/Recorder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <memory>

class RdsSettingsPageFixture : public ProgramFolderFixture
{
  protected:
    using Page = RdsSettingsPage;

    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        m_window.resize(565, 464);
    }
    void TearDown() override
    {
        m_page.reset();
        ProgramFolderFixture::TearDown();
    }

    // Builds the page with `lineEnd` as the model's line end, loads `settings` (written as rds.ini, none
    // when null) and forgets what that sent.
    void start(const QByteArray &lineEnd = "\r\n", const QByteArray &settings = QByteArray())
    {
        build(lineEnd, settings);
        fire(Page::Load);
        rec.entries.clear();
    }
    void build(const QByteArray &lineEnd = "\r\n", const QByteArray &settings = QByteArray())
    {
        if (!settings.isNull()) writeBytes(homeFile("rds.ini"), settings);
        answers.answers[Page::LineTerminator] = StringData(lineEnd);
        answers.answers[Page::LinkConnected] = IntegerData(1);
        m_page =
            std::make_unique<THIMultiElement>(Page::EventCount, Page::DataInputCount, &m_window);
        for (uint16_t i = 0; i < Page::EventCount; ++i)
            m_page->onEvent[i] = Recorder::input(&rec, i);
        for (uint16_t i = 0; i < Page::DataInputCount; ++i)
            m_page->dtData[i] = Recorder::answer(&answers, i);
        m_page->setCreateRoutine(&RdsSettingsPage::create);
        rec.entries.clear();
    }
    void fire(uint16_t input, const TData &value = TData())
    {
        FireData(Point<&THIMultiElement::doWork>(m_page.get(), input), value);
    }
    void fire(uint16_t input, int32_t value) { fire(input, IntegerData(value)); }
    TData pull(uint16_t output)
    {
        TData d;
        PullValue(Point<&THIMultiElement::getData>(m_page.get(), output), d);
        return d;
    }

    template <class T = QWidget> T *control(const QByteArray &name)
    {
        return FindControl<T>(&m_window, name);
    }
    void click(const QByteArray &name)
    {
        QWidget *w = control(name);
        ASSERT_NE(w, nullptr) << name.constData();
        // Near the left edge: on a check box's mark, on a button's face, on a label's text.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    }
    // Replaces the text of an edit by typing.
    void type(const QByteArray &edit, const QByteArray &text)
    {
        auto *line = control<QLineEdit>(edit);
        ASSERT_NE(line, nullptr) << edit.constData();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, QString::fromLatin1(text));
    }
    std::vector<QByteArray> commands() const { return rec.texts(Page::Command); }
    // The panel on top of the others.
    QString frontPanel()
    {
        QWidget *page = control("RdsSettingsPage");
        QWidget *top = page->childAt(RdsPanelCentre);
        while (top && top->parentWidget() != page)
            top = top->parentWidget();
        return top ? top->objectName() : QString();
    }

    static constexpr QPoint RdsPanelCentre{134 + 160, 10 + 100};
    Recorder rec;
    Recorder answers;
    QWidget m_window;
    std::unique_ptr<THIMultiElement> m_page;
};
