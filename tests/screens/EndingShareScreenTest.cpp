/*
 * Checks the card shown when a run ends and what entering that screen leaves in the meta save. A
 * test shapes the run state with one of the setup helpers, then enter() builds a new screen,
 * starts it and returns its card. Where the helper sets no ending_type, the ending has to follow
 * from the day, the action counts and the stats. Screen switches and sounds land in recorders, so
 * a test can read them back in order, while two tests call the static card builders directly and
 * need no run at all.
 */
#include "screens/EndingShareScreen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GameScreenTestSupport.h"
#include "rules/AudioManager.h"
#include "rules/EndingResolver.h"

namespace deskfish::test {
namespace {

class RecordingShareView final : public EndingShareScreenView {
public:
    void show_card(const EndingShareCard& c) override { cards.push_back(c); }
    // Reports success without leaving anything, so the screen under test stays alive and can be
    // pressed again after its switch.
    bool switch_screen(const std::string& name) override {
        screens.push_back(name);
        return true;
    }
    std::vector<EndingShareCard> cards;
    std::vector<std::string> screens;
};

constexpr Rgba STAMP_RED{0.85, 0.1, 0.1, 0.95};
constexpr Rgba STAMP_ORANGE{0.96, 0.62, 0.18, 0.95};
constexpr Rgba BORDER_GOLD{0.96, 0.80, 0.42, 0.95};
constexpr Rgba BORDER_BLUE{0.44, 0.65, 0.88, 0.85};
constexpr Rgba BORDER_RED{0.95, 0.45, 0.45, 0.85};

class EndingShareScreenTest : public GameScreenFixture {
public:
    void SetUp() override {
        GameScreenFixture::SetUp();
        // The contents are a plain word, not image data, so these tests can only show which path
        // was chosen.
        for (const char* id :
             {"rare_4", "collapsed", "transcendent_fish", "happy_clockout", "default"})
            resources.files[std::string("assets/ending_art/") + id + ".webp"] = "webp";
        resources.files["assets/sounds/bgm/ending.ogg"] = "ogg";
        // Built after the files are registered, so whatever the services look up while being made
        // already finds them.
        build_services();
    }

    // Replaces the previous screen, so a card reference from an earlier call must not be used
    // after this one. The view is kept, and its lists go on growing over several calls.
    const EndingShareCard& enter() {
        share = std::make_unique<EndingShareScreen>(services(), share_view);
        share->start();
        return share->card();
    }

    // Leaves the day as the reset set it. A firing this early has its own title and its own art,
    // rare_4.
    void fired_on_day_one() {
        state().reset_for_new_game("easy_7d");
        state().flags.ending_type = "fired";
    }
    void collapsed_on_day_three() {
        state().reset_for_new_game("normal_15d");
        state().current_day = 3;
        state().flags.ending_type = "collapsed";
    }
    // Sets no ending_type. The counts add up to 30 actions: 4 + 4 + 4 on the first three and 18 on
    // work_hard.
    void legendary_run() {  // transcendent_fish in the easy mode
        state().reset_for_new_game("easy_7d");
        state().current_day = 5;
        for (const auto& [id, n] :
             {std::pair{"fake_work", 4}, {"chat_coworker", 4}, {"toilet", 4}, {"work_hard", 18}})
            state().action_total_counts[id] = n;
        state().money = 500;
        state().happiness = 85;
        state().health = 96;
        state().stress = 25;
    }
    // Stands on day 15, the last of this mode, with 8 + 6 + 4 + 4 + 4 = 26 actions counted and no
    // ending_type.
    void normal_run() {  // happy_clockout
        state().reset_for_new_game("normal_15d");
        state().current_day = 15;
        for (const auto& [id, n] : {std::pair{"work_hard", 8},
                                    {"fake_work", 6},
                                    {"chat_coworker", 4},
                                    {"browse_phone", 4},
                                    {"toilet", 4}})
            state().action_total_counts[id] = n;
        state().money = 900;
        state().happiness = 85;
        state().suspicion = 30;
    }

    // Declared before the screen that is given a reference to it, so it is destroyed after that
    // screen.
    RecordingShareView share_view;
    std::unique_ptr<EndingShareScreen> share;
};

TEST_F(EndingShareScreenTest, CardByEnding) {
    struct Case {
        const char* name;
        void (EndingShareScreenTest::*setup)();
        const char* title;
        const char* stamp;
        Rgba stamp_color;
        Rgba border;
        const char* art;
    };
    const Case cases[] = {
        {"fired_day_1", &EndingShareScreenTest::fired_on_day_one, "【开局即终局】", "解雇",
         STAMP_RED, BORDER_RED, "assets/ending_art/rare_4.webp"},
        {"collapsed", &EndingShareScreenTest::collapsed_on_day_three, "【过劳倒下】", "倒下",
         STAMP_RED, BORDER_RED, "assets/ending_art/collapsed.webp"},
        {"legendary", &EndingShareScreenTest::legendary_run, "【传奇摸鱼王】", "通关", STAMP_ORANGE,
         BORDER_GOLD, "assets/ending_art/transcendent_fish.webp"},
        {"normal", &EndingShareScreenTest::normal_run, "【开心下班人】", "通关", STAMP_RED,
         BORDER_BLUE, "assets/ending_art/happy_clockout.webp"},
    };
    // The cases share one fixture. Each setup begins with reset_for_new_game, which keeps the
    // ending_type of the fired and collapsed cases from deciding the two that follow.
    for (const Case& c : cases) {
        (this->*c.setup)();
        const EndingShareCard& card = enter();
        EXPECT_EQ(card.title, c.title) << c.name;
        EXPECT_EQ(card.stamp_text, c.stamp) << c.name;
        EXPECT_EQ(card.stamp_color, c.stamp_color) << c.name;
        EXPECT_EQ(card.border_color, c.border) << c.name;
        EXPECT_EQ(card.art, c.art) << c.name;
        EXPECT_FALSE(card.description.empty()) << c.name;
        EXPECT_EQ(card.description.find('\n'), std::string::npos) << c.name;
    }
}

TEST_F(EndingShareScreenTest, TitleColoursByRarityWithNormalForTheUnknown) {
    const auto card_of = [](const char* rarity) {
        return EndingShareScreen::build_card(
            {.id = "x", .title = "t", .description = "d", .rarity = rarity, .art_id = ""});
    };
    EXPECT_EQ(card_of("legendary").title_color, (Rgb{1.0, 0.88, 0.45}));
    EXPECT_EQ(card_of("normal").title_color, (Rgb{0.78, 0.92, 1.0}));
    EXPECT_EQ(card_of("game_over").title_color, (Rgb{0.98, 0.55, 0.5}));
    // An unknown rarity takes the title and border colours of a normal ending, and an empty one is
    // even stored on the card as "normal".
    const EndingShareCard odd = card_of("mythic");
    EXPECT_EQ(odd.title_color, (Rgb{0.78, 0.92, 1.0}));
    EXPECT_EQ(odd.border_color, BORDER_BLUE);
    EXPECT_EQ(card_of("").rarity, "normal");
}

TEST_F(EndingShareScreenTest, DescriptionIsTheFirstLineTrimmed) {
    EXPECT_EQ(EndingShareScreen::first_line("工牌还没捂热，\n就被请回了家。"), "工牌还没捂热，");
    EXPECT_EQ(EndingShareScreen::first_line("  一句话。  "), "一句话。");
    // The cut comes at the first line break, wherever it is, so a text that starts with one gives
    // an empty line and not the second line.
    EXPECT_EQ(EndingShareScreen::first_line("\n第二行"), "");
    EXPECT_EQ(EndingShareScreen::first_line(""), "");
}

TEST_F(EndingShareScreenTest, MissingArtHidesThePicture) {
    // This drops default.webp too, so no fallback picture is left. The actions file goes with it
    // and is put back before the services are rebuilt.
    resources.files.clear();
    resources.files[DataLoader::ACTIONS_PATH] = TEST_ACTIONS;
    build_services();
    normal_run();
    EXPECT_EQ(enter().art, "");
}

TEST_F(EndingShareScreenTest, EnteringTwiceRecordsOnceAndPlaysTheEndingMusic) {
    normal_run();
    enter();
    enter();
    // One ending leaves two entries, one with the mode in front and one with the bare id, and
    // neither may be doubled by the second visit.
    const auto& seen = services().saves->meta().endings_seen;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "normal_15d:happy_clockout"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "happy_clockout"), 1);
    EXPECT_TRUE(services().saves->meta_has_cleared_mode("normal_15d"));
    EXPECT_EQ(services().audio->current_bgm(), "ending");
}

TEST_F(EndingShareScreenTest, GameOverDoesNotClearTheMode) {
    collapsed_on_day_three();
    enter();
    EXPECT_TRUE(services().saves->meta_has_ending("collapsed"));
    EXPECT_FALSE(services().saves->meta_has_cleared_mode("normal_15d"));
}

TEST_F(EndingShareScreenTest, EndOfRunAchievementsUnlockOnEntering) {
    normal_run();
    // Queued before entering, because starting the screen is what moves pending achievements into
    // both the meta save and the run's own list.
    state().flags.pending_achievements = Json::array({"rare_hemorrhoids"});
    enter();
    EXPECT_TRUE(services().saves->meta_has_achievement("rare_hemorrhoids"));
    EXPECT_NE(
        std::find(state().achievements.begin(), state().achievements.end(), "rare_hemorrhoids"),
        state().achievements.end());
}

TEST_F(EndingShareScreenTest, ButtonsLeadOnOnce) {
    normal_run();
    enter();
    // Taken after enter(), so that sounds played on entering are not counted as clicks.
    const std::size_t cues = audio.played.size();
    share->details_pressed();
    share->menu_pressed();  // a second press while the switch is under way
    EXPECT_EQ(share_view.screens, std::vector<std::string>{"EndingScreen"});
    EXPECT_EQ(audio.played.size(), cues + 1) << "one ui_click";

    // A new screen accepts input again. The view still holds the earlier switch, hence back(), and
    // cancel leads where the menu button does.
    enter();
    EXPECT_TRUE(share->cancel_input());
    EXPECT_EQ(share_view.screens.back(), "MainMenu");
}

}  // namespace
}  // namespace deskfish::test
