// The rhythm game on its own: beat times, windows and verdicts at exact clock times.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screens/QteRhythm.h"

namespace deskfish::test {
namespace {

// Adding 0.5 before the cast rounds to the nearest millisecond. A bare cast cuts towards zero, so
// a product that landed at 1629.9999 would become 1629 and slip out of a window that opens at
// 1630. This works for times of zero or more, which is all these tests use.
std::int64_t ms(double seconds) { return static_cast<std::int64_t>(seconds * 1000.0 + 0.5); }

// One mode's timing, in seconds from the start. The windows are half-widths: a press counts up to
// that far on either side of the target, so 0.40 around 1.2 accepts 0.8 to 1.6.
struct ModeTimes {
    const char* mode;
    std::vector<double> targets;
    double duration;
    double first_window;
    double later_window;
};

class RhythmModeTest : public ::testing::TestWithParam<ModeTimes> {};

// window() answers for the current beat, so it is read twice: before any press for the first beat,
// and after a hit for the later ones. The hit is an ASSERT because the second reading means
// nothing if the rhythm has not moved on.
TEST_P(RhythmModeTest, TargetsDurationAndWindowsFollowTheMode) {
    const ModeTimes& c = GetParam();
    QteRhythm rhythm;
    rhythm.start(c.mode, 0);
    ASSERT_EQ(rhythm.target_times().size(), c.targets.size());
    for (std::size_t i = 0; i < c.targets.size(); ++i) EXPECT_NEAR(rhythm.target_times()[i], c.targets[i], 1e-9);
    EXPECT_NEAR(QteRhythm::duration_for(c.mode), c.duration, 1e-9);
    EXPECT_NEAR(rhythm.window(), c.first_window, 1e-9);
    ASSERT_EQ(rhythm.press(ms(c.targets[0])), QteRhythm::Verdict::hit);
    EXPECT_NEAR(rhythm.window(), c.later_window, 1e-9);
}

// The rows hang together: each duration is the last target plus the later window plus 0.3, as in
// 3.7 + 0.35 + 0.3 = 4.35 for easy. A change to a target or a later window therefore changes the
// duration too.
INSTANTIATE_TEST_SUITE_P(
    Modes, RhythmModeTest,
    ::testing::Values(ModeTimes{"easy_7d", {1.4, 2.55, 3.7}, 4.35, 0.50, 0.35},
                      ModeTimes{"normal_15d", {1.2, 2.2, 3.2}, 3.78, 0.40, 0.28},
                      ModeTimes{"hard_30d", {1.0, 1.85, 2.7}, 3.22, 0.30, 0.22},
                      // Any other mode plays the normal row.
                      ModeTimes{"weekend_special", {1.2, 2.2, 3.2}, 3.78, 0.40, 0.28}),
    [](const auto& info) { return std::string(info.param.mode); });

TEST(QteRhythmTest, ThreeHitsInNormalModeWithTheirStatusLines) {
    QteRhythm rhythm;
    rhythm.start("normal_15d", 5000);  // the clock does not start at zero
    EXPECT_EQ(rhythm.view().progress, "稳住 0 / 3");
    EXPECT_EQ(rhythm.view().dots, "○   ○   ○");

    struct Press {
        double at;
        const char* status;
        const char* progress;
        const char* dots;
    };
    // The better status line needs an offset under 0.4 of the current beat's window. The last
    // press is 0.2 off: inside the 0.28 window, but not under 0.112, so it gets the plain line.
    const Press presses[] = {
        {1.0, "稳住", "稳住 1 / 3", "●   ○   ○"},  // 0.2 off, window 0.40: not under 0.16
        {2.1, "刚好", "稳住 2 / 3", "●   ●   ○"},  // 0.1 off, under 0.4 x 0.28 = 0.112
        {3.4, "稳住", "稳住 3 / 3", "●   ●   ●"},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.at);
        // The frame comes first at the same clock time, to show that merely reaching this moment
        // does not fail the beat before the press is judged.
        ASSERT_EQ(rhythm.frame(5000 + ms(p.at)), QteRhythm::Verdict::none);
        ASSERT_EQ(rhythm.press(5000 + ms(p.at)), QteRhythm::Verdict::hit);
        EXPECT_EQ(rhythm.view().status, p.status);
        EXPECT_EQ(rhythm.view().progress, p.progress);
        EXPECT_EQ(rhythm.view().dots, p.dots);
    }
    // The third hit itself completes and stops the rhythm; no further frame is needed.
    EXPECT_TRUE(rhythm.complete());
    EXPECT_FALSE(rhythm.running());
    EXPECT_EQ(rhythm.press(5000 + ms(3.5)), QteRhythm::Verdict::none) << "a stopped rhythm ignores presses";
}

// A row of test data. The judgement is the enum QteRhythm::Verdict, so it has to be written with
// its class name here.
struct Verdict {
    const char* mode;
    bool hit_first;  // beat 0 hit at its target time before the press
    double press_at;
    QteRhythm::Verdict verdict;
    const char* status;
};

class RhythmVerdictTest : public ::testing::TestWithParam<Verdict> {};

TEST_P(RhythmVerdictTest, PressIsJudgedByItsDistanceToTheCurrentBeat) {
    const Verdict& c = GetParam();
    QteRhythm rhythm;
    rhythm.start(c.mode, 0);
    if (c.hit_first) {
        ASSERT_EQ(rhythm.press(ms(rhythm.target_times()[0])), QteRhythm::Verdict::hit);
    }
    EXPECT_EQ(rhythm.press(ms(c.press_at)), c.verdict);
    EXPECT_EQ(rhythm.view().status, c.status);
    // A miss stops the rhythm at once, while a hit leaves it running because no row hits all three
    // beats.
    EXPECT_EQ(rhythm.running(), c.verdict == QteRhythm::Verdict::hit);
}

// Both ends of a window count as hits, so the rows come in pairs around an edge: 0.79 misses and
// 0.8 hits, 1.6 hits and 1.61 misses.
INSTANTIATE_TEST_SUITE_P(
    Windows, RhythmVerdictTest,
    ::testing::Values(
        // A press long before the first beat fails at once.
        Verdict{"normal_15d", false, 0.7, QteRhythm::Verdict::miss, "早了"},
        Verdict{"normal_15d", false, 0.79, QteRhythm::Verdict::miss, "早了"},
        Verdict{"normal_15d", false, 0.8, QteRhythm::Verdict::hit, "稳住"},   // first window opens
        Verdict{"normal_15d", false, 1.6, QteRhythm::Verdict::hit, "稳住"},   // and closes
        Verdict{"normal_15d", false, 1.61, QteRhythm::Verdict::miss, "慢了"},
        Verdict{"normal_15d", false, 1.35, QteRhythm::Verdict::hit, "刚好"},  // 0.15 < 0.16
        // Hard mode's second beat, target 1.85, once the first is hit: 1.63 to 2.07.
        Verdict{"hard_30d", true, 1.62, QteRhythm::Verdict::miss, "早了"},
        Verdict{"hard_30d", true, 1.63, QteRhythm::Verdict::hit, "稳住"},
        Verdict{"hard_30d", true, 2.07, QteRhythm::Verdict::hit, "稳住"},
        Verdict{"hard_30d", true, 2.08, QteRhythm::Verdict::miss, "慢了"},
        // Easy mode's first window carries the 0.15 bonus: 0.9 to 1.9 around 1.4.
        Verdict{"easy_7d", false, 0.9, QteRhythm::Verdict::hit, "稳住"},
        Verdict{"easy_7d", false, 0.89, QteRhythm::Verdict::miss, "早了"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the time is written in
        // whole milliseconds: 0.79 gives normal_15d_first_790ms.
        return std::string(info.param.mode) + "_" + (info.param.hit_first ? "second_" : "first_") +
               std::to_string(ms(info.param.press_at)) + "ms";
    });

// No press is made here: frame() alone reports the miss. At 1.6 the beat can still be hit, 1.2 +
// 0.40 being the last accepted moment; 17 ms later it is lost.
TEST(QteRhythmTest, UnpressedBeatFailsInTheFirstFrameAfterItsWindow) {
    QteRhythm rhythm;
    rhythm.start("normal_15d", 0);
    EXPECT_EQ(rhythm.frame(ms(1.6)), QteRhythm::Verdict::none);
    EXPECT_EQ(rhythm.view().judge, QteJudge::active);
    EXPECT_EQ(rhythm.frame(ms(1.617)), QteRhythm::Verdict::miss);
    EXPECT_EQ(rhythm.view().status, "慢了");
    EXPECT_EQ(rhythm.view().judge, QteJudge::miss);
    EXPECT_FALSE(rhythm.running());
}

TEST(QteRhythmTest, RingShrinksOverTheIntervalBeforeEachBeatAndStaysCentred) {
    QteRhythm rhythm;
    rhythm.start("normal_15d", 0);
    struct Frame {
        double at;
        double size;
        double opacity;
        QteJudge judge;
    };
    // First beat at 1.2 with interval 1.0: the approach runs from 0.2 to 1.2.
    const Frame frames[] = {
        {0.1, 150, 0.45, QteJudge::idle},
        {0.2, 150, 0.45, QteJudge::idle},
        {0.7, 107, 0.45 + 0.55 * 0.5, QteJudge::idle},  // ring_t 0.5: 1.6 x 0.5 - 0.3 = 0.5
        {0.8, 98.4, 0.45 + 0.55 * 0.66, QteJudge::active},
        {1.2, 64, 1.0, QteJudge::active},
    };
    // ring_t is the share of the approach that has passed, and the size falls from 150 to 64 with
    // it: at 0.8 it is 0.6, so 150 - 86 x 0.6 = 98.4. The opacity term 1.6 x ring_t - 0.3 is held
    // between 0 and 1, which gives 0.45 at the start and 1.0 on the beat. The judge turns active
    // at 0.8, when the hit window opens.
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.at);
        ASSERT_EQ(rhythm.frame(ms(f.at)), QteRhythm::Verdict::none);
        EXPECT_NEAR(rhythm.view().ring_size, f.size, 1e-6);
        // Half of the lost size is added to the offset of 5, which keeps the centre still: at size
        // 64 the position is 5 + 43 = 48.
        EXPECT_NEAR(rhythm.view().ring_pos, 5 + (150 - f.size) / 2, 1e-6);
        EXPECT_NEAR(rhythm.view().dot_opacity, f.opacity, 1e-6);
        EXPECT_EQ(rhythm.view().judge, f.judge);
    }
    // Faint border until the ring starts to move, then towards solid orange-red.
    rhythm.start("normal_15d", 0);
    // The loop above ended at 1.2, so the rhythm was started afresh to look at an earlier time.
    rhythm.frame(ms(0.21));
    EXPECT_LT(rhythm.view().ring_border.a, 0.1);
    rhythm.frame(ms(1.2));
    EXPECT_DOUBLE_EQ(rhythm.view().ring_border.a, 1.0);
    EXPECT_DOUBLE_EQ(rhythm.view().ring_border.r, 0.95);

    // A hit puts the ring back to full size for the next approach.
    rhythm.press(ms(1.2));
    EXPECT_DOUBLE_EQ(rhythm.view().ring_size, 150);
    EXPECT_EQ(rhythm.view().judge, QteJudge::hit);
    rhythm.frame(ms(1.7));  // second beat at 2.2: ring_t 0.5
    EXPECT_NEAR(rhythm.view().ring_size, 107, 1e-6);
}

}  // namespace
}  // namespace deskfish::test
