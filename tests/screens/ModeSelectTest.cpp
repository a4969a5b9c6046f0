/*
 * Checks the screen where the player picks a game mode, from the first highlight to the request
 * for the next screen. The fixture builds a real GameState, SaveManager and AudioManager over
 * in-memory files, passes them to a ModeSelect in one Services struct and starts it, so a test
 * begins on an opened screen. What the screen does then shows in a view that records calls, a
 * counter of played sounds, the log and the shared state. Once it has started a run, a ModeSelect
 * ignores further presses, so tests that need another departure build another screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rules/AudioBackend.h"
#include "rules/AudioManager.h"
#include "rules/Clock.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"
#include "screens/ModeSelect.h"
#include "support/MemoryFiles.h"

namespace deskfish {
namespace {

using test::MemoryFiles;

// Makes no sound and counts the plays of all the players it has created. Each bus exists and each
// load succeeds, so nothing is turned down at this level.
class CountingAudio final : public AudioBackend {
public:
    class Player final : public AudioPlayer {
    public:
        explicit Player(int& plays) : _plays(plays) {}
        bool load(const std::string&) override { return true; }
        void play() override { ++_plays; }
        void stop() override {}
        bool is_playing() const override { return false; }
        void set_volume(double) override {}
        void set_looping(bool) override {}

    private:
        // Refers to the backend's own counter, so the backend must outlive its players; the
        // fixture declares it before the AudioManager, which is therefore destroyed first.
        int& _plays;
    };
    bool has_bus(const std::string&) const override { return true; }
    std::unique_ptr<AudioPlayer> create_player(const std::string&, bool) override {
        return std::make_unique<Player>(plays);
    }
    int plays = 0;
};

// Keeps what the screen sends: the two looks hold only the latest state, while notices and screen
// names pile up in call order. The size of screens therefore tells a second switch request from
// the first.
class RecordingModeView final : public ModeSelectView {
public:
    void clear_focus_frames() override { ++focus_clears; }
    void show_mode_buttons(const ModeButtonLook& e, const ModeButtonLook& n) override {
        easy = e;
        normal = n;
        ++shows;
    }
    bool switch_screen(const std::string& name) override {
        screens.push_back(name);
        return accept_switch;
    }
    void show_notice(const std::string& text) override { notices.push_back(text); }

    std::vector<std::string> notices;
    int focus_clears = 0;
    int shows = 0;
    ModeButtonLook easy;
    ModeButtonLook normal;
    std::vector<std::string> screens;
    bool accept_switch = true;
};

class ModeSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources.files["assets/sounds/sfx/click.wav"] = "wav";
        saves = std::make_unique<SaveManager>(state, user_data, clock, log);
        audio = std::make_unique<AudioManager>(resources, user_data, backend, log);
        // Services holds plain pointers to objects the fixture owns, so they are filled in before
        // the screen is built from it.
        services.log = &log;
        services.resources = &resources;
        services.user_data = &user_data;
        services.state = &state;
        services.saves = saves.get();
        services.audio = audio.get();
        screen = std::make_unique<ModeSelect>(services, view);
        screen->start();
    }

    // Members are destroyed in reverse order: the screen first, then the view and the managers,
    // and only then the state, backend, files and log they were built from. state takes log in its
    // initialiser, so log has to stay above it.
    MemoryLog log;
    ManualClock clock;
    MemoryFiles resources;
    MemoryFiles user_data;
    CountingAudio backend;
    GameState state{log};
    std::unique_ptr<SaveManager> saves;
    std::unique_ptr<AudioManager> audio;
    Services services;
    RecordingModeView view;
    std::unique_ptr<ModeSelect> screen;
};

TEST_F(ModeSelectTest, EnteringDropsTheFocusFramesAndHighlightsEasy) {
    EXPECT_EQ(view.focus_clears, 1);
    EXPECT_EQ(screen->highlighted(), "easy");
    EXPECT_TRUE(view.easy.selected);
    EXPECT_TRUE(view.easy.mark_visible);
    EXPECT_FALSE(view.normal.selected);
    EXPECT_FALSE(view.normal.mark_visible);
}

TEST_F(ModeSelectTest, SelectedLooksCarryEachButtonsPaletteAndTheSharedShape) {
    struct Case {
        const char* mode;
        ModeColour fill, border, text;
    };
    const Case cases[] = {
        {"easy", {0.91, 0.97, 0.98}, {0.41, 0.72, 0.79}, {0.1, 0.2, 0.22}},
        {"normal", {0.98, 0.94, 0.86}, {0.85, 0.64, 0.31}, {0.24, 0.17, 0.08}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const ModeButtonLook on = ModeSelect::look_for(c.mode, true);
        EXPECT_EQ(on.fill, c.fill);
        EXPECT_EQ(on.border, c.border);
        EXPECT_EQ(on.text, c.text);
        EXPECT_EQ(on.border_left, 7);
        EXPECT_EQ(on.border_other, 1);
        EXPECT_EQ(on.corner_radius, 12);
        EXPECT_EQ(on.margin_left, 16);
        EXPECT_EQ(on.margin_right, 12);
        EXPECT_EQ(on.shadow_size, 3);
        EXPECT_EQ(on.shadow_offset_y, 2);

        const ModeButtonLook off = ModeSelect::look_for(c.mode, false);
        EXPECT_FALSE(off.selected);
        EXPECT_FALSE(off.mark_visible);
        // Both modes share this text colour when unselected. The inner parentheses keep the commas
        // between the braces from splitting the macro's arguments.
        EXPECT_EQ(off.text, (ModeColour{0.2, 0.17, 0.13}));
    }
}

TEST_F(ModeSelectTest, TheHighlightFollowsEasyAndNormalOnly) {
    struct Step {
        const char* moved_onto;
        const char* highlighted_after;
    };
    // The steps run on one screen and build on each other. "normal" comes first, so that a name
    // without a highlight is seen to leave the choice alone; starting from "easy", a fall back to
    // the default would look the same.
    const Step steps[] = {
        {"normal", "normal"}, {"hard", "normal"}, {"back", "normal"},
        {"", "normal"},       {"easy", "easy"},   {"normal", "normal"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.moved_onto);
        screen->highlight(s.moved_onto);
        EXPECT_EQ(screen->highlighted(), s.highlighted_after);
        const bool normal = std::string(s.highlighted_after) == "normal";
        EXPECT_EQ(view.normal.selected, normal);
        EXPECT_EQ(view.normal.mark_visible, normal);
        EXPECT_EQ(view.easy.selected, !normal);
        EXPECT_EQ(view.easy.mark_visible, !normal);
        EXPECT_EQ(view.normal.text, ModeSelect::look_for("normal", normal).text);
        EXPECT_EQ(view.easy.text, ModeSelect::look_for("easy", !normal).text);
    }
}

TEST_F(ModeSelectTest, EasyAndNormalStartAFreshRunInTheirModeWithoutSavingIt) {
    struct Case {
        const char* name;
        void (ModeSelect::*press)();
        const char* mode;
    };
    for (const Case& c : {Case{"easy", &ModeSelect::easy_pressed, "easy_7d"},
                          Case{"normal", &ModeSelect::normal_pressed, "normal_15d"}}) {
        SCOPED_TRACE(c.name);
        // Leftovers of another run, so that the checks below can tell a fresh start from a state
        // that was merely left as it was: day 12 has to become 1.
        state.mode = "hard_30d";
        state.money = 9999;
        state.current_day = 12;
        view = RecordingModeView{};
        backend.plays = 0;
        // The fixture's screen shares this view, but only the new one is pressed. Each case needs
        // its own, since a screen that has started a run takes no more presses.
        ModeSelect s(services, view);
        s.start();
        (s.*c.press)();

        EXPECT_EQ(state.mode, c.mode);
        EXPECT_EQ(state.current_day, 1);
        EXPECT_NE(state.money, 9999);
        EXPECT_EQ(view.screens, std::vector<std::string>{"GameScreen"});
        EXPECT_EQ(backend.plays, 1);
        EXPECT_FALSE(saves->has_run());

        // A second press before the switch lands starts nothing more.
        (s.*c.press)();
        // Back is ignored as well, otherwise "MainMenu" would be the second entry.
        s.back_pressed();
        EXPECT_EQ(view.screens.size(), 1u);
    }
}

TEST_F(ModeSelectTest, HardOnlySaysItIsLockedAndTheRunIsUntouched) {
    state.money = 1234;
    screen->hard_pressed();
    EXPECT_TRUE(log.contains(LogLevel::Info, "ModeSelect: 后续内容持续开发中"));
    EXPECT_EQ(view.notices, std::vector<std::string>{std::string(ModeSelect::HARD_LOCKED_NOTICE)});
    EXPECT_TRUE(view.screens.empty());
    // The fixture never starts a run, so an empty mode means that the press did not start one
    // either.
    EXPECT_EQ(state.mode, "");
    EXPECT_EQ(state.money, 1234);
    // The count runs from SetUp on, so it also shows that opening the screen plays nothing.
    EXPECT_EQ(backend.plays, 1);
    EXPECT_EQ(screen->highlighted(), "easy");
}

TEST_F(ModeSelectTest, BackAndTheCancelInputReturnToTheMenu) {
    screen->back_pressed();
    EXPECT_EQ(view.screens, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(backend.plays, 1);

    // The first screen has already asked to leave, so the cancel input is tried on a second one
    // with a view of its own.
    RecordingModeView other;
    ModeSelect s(services, other);
    s.start();
    EXPECT_TRUE(s.cancel_input());
    EXPECT_EQ(other.screens, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(state.mode, "");
}

}  // namespace
}  // namespace deskfish
