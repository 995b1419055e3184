// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/MessageBox.h"
#include "schemes/connection/ConnectionPanelFixture.h"

namespace {

// Each test starts with the encoder pseudo-terminal linked as port 3, the link connected and
// sensor polling on, and the recorder emptied of the events that set-up caused.
class ConnectionSensorsTest : public ConnectionPanelFixture
{
  protected:
    void SetUp() override
    {
        ConnectionPanelFixture::SetUp();
        linkPort(3, encoder);
        start();
        fire(ConnectionPanel::ConnectLink);
        fire(ConnectionPanel::SetSensorPolling, 1);
        rec.entries.clear();
    }
    // Sends `report` from the encoder and waits for the next poll to have fetched it.
    std::vector<QByteArray> receive(const QByteArray &report, int expectedEvents)
    {
        // Clearing first makes the returned list hold only the events that follow this report.
        rec.entries.clear();
        EXPECT_TRUE(encoder.write(report));
        // With nothing expected, two polls must have passed.
        waitUntil([&] { return expectedEvents > 0 && int(rec.entries.size()) >= expectedEvents; },
                  expectedEvents ? 10000 : 3500);
        // When expectedEvents is 0 the wait's condition is never true, so it runs the full 3500 ms
        // and returns whatever was recorded by then. Each event becomes "index text", e.g. "15
        // 21.5'C ; 71'F".
        std::vector<QByteArray> out;
        for (const Recorder::Entry &e : rec.entries)
            out.push_back(QByteArray::number(e.index) + " " + ToString(e.value));
        return out;
    }

    // The test's side of the pseudo-terminal. Bytes written here reach the panel as the encoder's
    // reports.
    Pty encoder;
};

TEST_F(ConnectionSensorsTest, ReportsReachTheirPathsBySwap)
{
    using V = std::vector<QByteArray>;
    EXPECT_EQ(receive("<S21.5><H ERR >", 0), V{}); // no swap stored yet: nothing passes

    fire(ConnectionPanel::SetSensorSwap, 0);
    // With swap 0 the S report goes to event 15. The H report's " ERR " is no reading, so event 16
    // gets "NO SENSOR".
    EXPECT_EQ(receive("<S21.5><H ERR >", 2), (V{"15 21.5'C ; 71'F", "16 NO SENSOR"}));
    fire(ConnectionPanel::SetSensorSwap, 1);
    // Swap 1 exchanges the two paths.
    EXPECT_EQ(receive("<S21.5><H ERR >", 2), (V{"16 21.5'C ; 71'F", "15 NO SENSOR"}));
    // Bytes outside the markers are skipped. Each S report gives its own event, both on 16 under
    // swap 1.
    EXPECT_EQ(receive("<S25>xx<S-3>", 2), (V{"16 25'C ; 77'F", "16 -3'C ; 27'F"}));
}

TEST_F(ConnectionSensorsTest, TemperatureTextFollowsTheUnit)
{
    fire(ConnectionPanel::SetSensorSwap, 0);
    // A stored reading gives TemperatureText something to render: 21.5 'C shows as 71 'F after
    // rounding 70.7. Units 2 and -1 give an empty value of kind None.
    receive("<S21.5>", 1);
    const struct
    {
        int32_t unit;
        const char *text;
        uint8_t kind;
    } cases[] = {{0, "21.5'C", KindString}, {1, "71'F", KindString}, {2, "", KindNone}, {-1, "", KindNone}};
    for (const auto &c : cases) {
        fire(ConnectionPanel::SelectTemperatureUnit, c.unit);
        const TData text = pull(ConnectionPanel::TemperatureText);
        EXPECT_EQ(KindOf(text), c.kind) << c.unit;
        EXPECT_EQ(ToString(text), QByteArray(c.text)) << c.unit;
    }
}

TEST_F(ConnectionSensorsTest, BrokenReportsShowNothingAndHarmNothing)
{
    fire(ConnectionPanel::SetSensorSwap, 0);
    QByteArray noise(64 * 1024, '\0');
    // A fixed byte pattern, (i * 37 + 11) mod 256, with every '<' replaced by 'x', so no marker
    // can start anywhere in the 64 KiB.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 37 + 11) % 256 == '<' ? 'x' : (i * 37 + 11) % 256);
    const QByteArray reports[] = {"<S21", "no markers at all", QByteArray("\0\xff<", 3), noise};
    for (const QByteArray &report : reports)
        EXPECT_EQ(receive(report, 0), std::vector<QByteArray>{}) << report.left(20).toHex().constData();
    // The panel still works afterwards.
    EXPECT_EQ(receive("<H 30 >", 1), std::vector<QByteArray>{"16 30'C ; 86'F"});
}

TEST_F(ConnectionSensorsTest, ImplausibleReportsCountAsTheSensorsErrorReport)
{
    fire(ConnectionPanel::SetSensorSwap, 0);
    std::vector<QByteArray> boxes;
    // The lambda captures nothing and reaches the vector through this static pointer.
    static std::vector<QByteArray> *shown = nullptr;
    shown = &boxes;
    // The previous handler is kept for restoring. Until then every message box is recorded instead
    // of shown.
    const TMessageBoxFunction before =
        SetMessageBoxFunction([](const QByteArray &text, const QByteArray &) { shown->push_back(text); });
    // No finite number from -60 to 150: "NO SENSOR", and no box that would hold the temperature path.
    for (const QByteArray report :
         {"1e400", "inf", "-1e400", "nan", "999", "-61", "150.5", "12abc", "", "--1", "1\r\nPI0000", "1.2.3"})
        EXPECT_EQ(receive("<S" + report + ">", 1), std::vector<QByteArray>{"15 NO SENSOR"})
            << report.constData();
    // Plausible readings, the edges too.
    const std::pair<QByteArray, QByteArray> readings[] = {{"-60", "15 -60'C ; -76'F"},
                                                          {"150", "15 150'C ; 302'F"},
                                                          {"+4", "15 +4'C ; 39'F"},
                                                          {"0.25", "15 0.25'C ; 32'F"}};
    // The text keeps the report's own spelling, such as "+4". Fahrenheit is rounded: 39.2 gives
    // 39, and 32.45 gives 32.
    for (const auto &[report, text] : readings)
        EXPECT_EQ(receive("<S" + report + ">", 1), std::vector<QByteArray>{text}) << report.constData();
    SetMessageBoxFunction(before);
    // Across all these reports, implausible and plausible alike, no message box was raised.
    EXPECT_TRUE(boxes.empty());
}

} // namespace
