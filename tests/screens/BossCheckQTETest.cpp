// The boss-check overlay: the frame every mini-game shares, and tap, choice and excuse.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "rules/Clock.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "screens/BossCheckQTE.h"
#include "screens/QteDragHide.h"
#include "screens/QtePressGames.h"
#include "screens/QteRhythm.h"
#include "support/MemoryFiles.h"
#include "support/ScriptedRandom.h"

namespace deskfish::test {
namespace {

// Fills only the fields that every game uses. The tag is taken by value and moved into the struct,
// so a caller can pass a literal or a temporary without an extra copy.
QteStart game_start(MiniGame game, double time, std::string tag) {
    QteStart start;
    start.game = game;
    start.time = time;
    start.tag = std::move(tag);
    return start;
}
// Here presses is the number of presses needed to win, not presses already made; the tests make
// those themselves through qte.press().
QteStart tap_game(double time, int presses, std::string tag = {}) {
    QteStart start = game_start(MiniGame::tap, time, std::move(tag));
    start.presses = presses;
    return start;
}
QteStart choice_game(double time, std::string tag = {}) { return game_start(MiniGame::choice, time, std::move(tag)); }
// The value of correct is a position in answers, counted from 0; nothing here checks that it lies
// inside the list.
QteStart excuse_game(double time, std::vector<std::string> answers, int correct, std::string tag = {}) {
    QteStart start = game_start(MiniGame::excuse, time, std::move(tag));
    start.answers = std::move(answers);
    start.correct = correct;
    return start;
}
QteStart drag_game(double time, std::string tag = {}) { return game_start(MiniGame::drag_hide, time, std::move(tag)); }
// The rhythm keeps its own length; the time handed to it is ignored.
QteStart rhythm_game(std::string tag = {}) { return game_start(MiniGame::rhythm, 99.0, std::move(tag)); }

// Stands in for the real overlay. It copies each rendered state over the one before, so a test can
// look only at the newest picture, and counts the calls that leave no trace in that picture.
class RecordingQteView final : public BossCheckQTEView {
public:
    void render(const QteScreenView& s) override {
        screen = s;
        ++renders;
    }
    void flash_mash_button() override { ++flashes; }
    void rhythm_hit_effect() override { ++hits; }

    QteScreenView screen;
    // Counting renders lets a test tell an input that was ignored from one that was handled but
    // changed nothing visible.
    int renders = 0;
    int flashes = 0;
    int hits = 0;
};

// One call of the finished handler, with what the test could no longer find out afterwards: how
// the overlay looked and how much time had passed at that moment.
struct Report {
    bool success;
    int index;
    bool overlay_visible;  // as the view last showed it when the report came
    double at;             // seconds of frames since the start
};

class BossCheckQTETest : public ::testing::Test {
protected:
    // The handler captures this and reads view, reports and elapsed. It is set in the constructor
    // body, when all the members exist, even those declared after qte.
    BossCheckQTETest() {
        qte.set_finished_handler([this](bool success, int index) {
            reports.push_back({success, index, view.screen.visible, elapsed});
        });
    }

    // Frames of 10 ms, the clock moving with them.
    void run(double seconds) {
        // The quotient is rounded, not cut: dividing by 0.01 can land a hair under a whole number,
        // and a plain cast would then lose a frame and shift the tests that check a limit to the
        // hundredth of a second.
        const int frames = static_cast<int>(std::lround(seconds / 0.01));
        for (int i = 0; i < frames; ++i) frame(0.01);
    }
    // One frame of any length. The clock and elapsed move before the update, so whatever the
    // update computes or reports belongs to the end of the frame: a report raised in the 170th
    // frame of 10 ms carries 1.70 s, not 1.69 s.
    void frame(double dt) {
        // The manual clock takes whole milliseconds, so dt is rounded to them; 0.01 becomes 10.
        // The pulse of the countdown is checked against this clock, which must therefore stay in
        // step with the frames.
        clock.advance_ms(std::llround(dt * 1000));
        elapsed += dt;
        qte.update(dt);
    }
    // Returns a reference to the view's one stored state, which the next render overwrites. A test
    // that compares before and after has to copy the value it wants to keep.
    const QteScreenView& shown() const { return view.screen; }

    // The order of these members matters: they are built from top to bottom, so the log comes
    // before the state that takes it, and the services and the view come before qte, which is
    // constructed from both.
    MemoryLog log;
    ScriptedRandom random;
    ManualClock clock;
    MemoryFiles resources;
    GameState state{log};
    Services services{.log = &log, .random = &random, .clock = &clock, .resources = &resources, .state = &state};
    RecordingQteView view;
    BossCheckQTE qte{services, view};
    // Grows by one for each call of the handler; tests that play several games clear it between
    // them.
    std::vector<Report> reports;
    double elapsed = 0;
};

// Covers the frame that the games share: the countdown, the tag, the title and the parts that are
// shown or enabled by game.
TEST_F(BossCheckQTETest, StartShowsTheTimeAndHidesAnEmptyTag) {
    qte.start(tap_game(2.2, 6, ""));
    EXPECT_TRUE(shown().visible);
    EXPECT_TRUE(shown().active);
    EXPECT_EQ(shown().countdown_text, "2.2s");
    EXPECT_DOUBLE_EQ(shown().time_limit, 2.2);
    EXPECT_DOUBLE_EQ(shown().time_left, 2.2);
    EXPECT_FALSE(shown().tag_visible);
    EXPECT_EQ(shown().title, "快切回工作界面");
    EXPECT_EQ(shown().tap.button_text, "猛点这里切回工作");
    EXPECT_TRUE(shown().tap.enabled);
    EXPECT_EQ(shown().feedback_title, "连点进度 0 / 6");
    EXPECT_TRUE(shown().feedback_title_visible);
    EXPECT_EQ(shown().result_line, "持续点击，进度满了就安全");

    // Forty frames of 0.01 s leave 2.2 - 0.4 = 1.8 s. The sum of so many small steps isn't exact
    // in binary, hence the tolerance.
    run(0.4);
    EXPECT_EQ(shown().countdown_text, "1.8s");
    EXPECT_NEAR(shown().time_left, 1.8, 1e-9);

    // A start while a game runs abandons that game, with a warning, and shows the new one.
    qte.start(choice_game(3.2, "心虚 · -0.5s"));
    EXPECT_EQ(log.lines(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(shown().mode, "choice");
    EXPECT_TRUE(shown().tag_visible);
    EXPECT_EQ(shown().tag_text, "心虚 · -0.5s");
    EXPECT_FALSE(shown().feedback_title_visible) << "hidden at the start except in tap";
    EXPECT_FALSE(shown().tap.enabled) << "the mash button works only in tap";
    // Long enough for the second game to time out after 3.2 s and to report after the 1.2 s pause,
    // 4.4 s in all. A report from the abandoned game would have shown up as a second entry.
    run(5.0);
    ASSERT_EQ(reports.size(), 1u) << "only the game that ran to its end reports";
}

// One way for the tap game to end, with the texts that the card must show then.
struct TapCase {
    int target;
    int presses;
    bool success;
    const char* title;
    const char* button;
    const char* result_line;
};

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test and a second copy of that base would make the class ambiguous.
class TapEndTest : public BossCheckQTETest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapEndTest, MashingToTheTargetWinsAndRunningOutLoses) {
    const TapCase& c = GetParam();
    qte.start(tap_game(2.2, c.target, ""));
    // A winning case may press more often than needed. With a target of 2 and 3 presses, the game
    // is over after the second and the third must change nothing.
    for (int i = 0; i < c.presses; ++i) qte.press();
    // A losing case is still running here, so its progress can be read before the whole time limit
    // is spent; a winning one has already ended.
    if (!c.success) {
        EXPECT_EQ(shown().feedback_title, "连点进度 " + std::to_string(c.presses) + " / " + std::to_string(c.target));
        run(2.2);
    }
    ASSERT_FALSE(qte.active());
    EXPECT_EQ(shown().feedback_title, c.title);
    EXPECT_EQ(shown().tap.button_text, c.button);
    EXPECT_EQ(shown().result_line, c.result_line);
    EXPECT_EQ(shown().tap.result, c.success ? QteOutcomeLook::success : QteOutcomeLook::fail);
    EXPECT_FALSE(shown().tap.enabled);
    // Only presses that count flash the button: 2 for the win, although 3 were made, and 5 for the
    // loss.
    EXPECT_EQ(view.flashes, c.success ? c.target : c.presses);

    // A little more than the 1.2 s pause between the end of a game and its report.
    run(1.3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].success, c.success);
    // The tap game has nothing to pick, so the index is -1 for a win as well as for a loss.
    EXPECT_EQ(reports[0].index, -1);
}

// The test name comes from success alone, and gtest requires the names in a suite to be unique.
// Another winning or losing case needs a different naming function.
INSTANTIATE_TEST_SUITE_P(
    Ends, TapEndTest,
    ::testing::Values(TapCase{2, 3, true, "切屏完成", "切回去了！", "切回工作界面！"},  // the third press changes nothing
                      TapCase{6, 5, false, "切屏失败", "被看见了", "没来得及切屏……"}),
    [](const auto& info) { return info.param.success ? "Win" : "TimeOut"; });

// With a target of 4, two presses are half of the progress, so the colour must lie midway between
// its first value and its last.
TEST_F(BossCheckQTETest, ProgressBarBlendsFromRedToGreen) {
    qte.start(tap_game(2.0, 4, ""));
    // Copied on purpose: the presses below render again and would change a reference.
    const Rgba start = shown().tap.progress_color;
    qte.press();
    qte.press();
    const Rgba half = shown().tap.progress_color;
    EXPECT_EQ(shown().tap.count, 2);
    // The red channel ends at 0.3, so halfway it is the mean of the starting red and 0.3.
    EXPECT_NEAR(half.r, (start.r + 0.3) / 2, 1e-9);
    EXPECT_GT(half.g, start.g);
    qte.press();
    qte.press();
    // At full progress the colour has arrived at its end value exactly; the fourth press also ends
    // the game.
    EXPECT_NEAR(shown().tap.progress_color.g, 0.76, 1e-9);
    EXPECT_EQ(shown().feedback_title, "切屏完成");
}

// The result is shown for 1.2 s after the end, then the overlay is hidden, and only then does the
// handler run, once.
TEST_F(BossCheckQTETest, ReportComesOnce1point2SecondsAfterTheEndWithTheOverlayHidden) {
    qte.start(tap_game(2.0, 2, ""));
    run(0.5);
    qte.press();
    qte.press();  // ends at 0.5 s
    EXPECT_TRUE(qte.ending());
    EXPECT_TRUE(shown().visible) << "the result stays up during the pause";

    // Everything during the pause is ignored.
    qte.press();
    qte.pick(0);
    // The pause began at 0.5 s, so 1.19 s later, at 1.69 s, it is one frame short; the next frame
    // completes it at 1.70 s. The ignored press and pick must not have restarted or shortened it.
    run(1.19);
    EXPECT_TRUE(reports.empty());
    run(0.01);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].at, 1.7, 1e-9);
    // The flag was recorded inside the handler, so this proves the order: the overlay was hidden
    // before the report, not just some time after it.
    EXPECT_FALSE(reports[0].overlay_visible);
    EXPECT_FALSE(qte.visible());
    run(3.0);
    EXPECT_EQ(reports.size(), 1u);

    // Ready for the next game.
    qte.start(tap_game(2.0, 1, ""));
    qte.press();
    run(1.2);
    EXPECT_EQ(reports.size(), 2u);
}

// Both halves bring an input and the end of the time together. Whichever reaches the game first
// decides, and the other finds it over, so there is one report and not two.
TEST_F(BossCheckQTETest, PressAndTimeOutInTheSameFrameEndTheGameOnce) {
    // The press comes first in the frame: it wins.
    qte.start(tap_game(0.5, 1, ""));
    run(0.49);
    qte.press();
    // Takes the time to 0.51 s, past the limit of 0.5 s. The win at 0.49 s must stand.
    frame(0.02);  // would time out
    run(2.0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].success);

    // The time-out comes first: the press that follows finds the game over.
    reports.clear();
    qte.start(excuse_game(0.5, {"a", "b", "c"}, 0, ""));
    run(0.5);
    // Answer 0 is the right one, so a pick that still counted would turn the loss into a win and
    // put 0 in the report in place of -1.
    qte.pick(0);
    run(2.0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].success);
    EXPECT_EQ(reports[0].index, -1);
    EXPECT_EQ(shown().answer_pressed, -1);
}

// The scripted permutation fixes which option lands on which button, so the test knows where the
// right one is.
TEST_F(BossCheckQTETest, ChoiceWrongPickShowsItRedAndTheRightOneGreen) {
    // Only two of the four pictures exist. That lets one start show both a button with its image
    // and a button without.
    resources.files["assets/ui/qte/choice_excel.png"] = "png";
    resources.files["assets/ui/qte/choice_video.png"] = "png";
    // Each number is an option and its place is the button. Excel is option 0 and stands third, so
    // the correct index is 2.
    random.then_permutation({1, 3, 0, 2});  // 外卖, 游戏 / Excel, 视频
    qte.start(choice_game(3.2, ""));
    EXPECT_EQ(qte.correct_index(), 2);
    EXPECT_EQ(shown().title, "选出工作界面");
    EXPECT_EQ(shown().result_line, "选出真正的工作界面");
    EXPECT_EQ(shown().choices[0].key, "外卖");
    EXPECT_EQ(shown().choices[0].image, "") << "missing image: blank button";
    EXPECT_EQ(shown().choices[2].image, "assets/ui/qte/choice_excel.png");
    EXPECT_EQ(shown().choices[3].image, "assets/ui/qte/choice_video.png");
    for (const auto& button : shown().choices) EXPECT_TRUE(button.enabled);

    qte.pick(0);
    // Three buttons cover the three marks: the wrong pick, the right answer that is revealed, and
    // a button that was neither.
    EXPECT_EQ(shown().choices[0].mark, QteChoiceMark::wrong);
    EXPECT_TRUE(shown().choices[0].pressed);
    EXPECT_EQ(shown().choices[2].mark, QteChoiceMark::right);
    EXPECT_EQ(shown().choices[1].mark, QteChoiceMark::none);
    for (const auto& button : shown().choices) {
        EXPECT_FALSE(button.enabled);
        EXPECT_TRUE(button.dimmed);
    }
    EXPECT_EQ(shown().feedback_title, "应对失败");
    EXPECT_FALSE(shown().result_line.empty());
    qte.pick(2);  // ignored after the end
    run(1.2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].success);
    // The report carries the button that was pressed, 0, and not the correct one, nor the late
    // pick of 2.
    EXPECT_EQ(reports[0].index, 0);
}

TEST_F(BossCheckQTETest, ChoiceRightPickWinsWithItsIndex) {
    // Option 0 now stands at position 1, so button 1 is the winning pick.
    random.then_permutation({2, 0, 3, 1});  // Excel second
    qte.start(choice_game(3.2, ""));
    qte.pick(1);
    EXPECT_EQ(shown().choices[1].mark, QteChoiceMark::right);
    EXPECT_EQ(shown().feedback_title, "应对成功");
    run(1.2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].success);
    EXPECT_EQ(reports[0].index, 1);
}

// Plays the same question four times in one fixture: the right answer, a wrong one on either side
// of it, and no answer at all. Running in a row also shows that the marks of one round don't leak
// into the next.
TEST_F(BossCheckQTETest, ExcuseReportsThePressedIndexWhateverItsSuccess) {
    using M = QteChoiceMark;
    struct Case {
        int press;  // -1: let it time out
        bool success;
        int index;
        std::array<M, 3> marks;  // a wrong pick marks the right answer too
    };
    // Answer 1 is right throughout. A wrong pick marks two answers, its own and the right one; a
    // time-out marks none, so it doesn't reveal the answer.
    const Case cases[] = {{1, true, 1, {M::none, M::right, M::none}},
                          {0, false, 0, {M::wrong, M::right, M::none}},
                          {2, false, 2, {M::none, M::right, M::wrong}},
                          {-1, false, -1, {M::none, M::none, M::none}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        // The loop shares one fixture, so the last round's report has to go before this round can
        // expect exactly one.
        reports.clear();
        qte.start(excuse_game(3.5, {"我在看文档", "我在查工作群消息", "我在整理思路"}, 1, ""));
        EXPECT_EQ(shown().title, "老板问你刚在干什么");
        // The hint tells the rule: the answer must fit what the player really did.
        EXPECT_EQ(shown().result_line, "老板看见了：说法得和你刚才干的事对得上");
        EXPECT_EQ(shown().answers[1], "我在查工作群消息");
        EXPECT_TRUE(shown().answers_enabled);
        EXPECT_EQ(shown().answer_marks, (std::array<M, 3>{})) << "no marks left from the last game";
        if (c.press >= 0) qte.pick(c.press);
        EXPECT_EQ(shown().answer_marks, c.marks);
        // Serves both kinds of round. After a pick the game is already over and its report arrives
        // within this time; without one, these 3.5 s are the whole limit, and the 1.3 s below are
        // needed for the pause.
        run(3.5);
        EXPECT_FALSE(shown().answers_enabled);
        EXPECT_EQ(shown().feedback_title, c.success ? "应对成功" : "应对失败");
        run(1.3);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].success, c.success);
        EXPECT_EQ(reports[0].index, c.index);
    }
}

// The target of 99 presses is never approached, so only the countdown acts on the card. The colour
// shifts by t = (1.5 - time left) / 1.5, and the pulse is separate and starts later.
TEST_F(BossCheckQTETest, UrgencyDeepensBelow1point5AndPulsesBelow0point8) {
    qte.start(tap_game(2.0, 99, ""));
    const Rgba normal = shown().alert_color;
    // Stops 0.01 s above the limit of 1.5 s, where the colour must still be untouched.
    run(0.49);  // 1.51 left
    EXPECT_EQ(shown().alert_color, normal);
    // With 1.25 s left, t is 0.25 / 1.5, or one sixth: the colour has begun to move but the
    // opacity must stay at 1.
    run(0.26);  // 1.25 left
    const Rgba shifted = shown().alert_color;
    EXPECT_LT(shifted.r, normal.r);
    EXPECT_EQ(shown().countdown_color, shifted);
    EXPECT_EQ(shown().countdown_opacity, 1.0);
    run(0.5);  // 0.75 left: t = 0.5
    EXPECT_LT(shown().alert_color.r, shifted.r);
    // m = monotonic ms; the clock is at 1250 ms: 0.45 + 0.55 x (sin(12.5) + 1) / 2.
    EXPECT_NEAR(shown().countdown_opacity, 0.45 + 0.55 * (std::sin(12.5) + 1) / 2, 1e-9);
    EXPECT_LT(shown().countdown_opacity, 1.0);
    // The steps add up to 0.49 + 0.26 + 0.5 + 0.75 = 2.0 s, the whole limit, so the game ends by
    // itself.
    run(0.75);
    EXPECT_EQ(shown().countdown_text, "0.0s");
    EXPECT_EQ(shown().countdown_opacity, 1.0) << "steady again once ended";
    EXPECT_NE(shown().alert_color, normal);
}

// The shift depends on the time left, not on the time since the start: a short game doesn't begin
// with the calm colour.
TEST_F(BossCheckQTETest, GameStartedWithOneSecondBeginsPartlyShifted) {
    qte.start(tap_game(2.0, 99, ""));
    // Taken from a 2 s game, which starts above the 1.5 s limit and so shows the unshifted colour.
    // The next start replaces that game.
    const Rgba normal = shown().alert_color;
    qte.start(tap_game(1.0, 99, ""));
    const Rgba at_start = shown().alert_color;
    EXPECT_NE(at_start, normal);
    // One third of the way to deep red.
    EXPECT_NEAR(at_start.r, normal.r + (0.62 - normal.r) / 3, 1e-9);
    EXPECT_EQ(shown().countdown_opacity, 1.0) << "no pulse above 0.8 s";
}

// Each game ends with a line of its own pool, drawn by the random source.
TEST_F(BossCheckQTETest, ResultLineComesFromTheGamesOwnPool) {
    // A game, how it should end, and the pool that its last line must come from.
    struct Case {
        const char* game;
        bool win;
        std::span<const std::string_view> pool;
    };
    const Case cases[] = {
        {"choice", true, PICK_WIN_LINES},  {"choice", false, PICK_LOSE_LINES},
        {"excuse", true, PICK_WIN_LINES},  {"excuse", false, PICK_LOSE_LINES},
        {"rhythm", true, QteRhythmGame::WIN_LINES},  {"rhythm", false, QteRhythmGame::LOSE_LINES},
        {"drag_hide", true, QteDragHideGame::WIN_LINES}, {"drag_hide", false, QteDragHideGame::LOSE_LINES},
    };
    // Set before any game starts, because the rhythm takes its beats from the mode; the press
    // times below fit this one.
    state.mode = "normal_15d";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + (c.win ? " win" : " loss"));
        // Asking for the last line of the pool makes a draw from another pool, or one that ignores
        // the random source, likely to show as a different text.
        const int last = static_cast<int>(c.pool.size()) - 1;
        const std::string game = c.game;
        if (game == "choice") {
            qte.start(choice_game(3.0, ""));
            // The draw for the result line is queued after the start and right before the input
            // that ends the game, so the start can't use it up.
            random.then_range(last);
            // Adding 1 modulo 4 gives a button that is wrong wherever the right one landed: from 3
            // it wraps around to 0.
            qte.pick(c.win ? qte.correct_index() : (qte.correct_index() + 1) % 4);
        } else if (game == "excuse") {
            qte.start(excuse_game(3.0, {"a", "b", "c"}, 1, ""));
            random.then_range(last);
            qte.pick(c.win ? 1 : 0);
        } else if (game == "rhythm") {
            qte.start(rhythm_game(""));
            random.then_range(last);
            if (c.win) {
                // These are waits between presses, not times. They add up to 1.2, 2.2 and 3.2 s,
                // right on the three beats.
                for (double at : {1.2, 1.0, 1.0}) {
                    run(at);
                    qte.press();
                }
            } else {
                // A press at time 0 is far too early for the first beat and loses at once.
                qte.press();
            }
        } else {
            random.then_range(0);  // the layout
            qte.start(drag_game(3.0, ""));
            // A second draw, for the line. The layout was drawn during the start, so the two must
            // be queued in this order.
            random.then_range(last);
            if (c.win) {
                qte.pointer_press(64, 84);
                qte.pointer_move(260, 160);
                qte.pointer_release();
            } else {
                run(3.0);
            }
        }
        ASSERT_FALSE(qte.active());
        EXPECT_EQ(shown().result_line, c.pool[static_cast<std::size_t>(last)]);
        // Whatever the exact colours, a win is more green than red and a loss isn't.
        EXPECT_EQ(shown().result_color.g > shown().result_color.r, c.win);
        // Lets the pause run out, so the next round starts from an idle overlay.
        run(1.2);
    }
}

TEST(BossCheckQTEPools, LinesAreDistinctShortSentences) {
    const std::span<const std::string_view> pools[] = {PICK_WIN_LINES,    PICK_LOSE_LINES,
                                                       QteRhythmGame::WIN_LINES,    QteRhythmGame::LOSE_LINES,
                                                       QteDragHideGame::WIN_LINES, QteDragHideGame::LOSE_LINES};
    // One set for all the pools, so a line may not appear twice even in two different games.
    std::set<std::string_view> seen;
    for (const auto& pool : pools) {
        for (std::string_view line : pool) {
            SCOPED_TRACE(std::string(line));
            EXPECT_TRUE(seen.insert(line).second) << "repeated";
            EXPECT_TRUE(line.ends_with("。"));
            // The size counts bytes, and a common Chinese character or full stop takes 3 in UTF-8,
            // so 48 bytes allow 16 characters.
            EXPECT_LE(line.size(), 3u * 16) << "short enough for one line of the card";
        }
    }
}

// A game ignores the inputs it has no use for, and every input is ignored between games.
TEST_F(BossCheckQTETest, InputsAGameHasNoUseForAreIgnored) {
    qte.press();
    qte.pick(0);
    qte.pointer_press(30, 60);
    EXPECT_EQ(view.renders, 0) << "nothing runs yet";

    qte.start(excuse_game(3.5, {"a", "b", "c"}, 0, ""));
    // The start has rendered already, so the comparison below is with this count and not with
    // zero.
    const int renders = view.renders;
    qte.press();
    qte.pointer_press(30, 60);
    qte.pointer_move(200, 100);
    qte.pointer_release();
    qte.keys(1, 0);
    // There are three answers, 0 to 2. The numbers just outside at both ends must be refused and
    // not read from the list.
    qte.pick(3);  // no such answer
    qte.pick(-1);
    EXPECT_TRUE(qte.active());
    // An ignored input doesn't even cause a redraw.
    EXPECT_EQ(view.renders, renders);
    EXPECT_EQ(view.flashes, 0);
    qte.pick(0);
    EXPECT_FALSE(qte.active()) << "a pick in the excuse game is an answer";
}

TEST_F(BossCheckQTETest, DragHideHidesTheInteractionAreaAndWinsOnADropOnTheTarget) {
    // The start draws the layout, so the choice has to be queued before it.
    random.then_range(0);  // the phone and the drawer
    qte.start(drag_game(2.7, ""));
    EXPECT_EQ(shown().title, "把手机拖进抽屉！");
    EXPECT_FALSE(shown().interaction_visible);
    EXPECT_TRUE(shown().desk.visible);
    EXPECT_TRUE(shown().desk.item_label_visible) << "no images here: the names show";
    EXPECT_EQ(shown().result_line, "");

    // The item lies at (20, 40), so its centre is 44 further each way. Gripping it there keeps the
    // centre under the pointer during the move.
    qte.pointer_press(64, 84);  // the item's centre
    qte.pointer_move(240, 160);
    EXPECT_TRUE(shown().desk.over_target);
    qte.pointer_release();
    EXPECT_FALSE(qte.active());
    EXPECT_EQ(shown().feedback_title, "藏好了");
    run(1.2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].success);
    EXPECT_EQ(reports[0].index, -1);
}

// By keyboard: a held arrow crosses the desk in about a second, Space drops, and a drop is
// judged as a pointer's.
TEST_F(BossCheckQTETest, DragHideIsWonByKeyboard) {
    random.then_range(0);  // the phone at (20, 40) and the drawer at (210, 120)
    qte.start(drag_game(5.0, ""));
    // The position of the item is its left edge, so it stops one item width short of the right
    // side of the desk.
    const double far_right = QteDragHide::DESK_WIDTH - QteDragHide::ITEM_SIZE;

    qte.keys(1, 0);  // a newly held direction picks the item up and steps at once
    EXPECT_TRUE(shown().desk.dragging);
    EXPECT_EQ(shown().desk.item_x, 20 + QteDragHide::KEY_STEP);
    qte.keys(1, 0);  // the key's auto-repeat: no second step
    EXPECT_EQ(shown().desk.item_x, 20 + QteDragHide::KEY_STEP);
    run(0.5);
    EXPECT_LT(shown().desk.item_x, far_right) << "not across in half a second";
    run(0.5);
    EXPECT_EQ(shown().desk.item_x, far_right) << "across in a second, stopped at the edge";

    // Down a little, off the keys, and drop beside the drawer: back to the start, still on.
    qte.keys(0, 1);
    // The down key is a new direction, so it moves the item one step at once; releasing it
    // straight away leaves the item at the right edge, off the drawer.
    qte.keys(0, 0);
    EXPECT_FALSE(shown().desk.over_target);
    // Space drops what is held. A miss costs the position but not the game: the item goes back to
    // 20 and the time runs on.
    qte.press();
    EXPECT_TRUE(qte.active());
    EXPECT_FALSE(shown().desk.dragging);
    EXPECT_EQ(shown().desk.item_x, 20);

    // Space picks it up again; right for 0.4 s, down for 0.1 s, and the centre is in.
    qte.press();
    EXPECT_TRUE(shown().desk.dragging);
    qte.keys(1, 0);
    run(0.4);
    qte.keys(0, 1);
    run(0.1);
    // Released before the drop, so the item rests where it is judged.
    qte.keys(0, 0);
    EXPECT_TRUE(shown().desk.over_target);
    qte.press();
    EXPECT_FALSE(qte.active());
    EXPECT_EQ(shown().feedback_title, "藏好了");
    qte.keys(-1, 0);  // the game is over: the keys move nothing
    EXPECT_EQ(shown().desk.dragging, false);
    run(1.2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].success);
}

TEST_F(BossCheckQTETest, DragHideTimesOutInTheMiddleOfADrag) {
    // Another layout than in the tests above, with its own item, target and title.
    random.then_range(2);
    qte.start(drag_game(1.0, ""));
    EXPECT_EQ(shown().title, "把零食赶紧塞进公文包！");
    qte.pointer_press(59, 119);
    qte.pointer_move(100, 100);
    // Holding the item doesn't stop the countdown. When it runs out, the game also lets go of the
    // item, so the later move and release have nothing to act on.
    run(1.0);
    EXPECT_FALSE(qte.active());
    EXPECT_FALSE(shown().desk.dragging);
    EXPECT_EQ(shown().feedback_title, "被发现了");
    qte.pointer_move(250, 120);
    qte.pointer_release();  // too late
    run(1.2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].success);
}

TEST_F(BossCheckQTETest, RhythmTakesItsDurationFromTheModeAndWinsOnThreeHits) {
    state.mode = "easy_7d";
    qte.start(rhythm_game(""));
    EXPECT_EQ(shown().countdown_text, "4.3s");  // 4.35 shown to one decimal
    // The 99 s passed to the start must not show up here; the length comes from the mode.
    EXPECT_NEAR(shown().time_limit, 4.35, 1e-9);
    EXPECT_EQ(shown().title, "稳住，别露馅");
    EXPECT_EQ(shown().result_line, "亮起时点击，别抢拍");
    EXPECT_EQ(shown().rhythm.hint, "亮起时点一下");
    EXPECT_EQ(shown().rhythm.progress, "稳住 0 / 3");

    // Changed before the second start, since a game takes its timing from the mode when it starts.
    state.mode = "normal_15d";
    qte.start(rhythm_game(""));
    // The beats are at 1.2, 2.2 and 3.2 s. These presses come 0.2 s early, 0.1 s early and 0.2 s
    // late, all inside their windows of 0.40 s and then 0.28 s.
    for (double at : {1.0, 1.1, 1.3}) {  // 1.0, 2.1, 3.4 after the start
        run(at);
        qte.press();
    }
    EXPECT_EQ(view.hits, 3);
    EXPECT_EQ(shown().feedback_title, "稳住了");
    run(1.2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].success);
    EXPECT_EQ(reports[0].index, -1);
}

// The rhythm's pace is its beats: hitting them on time through the last 1.5 s keeps the card
// calm, and only a beat running late reddens it.
TEST_F(BossCheckQTETest, RhythmReddensOnlyWhileABeatRunsLate) {
    state.mode = "normal_15d";  // beats at 1.2, 2.2 and 3.2 s, windows 0.40 then 0.28; 3.78 s in all
    qte.start(rhythm_game(""));
    const Rgba normal = shown().alert_color;
    run(1.1);
    qte.press();
    run(1.1);  // 2.2 s: 1.58 s left, on the second beat
    qte.press();
    // The third beat is still 0.15 s away, so nothing is late, although the 0.73 s left are below
    // both limits of the ordinary countdown.
    run(0.85);  // 3.05 s: 0.73 s left, the clock's cues would be deep and pulsing by now
    EXPECT_EQ(shown().alert_color, normal);
    EXPECT_EQ(shown().countdown_opacity, 1.0);
    // The beat was due at 3.2 s, so it is 0.14 s late, half of 0.28. The window stays open until
    // 3.48 s, which is why the press below still wins.
    run(0.29);  // 3.34 s: half of the last window gone without a press
    EXPECT_TRUE(qte.active());
    EXPECT_LT(shown().alert_color.r, normal.r);
    EXPECT_EQ(shown().countdown_color, shown().alert_color);
    qte.press();
    EXPECT_EQ(shown().feedback_title, "稳住了");
}

TEST_F(BossCheckQTETest, RhythmLateBeatEndsTheGameBeforeTheCountdown) {
    state.mode = "normal_15d";
    qte.start(rhythm_game(""));
    // The first window closes at 1.2 + 0.40 = 1.60 s. At that time the game is still on; one frame
    // later the missing beat ends it, long before the 3.78 s are over.
    run(1.6);
    EXPECT_TRUE(qte.active());
    run(0.01);
    EXPECT_FALSE(qte.active());
    EXPECT_EQ(shown().rhythm.status, "慢了");
    EXPECT_EQ(shown().feedback_title, "露馅了");
    run(5.0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].success);
    // The pause counts from the missed beat and not from the end of the countdown.
    EXPECT_NEAR(reports[0].at, 1.61 + 1.2, 1e-9);
}

TEST_F(BossCheckQTETest, RhythmEarlyPressFailsAtOnce) {
    state.mode = "normal_15d";
    qte.start(rhythm_game(""));
    // The first beat is 0.5 s away, more than its window of 0.40 s, so this press is a miss and
    // not an early hit.
    run(0.7);
    qte.press();
    EXPECT_FALSE(qte.active());
    EXPECT_EQ(shown().rhythm.status, "早了");
    EXPECT_EQ(shown().rhythm.judge, QteJudge::miss);
}

}  // namespace
}  // namespace deskfish::test
