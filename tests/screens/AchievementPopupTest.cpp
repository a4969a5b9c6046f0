/*
 * Drives the queue that shows achievement popups one at a time ahead of a turn's result, first
 * alone on in-memory services and then plugged into the game screen. A recording view keeps what
 * each popup was given, and a callback keeps the results that were released. Control moves on when
 * a test reports a dismissal, which brings the next popup or, after the last one, hands over the
 * held result. The card tests at the end need no queue: they check texts, colours, stage geometry
 * and the choice of presentation from plain arguments.
 */
#include "screens/AchievementPopupQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "GameScreenTestSupport.h"
#include "screens/AchievementPopupCard.h"

namespace deskfish::test {
namespace {

struct Popup {
    std::string title, desc, rarity, texture, button;
};

class RecordingPopups final : public AchievementPopupView {
public:
    // Only records, so a popup stays open until the test calls the queue's dismissal handler
    // itself.
    void show_achievement(const std::string& title, const std::string& desc,
                          const std::string& rarity, const std::string& texture,
                          const std::string& button_text) override {
        shown.push_back({title, desc, rarity, texture, button_text});
    }
    std::vector<Popup> shown;
};

// The non-empty values make a default or emptied result differ from the one handed in.
TurnResult sample_result() {
    return {.changes = {.money = 5},
            .delta_text = "金钱 +5",
            .outcome = {{.text = "你被扣了 30 元工资。剩余：70 元", .tone = Tone::Bad}},
            .danger_lines = {"⚠ 压力过高"},
            .state_lines = {"你变得疲惫了"},
            .lines = {"你认真干了一小时。", "同事给你递了杯咖啡。"},
            .reward_lines = {"今日工资到账：+150  （余额：155）"}};
}

bool same_result(const TurnResult& a, const TurnResult& b) {
    return a.changes == b.changes && a.delta_text == b.delta_text &&
           a.danger_lines == b.danger_lines && a.state_lines == b.state_lines &&
           a.lines == b.lines && a.reward_lines == b.reward_lines;
}

class AchievementPopupQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One record id has a picture of its own, and the default picture serves ids without one.
        resources.files["assets/achievement_art/popup/rare_hemorrhoids.webp"] = "webp";
        resources.files["assets/achievement_art/popup/default.webp"] = "webp";
    }

    // Services not set here keep their defaults, so the queue has to work with just the log, the
    // resources and the resolver.
    Services make_services() {
        Services s;
        s.log = &log;
        s.resources = &resources;
        s.achievements = &resolver;
        return s;
    }

    // Presents `records` and remembers what reaches the result panel.
    void present(std::vector<AchievementRecord> records) {
        // The callback appends instead of overwriting, so a result delivered twice shows up as a
        // count of 2.
        queue.present_achievements(records, sample_result(),
                                   [this](const TurnResult& r) { results.push_back(r); });
    }

    // Declaration order matters: services holds the addresses of log, resources and resolver, and
    // the queue is built from services and view, so each has to exist before its user.
    MemoryLog log;
    MemoryFiles resources;
    MemoryFiles user_data;
    ManualClock clock;
    GameState state{log};
    SaveManager saves{state, user_data, clock, log};
    AchievementResolver resolver{state, saves, log};
    Services services = make_services();
    RecordingPopups view;
    AchievementPopupQueue queue{services, view};
    std::vector<TurnResult> results;
};

TEST_F(AchievementPopupQueueTest, OneRecordShowsOnePopupThenTheWholeHeldResult) {
    present(
        {{.id = "rare_hemorrhoids", .title = "久坐的代价", .desc = "屁股抗议", .rarity = "rare"}});
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0].title, "久坐的代价");
    EXPECT_EQ(view.shown[0].desc, "屁股抗议");
    EXPECT_EQ(view.shown[0].rarity, "rare");
    EXPECT_EQ(view.shown[0].texture, "assets/achievement_art/popup/rare_hemorrhoids.webp");
    // A single record is also the last one, so its button leads straight to the result; with
    // another popup to come it would read 继续.
    EXPECT_EQ(view.shown[0].button, "查看结算");
    EXPECT_TRUE(results.empty()) << "the result must wait for the popup";
    EXPECT_TRUE(queue.holding_result());

    queue._on_achievement_popup_dismissed();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(same_result(results[0], sample_result()));
    EXPECT_FALSE(queue.holding_result());
}

TEST_F(AchievementPopupQueueTest, TwoRecordsContinueThenShowTheResult) {
    present({{.id = "a_missing", .title = "一", .desc = "", .rarity = ""},
             {.id = "rare_hemorrhoids", .title = "二", .desc = "d", .rarity = "legendary"}});
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0].button, "继续");
    EXPECT_EQ(view.shown[0].rarity, "common") << "a record without rarity shows as common";
    // No file is named after the id a_missing, so the queue falls back to the default picture.
    EXPECT_EQ(view.shown[0].texture, "assets/achievement_art/popup/default.webp");

    queue._on_achievement_popup_dismissed();
    ASSERT_EQ(view.shown.size(), 2u);
    EXPECT_EQ(view.shown[1].title, "二");
    EXPECT_EQ(view.shown[1].button, "查看结算");
    EXPECT_TRUE(results.empty());

    queue._on_achievement_popup_dismissed();
    EXPECT_EQ(results.size(), 1u);
    // There is no third popup: the dismissal after the second record releases the result instead.
    EXPECT_EQ(view.shown.size(), 2u);
}

TEST_F(AchievementPopupQueueTest, DismissalWithNothingQueuedOrHeldChangesNothing) {
    queue._on_achievement_popup_dismissed();
    EXPECT_TRUE(view.shown.empty());
    EXPECT_TRUE(results.empty());

    // And after a finished round, a stray second dismissal does not show the result twice.
    present({{.id = "rare_hemorrhoids", .title = "t", .desc = "d", .rarity = "rare"}});
    queue._on_achievement_popup_dismissed();
    queue._on_achievement_popup_dismissed();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AchievementPopupQueueTest, NoRecordsShowTheResultAtOnce) {
    // With no popup to wait for, the callback runs inside present_achievements itself, so a caller
    // must be ready for the result before that call returns.
    present({});
    EXPECT_TRUE(view.shown.empty());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(same_result(results[0], sample_result()));
}

TEST_F(AchievementPopupQueueTest, WithoutArtThePopupHasNoPicture) {
    // This removes the default picture too, so both lookups fail and the view is given an empty
    // path.
    resources.files.clear();
    present({{.id = "rare_hemorrhoids", .title = "t", .desc = "d", .rarity = "rare"}});
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0].texture, "");
}

// Plugged into the game screen: a turn that unlocks an achievement holds its result panel
// until the popup goes, and the game goes on from the panel as after any turn.
class PopupInTheTurnTest : public GameScreenFixture {
protected:
    RecordingPopups popups;
};

TEST_F(PopupInTheTurnTest, TurnResultWaitsForThePopup) {
    AchievementPopupQueue queue(services(), popups);
    new_run("easy_7d", {.achievements = &queue});
    // Plays until an achievement unlocks in the normal course of work; the bound of 40 turns ends
    // the loop if none does.
    for (int turn = 0; turn < 40 && popups.shown.empty(); ++turn) work_turn();
    ASSERT_FALSE(popups.shown.empty()) << "no achievement unlocked in 40 turns of work";

    // Earlier turns may have left panels in the view, so the count is taken here and the check
    // after the dismissal looks for exactly one more.
    const std::size_t panels = view.results.size();
    EXPECT_TRUE(screen->waiting());
    EXPECT_FALSE(screen->options_enabled());
    EXPECT_FALSE(screen->result_shown());
    EXPECT_EQ(popups.shown.back().button, "查看结算");
    ASSERT_FALSE(state().achievements.empty());
    EXPECT_TRUE(services().saves->meta_has_achievement(state().achievements.back()))
        << "unlocked and saved before the popup shows";

    queue._on_achievement_popup_dismissed();
    EXPECT_EQ(view.results.size(), panels + 1);
    EXPECT_TRUE(screen->result_shown());
    EXPECT_FALSE(last_result().body_text.empty());
    screen->continue_pressed();
    EXPECT_FALSE(screen->result_shown());
}

TEST_F(PopupInTheTurnTest, ALastTurnShowsItsPopupThenTheResultThenTheEnding) {
    AchievementPopupQueue queue(services(), popups);
    new_run("easy_7d", {.achievements = &queue});
    // Putting the id in the pending list brings the achievement up this turn without playing
    // towards it. The test gives no title, so the one checked below comes from the achievement
    // data.
    state().flags.pending_achievements = Json::array({"rare_hemorrhoids"});
    state().health = 1;  // work_hard costs 1 health here: this turn collapses
    press("work_hard");
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0].title, "蹲坑后遗症");
    // The run is already decided while the popup is open, but the ending still has to wait for the
    // popup and then for the result panel.
    EXPECT_EQ(screen->next_step(), GameScreen::GAME_OVER);
    EXPECT_FALSE(screen->result_shown());

    queue._on_achievement_popup_dismissed();
    ASSERT_TRUE(screen->result_shown());
    // The ending screen opens on continue, so no screen change may have been requested yet.
    EXPECT_TRUE(view.screens.empty());
    screen->continue_pressed();
    EXPECT_EQ(view.screens, std::vector<std::string>{"EndingShareScreen"});
}

// One rarity with its expected look in both presentations: a title colour in the compact one, a
// line of text and its colour in the showcase.
struct LookCase {
    const char* rarity;
    Rgb compact_title;
    const char* showcase_line;
    Rgb showcase_color;
};

TEST(AchievementPopupCardTest, ColoursAndLinesByRarity) {
    // Only legendary and rare have a look of their own; epic, common and an empty rarity share one
    // title colour, one line and one grey.
    const LookCase cases[] = {
        {"legendary", {1.0, 0.82, 0.25}, "传说成就", {1.0, 0.85, 0.1}},
        {"rare", {0.6, 0.92, 1.0}, "稀有成就", {0.5, 0.8, 1.0}},
        {"epic", {1.0, 0.95, 0.85}, "成就解锁", {0.85, 0.85, 0.85}},
        {"common", {1.0, 0.95, 0.85}, "成就解锁", {0.85, 0.85, 0.85}},
        {"", {1.0, 0.95, 0.85}, "成就解锁", {0.85, 0.85, 0.85}},
    };
    for (const LookCase& c : cases) {
        const auto compact = AchievementPopupCard::compact("摸鱼", "描述", c.rarity, "查看结算");
        EXPECT_EQ(compact.title, "★ 摸鱼") << c.rarity;
        EXPECT_EQ(compact.title_color, c.compact_title) << c.rarity;
        EXPECT_EQ(compact.button, "查看结算");
        const auto showcase = AchievementPopupCard::showcase("摸鱼", "描述", c.rarity, "");
        EXPECT_EQ(showcase.title, "摸鱼") << "no star in the full-art view";
        EXPECT_EQ(showcase.rarity_line, c.showcase_line) << c.rarity;
        EXPECT_EQ(showcase.rarity_color, c.showcase_color) << c.rarity;
        EXPECT_EQ(showcase.button, "继续") << "an empty button text reads 继续";
    }
    EXPECT_EQ(AchievementPopupCard::compact("t", "d", "rare", "").button, "继续");
}

TEST(AchievementPopupCardTest, ShowcaseStageFitsAndCentres) {
    // A 720 x 1280 picture on a 720 x 1280 screen: the width ratio 680/720 is the smaller.
    const ShowcaseStage full = AchievementPopupCard::layout_stage(720, 1280, 720, 1280);
    // The stage leaves 40 free across the width and 56 over the height and takes the smaller
    // ratio: 680 / 720 = 0.944 against 1224 / 1280 = 0.956.
    EXPECT_DOUBLE_EQ(full.scale, 680.0 / 720.0);
    EXPECT_DOUBLE_EQ(full.width, 680.0);
    EXPECT_NEAR(full.height, 1280.0 * 680.0 / 720.0, 1e-9);
    // Centred across the screen: (720 - 680) / 2 = 20.
    EXPECT_DOUBLE_EQ(full.x, 20.0);
    EXPECT_NEAR(full.y, (1280.0 - full.height) / 2.0, 1e-9);

    // A wide screen: the height limits.
    const ShowcaseStage wide = AchievementPopupCard::layout_stage(1920, 1080, 720, 1280);
    // Here 1024 / 1280 = 0.8 is smaller than 1880 / 720 = 2.61, and the middle of the stage lies
    // at 1920 / 2 = 960.
    EXPECT_DOUBLE_EQ(wide.scale, (1080.0 - 56.0) / 1280.0);
    EXPECT_NEAR(wide.x + wide.width / 2.0, 960.0, 1e-9);

    // No picture, or one reporting no size, lays out the default art size.
    const ShowcaseStage none = AchievementPopupCard::layout_stage(720, 1280, 0, 0);
    EXPECT_DOUBLE_EQ(none.scale, full.scale);
    // One zero side is enough to discard the reported size, so the width of 500 is ignored as
    // well.
    const ShowcaseStage flat = AchievementPopupCard::layout_stage(720, 1280, 500, 0);
    EXPECT_DOUBLE_EQ(flat.width, full.width);

    // A tiny window never shrinks the stage below a tenth.
    EXPECT_DOUBLE_EQ(AchievementPopupCard::layout_stage(30, 40, 720, 1280).scale, 0.1);
}

TEST(AchievementPopupCardTest, PresentationChoice) {
    // Compact is the default when neither file nor switch says otherwise. The style key counts
    // under [popup] and is ignored in another section.
    EXPECT_FALSE(AchievementPopupCard::showcase_selected("", ""));
    EXPECT_TRUE(AchievementPopupCard::showcase_selected("[popup]\nstyle=showcase\n", ""));
    EXPECT_FALSE(AchievementPopupCard::showcase_selected("[popup]\nstyle=compact\n", ""));
    EXPECT_FALSE(AchievementPopupCard::showcase_selected("[other]\nstyle=showcase\n", ""));
    EXPECT_TRUE(AchievementPopupCard::showcase_selected("", "showcase"));
    EXPECT_FALSE(AchievementPopupCard::showcase_selected("[popup]\nstyle=showcase\n", "compact"))
        << "the switch wins over the file";
}

}  // namespace
}  // namespace deskfish::test
