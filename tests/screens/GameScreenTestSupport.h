#pragma once

// A headless game screen: real services over in-memory files, a scripted random source and a
// view that records what it was asked to show. Shared by the game screen's test files.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/AudioBackend.h"
#include "rules/Clock.h"
#include "rules/DataLoader.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"
#include "screens/GameScreen.h"
#include "screens/ServiceSet.h"
#include "support/MemoryFiles.h"
#include "support/RecordingAudio.h"
#include "support/ScriptedRandom.h"

namespace deskfish::test {

class RecordingView final : public GameScreenView {
public:
    void show_options(const std::array<OptionSlotView, OPTION_SLOT_COUNT>& s) override {
        slots = s;
    }
    void set_options_enabled(bool enabled) override { options_enabled = enabled; }
    void show_hud(const HudModel& h) override {
        hud = h;
        ++hud_refreshes;
    }
    void pulse_stats(const std::vector<StatPulse>& p) override { pulses.push_back(p); }
    void show_result(const TurnResultPanelModel& panel) override { results.push_back(panel); }
    void hide_result() override {}
    void show_day_end(const DayEndView& panel) override {
        day_ends.push_back(panel);
        option_area_shown = false;
    }
    void show_option_area() override { option_area_shown = true; }
    void show_leave_confirm(const LeaveConfirmView& dialog) override { leave_dialog = dialog; }
    void hide_leave_confirm() override { leave_dialog.reset(); }
    void switch_screen(const std::string& name) override { screens.push_back(name); }
    std::optional<LeaveConfirmView> leave_dialog;

    std::array<OptionSlotView, OPTION_SLOT_COUNT> slots;
    bool options_enabled = false;
    bool option_area_shown = false;
    HudModel hud;
    int hud_refreshes = 0;
    std::vector<std::vector<StatPulse>> pulses;
    std::vector<TurnResultPanelModel> results;
    std::vector<DayEndView> day_ends;
    std::vector<std::string> screens;
};

// A small action table whose numbers the tests can count on.
// The texts of a panel's outcome block, in order.
inline std::vector<std::string> outcome_texts(const TurnResultPanelModel& panel) {
    std::vector<std::string> texts;
    for (const OutcomeLine& line : panel.outcome_rows) texts.push_back(line.text);
    return texts;
}

// Whether the panel shows `text` anywhere: in its outcome block or its body.
inline bool panel_has(const TurnResultPanelModel& panel, const std::string& text) {
    const std::vector<std::string> outcome = outcome_texts(panel);
    return std::find(outcome.begin(), outcome.end(), text) != outcome.end() ||
           panel.body_text.find(text) != std::string::npos;
}

inline const char* const TEST_ACTIONS = R"({"actions": [
  {"id": "work_hard", "name": "认真工作", "description": "老板在看", "effects": {"stress": 1, "health": -1},
   "difficulty": ["easy", "normal", "hard"]},
  {"id": "fake_work", "name": "假装工作", "description": "敲键盘", "effects": {"fish_proficiency": 1},
   "difficulty": ["easy", "normal", "hard"]},
  {"id": "chat_coworker", "name": "找同事聊天", "effects": {"happiness": 2}, "difficulty": ["easy", "normal", "hard"]},
  {"id": "browse_phone", "name": "刷手机", "effects": {"happiness": 3, "suspicion": 2},
   "difficulty": ["easy", "normal", "hard"]},
  {"id": "toilet", "name": "带薪如厕", "effects": {"health": 1}, "difficulty": ["easy", "normal", "hard"]},
  {"id": "watch_video", "name": "看视频", "effects": {"happiness": 4, "suspicion": 3}},
  {"id": "chat_friend", "name": "跟网友聊天", "effects": {"happiness": 3}},
  {"id": "play_game", "name": "打游戏", "effects": {"happiness": 6, "suspicion": 4}}
]})";

class GameScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resources.files[DataLoader::ACTIONS_PATH] = TEST_ACTIONS;
        resources.files["assets/sounds/sfx/click.wav"] = "wav";
        resources.files["assets/sounds/bgm/gameplay.ogg"] = "ogg";
        build_services();
    }

    void build_services() {
        screen.reset();
        set.reset();
        set = std::make_unique<ServiceSet>(log, random, clock, resources, user_data, audio);
    }

    const Services& services() const { return set->services(); }
    GameState& state() { return *services().state; }

    // A new run of `mode` with the screen created on it.
    void new_run(const std::string& mode, TurnSeams seams = {}) {
        state().reset_for_new_game(mode);
        open_screen(seams);
    }
    void open_screen(TurnSeams seams = {}) {
        screen = std::make_unique<GameScreen>(services(), view, seams);
        screen->start();
    }

    int slot_of(const std::string& action) const {
        for (int i = 0; i < OPTION_SLOT_COUNT; ++i) {
            if (screen->slot_actions()[static_cast<std::size_t>(i)] == action) return i;
        }
        return -1;
    }
    // Presses the slot holding `action`; fails the test when it is not offered.
    void press(const std::string& action) {
        const int slot = slot_of(action);
        ASSERT_GE(slot, 0) << action << " is not offered";
        screen->press_option(slot);
    }
    // One plain turn of work_hard (never checked by the boss), continued.
    void work_turn() {
        screen->press_option(0);
        screen->continue_pressed();
    }
    // A turn that keeps a long run healthy: work_hard and fake_work by turns, so no streak
    // condition builds up and the boss never looks (with the default draws).
    void steady_turn() {
        const auto& recent = state().recent_actions;
        const bool rest =
            !recent.empty() && recent.back() == "work_hard" && slot_of("fake_work") >= 0;
        press(rest ? "fake_work" : "work_hard");
        screen->continue_pressed();
    }
    // Plays steady turns until the day-end panel, a hand-off point or a screen switch.
    void finish_day() {
        for (int guard = 0; guard < 20; ++guard) {
            if (screen->day_end_shown() || screen->waiting() || !view.screens.empty()) return;
            steady_turn();
        }
        FAIL() << "the day did not end";
    }
    int count_log_lines(const std::string& prefix) const {
        int n = 0;
        for (const auto& entry : log.entries) n += entry.line.starts_with(prefix) ? 1 : 0;
        return n;
    }
    const TurnResultPanelModel& last_result() const { return view.results.back(); }

    MemoryLog log;
    ScriptedRandom random;
    ManualClock clock;
    MemoryFiles resources;
    MemoryFiles user_data;
    RecordingAudio audio;
    std::unique_ptr<ServiceSet> set;
    RecordingView view;
    std::unique_ptr<GameScreen> screen;
};

// Hand-off points that hold the game until the test lets them go.
struct HeldBossCheck final : BossCheckPoint {
    void begin_boss_check(const BossCheckRequest& r,
                          std::function<void(BossCheckOutcome)> d) override {
        request = r;
        done = std::move(d);
        ++calls;
    }
    std::optional<BossCheckRequest> request;
    std::function<void(BossCheckOutcome)> done;
    int calls = 0;
};

struct RecordingShop final : NightShopPoint {
    void show_shop(int day, std::function<void()> closed) override {
        days.push_back(day);
        if (hold) {
            pending = std::move(closed);
        } else {
            closed();
        }
    }
    bool hold = false;
    std::function<void()> pending;
    std::vector<int> days;
};

struct RecordingWeekend final : WeekendPoint {
    void show_weekend(int day, std::function<void(int)> done) override {
        days.push_back(day);
        if (on_weekend) on_weekend(day);
        done(day + 1);
    }
    std::function<void(int)> on_weekend;
    std::vector<int> days;
};

}  // namespace deskfish::test
