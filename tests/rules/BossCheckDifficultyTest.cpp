/*
 * Checks how a boss check's time limit, press count and tag follow from the game mode, the active
 * conditions and the day's modifiers. Each case resets the state, sets conditions and modifiers,
 * and only then calls for_state, because the difficulty is worked out from the state as it stands
 * at that moment. The parameterised suite compares the numbers and the overall tag. A second,
 * table-driven test asks tag_for what one mini-game displays, which may differ from the overall
 * tag.
 */
#include "rules/BossCheckDifficulty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/GameState.h"
#include "rules/Log.h"

namespace deskfish {
namespace {

struct DifficultyCase {
    // Also becomes the suffix of the GoogleTest case name, so it must be unique and hold only
    // ASCII letters, digits and underscores.
    const char* name;
    const char* mode;
    std::vector<std::string> states;
    double time_bonus;
    double click_reduction;
    double time;
    int presses;
    const char* tag;
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const DifficultyCase& c, std::ostream* os) { *os << c.name << " (" << c.mode << ")"; }

class DifficultyTest : public ::testing::TestWithParam<DifficultyCase> {
protected:
    // Declared before state, which is constructed from it; members are initialised in declaration
    // order.
    MemoryLog log;
    GameState state{log};
};

TEST_P(DifficultyTest, TimePressesAndTagFollowModeConditionsAndDayModifiers) {
    const DifficultyCase& c = GetParam();
    state.reset_for_new_game(c.mode);
    // The order of ids in a row does not decide the result: one row lists burnout before
    // hemorrhoids, yet the hemorrhoids tag is expected.
    for (const std::string& id : c.states) state.set_state(id);
    // Zero in a row means the modifier is absent, so the key is not created at all.
    if (c.time_bonus != 0) state.active_day_mods["qte_time_bonus"] = c.time_bonus;
    if (c.click_reduction != 0) state.active_day_mods["qte_click_reduction"] = c.click_reduction;
    const BossCheckDifficulty d = BossCheckDifficulty::for_state(state);
    // Repeated steps such as 2.0 - 0.5 - 0.3 are not exact in binary, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(d.time, c.time, 1e-9);
    EXPECT_EQ(d.presses, c.presses);
    EXPECT_EQ(d.tag, c.tag);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DifficultyTest,
    ::testing::Values(
        DifficultyCase{"easy_plain", "easy_7d", {}, 0, 0, 2.8, 4, ""},
        DifficultyCase{"normal_plain", "normal_15d", {}, 0, 0, 2.2, 6, ""},
        DifficultyCase{"hard_plain", "hard_30d", {}, 0, 0, 2.0, 8, ""},
        DifficultyCase{"other_mode", "weekend_trip", {}, 0, 0, 2.0, 8, ""},
        // 2.0, 1.5, 1.2, 0.9, 0.6, then burnout finds 0.6 not above 1.0 and adds presses.
        DifficultyCase{"hard_five_conditions", "hard_30d",
                       {"burnout", "depressed", "overheated", "hemorrhoids", "guilty"}, 0, 0, 0.6, 10,
                       "心虚 · -0.5s"},
        DifficultyCase{"burnout_above_one", "easy_7d", {"burnout"}, 0, 0, 2.3, 4, "崩溃 · 难度↑↑"},
        DifficultyCase{"tired", "normal_15d", {"tired"}, 0, 0, 2.2, 8, "精神涣散 · +2击"},
        DifficultyCase{"overheated_before_hemorrhoids", "hard_30d", {"hemorrhoids", "overheated"}, 0, 0, 1.4, 8,
                       "上头 · -0.3s"},
        DifficultyCase{"hemorrhoids_before_burnout", "hard_30d", {"burnout", "hemorrhoids"}, 0, 0, 1.2, 8,
                       "痔疮 · -0.3s"},
        DifficultyCase{"depressed", "normal_15d", {"depressed"}, 0, 0, 1.9, 6, "抑郁 · -0.3s"},
        DifficultyCase{"protected_with_desk_kit", "normal_15d", {"protected"}, 0.3, 1, 3.2, 3, "被庇护 · +0.7s"},
        DifficultyCase{"desk_kit_beats_guilty", "easy_7d", {"guilty"}, 0.3, 1, 2.6, 3, "工位整洁 · 难度↓"},
        DifficultyCase{"reduction_alone_floors_presses", "hard_30d", {}, 0, 10, 2.0, 2, "工位整洁 · 难度↓"},
        DifficultyCase{"protected_floors_presses", "easy_7d", {"protected"}, 0, 0, 3.5, 2, "被庇护 · +0.7s"}),
    [](const auto& info) { return std::string(info.param.name); });

// A game shows a tag only for a change it really has: the rhythm keeps its own beat, and only
// the tap game has presses. The first tag that changes the game is shown.
TEST(BossCheckTagTest, AGameShowsOnlyTheTagsThatChangeIt) {
    struct Case {
        const char* name;
        std::vector<std::string> states;
        double time_bonus;
        double click_reduction;
        const char* tap;
        const char* choice;  // as excuse and drag_hide
        const char* rhythm;
    };
    // The rows separate clock effects from press effects. With one press fewer and depressed, tap
    // shows the desk tag, while the choice games skip it and show the -0.3s tag.
    const Case cases[] = {
        {"no condition", {}, 0, 0, "", "", ""},
        {"guilty shortens the clock", {"guilty"}, 0, 0, "心虚 · -0.5s", "心虚 · -0.5s", ""},
        {"tired adds presses", {"tired"}, 0, 0, "精神涣散 · +2击", "", ""},
        // guilty comes first where it counts; tired only where there are presses.
        {"tired and overheated", {"tired", "overheated"}, 0, 0, "精神涣散 · +2击", "上头 · -0.3s", ""},
        {"tidy desk, time bonus only", {"tired"}, 0.3, 0, "工位整洁 · 难度↓", "工位整洁 · 难度↓", ""},
        {"tidy desk, fewer presses only", {"depressed"}, 0, 1, "工位整洁 · 难度↓", "抑郁 · -0.3s", ""},
        {"protected", {"protected", "guilty"}, 0, 0, "被庇护 · +0.7s", "被庇护 · +0.7s", ""},
        // 2.0 - 0.5 - 0.3 - 0.3 leaves 0.9: burnout adds presses; guilty still leads the clock.
        {"burnout on presses", {"guilty", "overheated", "depressed", "burnout"}, 0, 0, "心虚 · -0.5s",
         "心虚 · -0.5s", ""},
        {"burnout on the clock", {"burnout"}, 0, 0, "崩溃 · 难度↑↑", "崩溃 · 难度↑↑", ""},
    };
    MemoryLog log;
    GameState state{log};
    for (const Case& c : cases) {
        // The state is shared by all rows, so this must clear the previous row's conditions and
        // modifiers; a leftover guilty would give the tired row a clock tag.
        state.reset_for_new_game("hard_30d");
        for (const std::string& id : c.states) state.set_state(id);
        if (c.time_bonus != 0) state.active_day_mods["qte_time_bonus"] = c.time_bonus;
        if (c.click_reduction != 0) state.active_day_mods["qte_click_reduction"] = c.click_reduction;
        const BossCheckDifficulty d = BossCheckDifficulty::for_state(state);
        EXPECT_EQ(d.tag_for(MiniGame::tap), c.tap) << c.name;
        // These three games share one expected column, so the failure message adds the game's id.
        for (MiniGame game : {MiniGame::choice, MiniGame::excuse, MiniGame::drag_hide})
            EXPECT_EQ(d.tag_for(game), c.choice) << c.name << " " << mini_game_id(game);
        EXPECT_EQ(d.tag_for(MiniGame::rhythm), c.rhythm) << c.name;
    }
}

}  // namespace
}  // namespace deskfish
