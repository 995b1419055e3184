// SPDX-License-Identifier: GPL-3.0-or-later
// The icon animation: each picture once, in order, then the end.
#include "ControlFixture.h"
#include "controls/hiIconAnimation.h"

namespace {
std::vector<QIcon> pictures(int count)
{
    std::vector<QIcon> out;
    for (int i = 0; i < count; ++i) {
        QPixmap p(16, 16);
        p.fill(QColor(i * 40, 0, 0));
        out.emplace_back(p);
    }
    return out;
}

// The picture numbers of the recorded icons (-1 for a record that is not one of them).
std::vector<int> played(const Recorder &rec, const THIIconAnimation &animation, int count)
{
    std::vector<int> out;
    for (const Recorder::Entry &e : rec.entries) {
        if (e.index != 0) continue;
        int number = -1;
        for (int i = 0; i < count; ++i)
            if (IsIcon(e.value) && e.value.ref == &animation.picture(i)) number = i;
        out.push_back(number);
    }
    return out;
}
} // namespace

class AnimationTest : public ControlTest
{
  protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        animation.setPictures(pictures(5));
        animation.Period = 20;
        animation.onIcon = Recorder::input(&rec, 0);
        animation.onEnd = Recorder::input(&rec, 1);
    }
    bool ended() const { return !rec.texts(1).empty(); }
    THIIconAnimation animation;
};

TEST_F(AnimationTest, PlaysEveryPictureOnceInOrderThenEnds)
{
    TData none;
    animation.doPlay(none, 0);
    EXPECT_EQ(played(rec, animation, 5), std::vector<int>{0}) << "the first picture comes at once";
    animation.doPlay(none, 0); // plays on, does not start again
    ASSERT_TRUE(QTest::qWaitFor([this] { return ended(); }, 20000));
    EXPECT_EQ(played(rec, animation, 5), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rec.order().back(), 1);
    EXPECT_FALSE(animation.playing());
}

TEST_F(AnimationTest, SelectingStopsThePlayAndHandsOnOnePicture)
{
    TData none;
    animation.doPlay(none, 0);
    for (int index : {4, 7, -1}) {
        TData d;
        SetInteger(d, index);
        animation.doSelect(d, 0);
    }
    EXPECT_FALSE(animation.playing());
    EXPECT_EQ(played(rec, animation, 5), (std::vector<int>{0, 4}));
}

TEST_F(AnimationTest, NothingPlaysWithoutPictures)
{
    animation.setPictures({});
    TData none;
    animation.doPlay(none, 0);
    EXPECT_FALSE(animation.playing());
    EXPECT_TRUE(rec.entries.empty());
}
