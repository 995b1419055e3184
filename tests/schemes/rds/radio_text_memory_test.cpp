// SPDX-License-Identifier: GPL-3.0-or-later
// The radio text panel and the encoder memory buttons: their commands with the model's line end, the
// reports of a send, the radio text length by model, loading and saving.
#include "controls/HintTip.h"
#include "schemes/rds/EncoderMemoryButtons.h"
#include "schemes/rds/RadioTextPanel.h"
#include "schemes/rds/RdsPanelFixture.h"
#include "schemes/rds/RdsSettingsPage.h"

namespace {

QString hintOf(QWidget *widget)
{
    for (QObject *child : widget->children())
        if (auto *tip = dynamic_cast<THintTip *>(child)) return tip->text();
    return QString();
}

class RadioTextMemory : public RdsPanelFixture
{
  protected:
    void buildRadioText(const QByteArray &lineEnd)
    {
        build(RadioTextPanel::EventCount, &RadioTextPanel::create);
        endLines(RadioTextPanel::Line, RadioTextPanel::Command, lineEnd);
    }
    QByteArray sendRt()
    {
        clearEvents();
        click("Send RT");
        return texts(RadioTextPanel::Command).empty() ? QByteArray() : texts(RadioTextPanel::Command).back();
    }
};

TEST_F(RadioTextMemory, RadioTextIsPaddedToTheModelsLength)
{
    const struct
    {
        int deviceIndex;
        QByteArray lineEnd;
        int length;
    } cases[] = {{0, "\r\n", 64}, {1, "\r\n", 32}, {2, "\n", 35}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.deviceIndex);
        buildRadioText(c.lineEnd);
        fire(RadioTextPanel::DeviceIndex, c.deviceIndex);
        type("Radio text", "NEWS");
        EXPECT_EQ(sendRt(), "RTNEWS" + QByteArray(c.length - 4, ' ') + c.lineEnd);
        EXPECT_EQ(named(), named({RadioTextPanel::StaticDataSent, RadioTextPanel::Command,
                                  RadioTextPanel::RadioTextSent}));
        EXPECT_EQ(texts(RadioTextPanel::StaticDataSent), std::vector<QByteArray>{"0"});
        EXPECT_EQ(texts(RadioTextPanel::RadioTextSent), std::vector<QByteArray>{"NEWS"});
        // The edit takes no more than the length.
        type("Radio text", QString(70, QLatin1Char('r')));
        EXPECT_EQ(sendRt(), "RT" + QByteArray(c.length, 'r') + c.lineEnd);
    }
}

TEST_F(RadioTextMemory, NewLengthAppliesAtOnceAndKeepsTheWholeText)
{
    buildRadioText("\r\n");
    EXPECT_EQ(sendRt(), "RT" + QByteArray(64, ' ') + "\r\n");
    type("Radio text", "NEWS");
    fire(RadioTextPanel::DeviceIndex, 1);
    EXPECT_EQ(sendRt(), "RTNEWS" + QByteArray(28, ' ') + "\r\n");

    // A stored text longer than every length: each model gets what it takes, the edit and the key keep
    // it all, and the length changes report no change of the setting.
    const QByteArray stored = "Breakfast show with the news at the top of every hour: 0800 ok";
    writeSettings("RT=" + stored + "\r\n");
    fire(RadioTextPanel::Load);
    for (const auto &[device, length] :
         {std::pair{0, 64}, std::pair{2, 35}, std::pair{1, 32}, std::pair{0, 64}}) {
        SCOPED_TRACE(device);
        clearEvents();
        fire(RadioTextPanel::DeviceIndex, device);
        EXPECT_TRUE(texts(RadioTextPanel::Changed).empty());
        EXPECT_EQ(sendRt(), "RT" + stored.leftJustified(length, ' ', true) + "\r\n");
        EXPECT_EQ(texts(RadioTextPanel::RadioTextSent), std::vector<QByteArray>{stored});
    }
    fire(RadioTextPanel::Save);
    EXPECT_TRUE(settings().contains("RT=" + stored + "\r\n")) << settings().constData();
}

TEST_F(RadioTextMemory, RadioTextLoadsAndSavesItsKey)
{
    writeSettings("RT=Top of the hour\r\n");
    buildRadioText("\n");
    fire(RadioTextPanel::DeviceIndex, 2);
    fire(RadioTextPanel::Load);
    EXPECT_EQ(sendRt(), "RTTop of the hour" + QByteArray(35 - 15, ' ') + "\n");
    type("Radio text", "Weather");
    fire(RadioTextPanel::Save);
    EXPECT_TRUE(settings().contains("RT=Weather\r\n")) << settings().constData();
    EXPECT_EQ(control("RadioTextPanel")->geometry(), QRect(134, 10, 325, 200));
}

TEST_F(RadioTextMemory, MemoryButtonsSendTheirCommandThenReport)
{
    const struct
    {
        const char *button;
        QByteArray lineEnd;
        QByteArray command;
    } cases[] = {
        {"Save to EEPROM", "\r\n", "SM\r\n"},
        {"Read from EEPROM", "\r\n", "RM\r\n"},
        {"Read from EEPROM", "\n", "RM\n"},
        {"Save to EEPROM", "\n", "SM\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command.constData());
        build(EncoderMemoryButtons::EventCount,
              &EncoderMemoryButtons::create<RdsSettingsPage::SaveToEepromButton,
                                            RdsSettingsPage::ReadFromEepromButton>,
              0);
        endLines(EncoderMemoryButtons::Line, EncoderMemoryButtons::Line, c.lineEnd);
        click(c.button);
        EXPECT_EQ(named(), named({EncoderMemoryButtons::Line, EncoderMemoryButtons::StaticDataSent}));
        EXPECT_EQ(texts(EncoderMemoryButtons::Line), std::vector<QByteArray>{c.command});
        EXPECT_EQ(texts(EncoderMemoryButtons::StaticDataSent), std::vector<QByteArray>{"0"});
    }
    for (const auto &[button, place] : {std::pair{"Save to EEPROM", RdsSettingsPage::SaveToEepromButton},
                                        std::pair{"Read from EEPROM", RdsSettingsPage::ReadFromEepromButton}})
        EXPECT_EQ(control(button)->geometry(), QRect(place.left, place.top, place.width, place.height));
    EXPECT_EQ(hintOf(control("Read from EEPROM")), "Read and send data from EEPROM");
    EXPECT_EQ(hintOf(control("Save to EEPROM")), QString());
}

} // namespace
