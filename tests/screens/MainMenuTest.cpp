/*
 * Drives the main menu without a window: a real SaveManager, AudioManager and DisplaySettings work
 * over in-memory files, and a recording view and audio backend keep what the menu asked for. A
 * test enters a menu through the fixture, presses buttons or sends the cancel input, then compares
 * the view's records, the files, the GameState and the count of click cues. The files, the
 * services, the GameState and the backend last for a whole test, so a second menu meets what the
 * first one left behind, while the view starts afresh with every entry. Saves have to be written
 * before the menu is entered if its continue button is to be enabled.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "rules/AudioBackend.h"
#include "rules/AudioManager.h"
#include "rules/Clock.h"
#include "rules/DisplaySettings.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"
#include "screens/MainMenu.h"
#include "screens/ModeSelect.h"
#include "support/MemoryFiles.h"
#include "support/RecordingAudio.h"

namespace deskfish {
namespace {

using test::MemoryFiles;

using FakeAudio = test::RecordingAudio;

// Keeps the latest value of what was shown and a running record of intros, screen switches and
// quits. The methods do nothing beyond this bookkeeping, so any change in these fields after entry
// comes from a call by the menu or from the test itself.
class RecordingMenuView final : public MainMenuView {
public:
    void set_continue_enabled(bool enabled) override { continue_enabled = enabled; }
    void play_intro(const MenuIntroView& i) override {
        intro = i;
        ++intros;
    }
    void show_confirm(const ConfirmDialogView& d) override {
        dialog = d;
        confirm_visible = true;
    }
    void hide_confirm() override { confirm_visible = false; }
    void show_settings(double bgm, double sfx) override {
        settings_visible = true;
        slider_bgm = bgm;
        slider_sfx = sfx;
    }
    void hide_settings() override { settings_visible = false; }
    void show_reduced_motion(bool on) override { reduced_motion = on; }
    bool switch_screen(const std::string& name) override {
        // The name is recorded before the answer is given, so a refused switch shows up in screens
        // just like an accepted one.
        screens.push_back(name);
        return accept_switch;
    }
    void quit_application() override { ++quits; }

    bool continue_enabled = false;
    MenuIntroView intro;
    int intros = 0;
    ConfirmDialogView dialog;
    bool confirm_visible = false;
    bool settings_visible = false;
    bool reduced_motion = false;
    // A negative start value lies outside the 0 to 1 range of the volumes, so a slider that was
    // not set cannot pass for one showing a real volume.
    double slider_bgm = -1.0;
    double slider_sfx = -1.0;
    std::vector<std::string> screens;
    bool accept_switch = true;
    int quits = 0;
};

// Lets a test run the mode choice for its effects on the save and on screen switches; what it
// draws is dropped.
class NullModeView final : public ModeSelectView {
public:
    void clear_focus_frames() override {}
    void show_mode_buttons(const ModeButtonLook&, const ModeButtonLook&) override {}
    void show_notice(const std::string&) override {}
    bool switch_screen(const std::string& name) override {
        screens.push_back(name);
        return accept_switch;
    }
    std::vector<std::string> screens;
    bool accept_switch = true;
};

class MainMenuTest : public ::testing::Test {
protected:
    // The raw pointers in services point into this fixture's members, so the three managers have
    // to exist before services is filled in, and must not be replaced later without setting the
    // pointers again.
    void SetUp() override {
        resources.files["assets/sounds/sfx/click.wav"] = "wav";
        resources.files["assets/sounds/bgm/main_menu.ogg"] = "ogg";
        saves = std::make_unique<SaveManager>(state, user_data, clock, log);
        audio = std::make_unique<AudioManager>(resources, user_data, backend, log);
        display = std::make_unique<DisplaySettings>(user_data, log);
        services.log = &log;
        services.clock = &clock;
        services.resources = &resources;
        services.user_data = &user_data;
        services.state = &state;
        services.saves = saves.get();
        services.audio = audio.get();
        services.display = display.get();
    }

    // A fresh menu, entered the way a screen switch enters it.
    MainMenu& enter_menu() {
        // The view is reset in place, which also sets accept_switch back to true and empties the
        // records; a test that wants a refusal has to ask for it after entering. Assigning the new
        // menu destroys the previous one, so a reference returned by an earlier call must not be
        // used after this.
        view = RecordingMenuView{};
        menu = std::make_unique<MainMenu>(services, view);
        menu->start();
        return *menu;
    }

    // Leaves a normal_15d run on the given day in the file, but an easy_7d run in memory. A test
    // that later finds normal_15d in the state therefore knows that it came from the file. The
    // assertion inside returns from this helper alone; the calling test would go on with its
    // failure recorded.
    void write_good_save(int day = 3) {
        state.reset_for_new_game("normal_15d");
        state.current_day = day;
        ASSERT_TRUE(saves->save_run());
        state.reset_for_new_game("easy_7d");  // what a load must replace
    }

    // Looks straight into the file map, so a file listed as unreadable still counts as present.
    bool has_file(const std::string& path) const { return user_data.files.count(path) > 0; }

    MemoryLog log;
    ManualClock clock;
    MemoryFiles resources;
    MemoryFiles user_data;
    FakeAudio backend;
    // Members are initialised in the order they are declared, so log has to stay above state.
    GameState state{log};
    std::unique_ptr<SaveManager> saves;
    std::unique_ptr<AudioManager> audio;
    std::unique_ptr<DisplaySettings> display;
    Services services;
    RecordingMenuView view;
    // Declared last and so destroyed first, while the view, the services and the managers it works
    // with still exist.
    std::unique_ptr<MainMenu> menu;
};

TEST_F(MainMenuTest, EnteringRunsTheIntroStartsTheMenuMusicAndEnablesContinueOnlyWithASave) {
    enter_menu();
    EXPECT_FALSE(view.continue_enabled);
    // Entering resets the view, so this count belongs to the one start() call of this menu.
    EXPECT_EQ(view.intros, 1);
    EXPECT_DOUBLE_EQ(view.intro.fade_seconds, 0.35);
    EXPECT_DOUBLE_EQ(view.intro.rise_seconds, 0.45);
    EXPECT_DOUBLE_EQ(view.intro.rise_units, 16.0);
    // The backend's record is kept across menus, which is why the count can still be 1 after the
    // second entry below: the AudioManager is the same one and already has this track playing.
    EXPECT_EQ(backend.count_ending("main_menu.ogg"), 1);

    write_good_save();
    enter_menu();
    EXPECT_TRUE(view.continue_enabled);
    // The menu music already plays; a second menu does not restart it.
    EXPECT_EQ(backend.count_ending("main_menu.ogg"), 1);
}

TEST_F(MainMenuTest, NewGameWithoutASaveGoesStraightToModeSelect) {
    enter_menu().new_game_pressed();
    EXPECT_FALSE(view.confirm_visible);
    EXPECT_EQ(view.screens, std::vector<std::string>{"ModeSelect"});
    EXPECT_EQ(backend.clicks(), 1);
}

// Follows the save file through the whole path. Confirming the dialog merely opens the mode
// choice; the file has to survive that step and a step back, and goes when ModeSelect starts a
// run.
TEST_F(MainMenuTest, NewGameOverASaveAsksFirstAndTheSaveGoesOnlyWhenTheNewRunStarts) {
    write_good_save();
    MainMenu& m = enter_menu();
    m.new_game_pressed();

    ASSERT_TRUE(view.confirm_visible);
    EXPECT_EQ(view.dialog.title, "覆盖存档");
    EXPECT_EQ(view.dialog.body, "检测到现有存档，开始新游戏将覆盖旧档。\n确认继续？");
    EXPECT_EQ(view.dialog.confirm_caption, "覆盖并新建");
    EXPECT_EQ(view.dialog.cancel_caption, "取消");
    EXPECT_TRUE(view.screens.empty());
    EXPECT_TRUE(has_file(SaveManager::RUN_FILE));

    m.confirm_pressed();
    EXPECT_FALSE(view.confirm_visible);
    EXPECT_TRUE(has_file(SaveManager::RUN_FILE));
    EXPECT_EQ(view.screens, std::vector<std::string>{"ModeSelect"});
    // One cue for the new-game press and one for the confirm button.
    EXPECT_EQ(backend.clicks(), 2);

    // Backing out of the mode choice keeps the old run, to be continued.
    {
        // This view and screen live in their own block, so they are gone before the second visit
        // to the mode choice builds its own.
        NullModeView mode_view;
        ModeSelect modes(services, mode_view);
        modes.start();
        modes.back_pressed();
        EXPECT_EQ(mode_view.screens, std::vector<std::string>{"MainMenu"});
    }
    // Destroys the menu that m refers to; from here on the test reads the view alone.
    enter_menu();
    EXPECT_TRUE(view.continue_enabled);

    // Choosing a mode is what replaces it.
    NullModeView mode_view;
    ModeSelect modes(services, mode_view);
    modes.start();
    modes.easy_pressed();
    EXPECT_EQ(mode_view.screens, std::vector<std::string>{"GameScreen"});
    EXPECT_FALSE(has_file(SaveManager::RUN_FILE));
    EXPECT_EQ(state.mode, "easy_7d");
}

TEST_F(MainMenuTest, CancellingTheOverwriteKeepsTheSave) {
    struct Case {
        const char* name;
        bool by_cancel_input;
        int clicks_after;  // the new-game press, plus the cancel button's own cue
    };
    for (const Case& c : {Case{"cancel input", true, 1}, Case{"cancel button", false, 2}}) {
        SCOPED_TRACE(c.name);
        // The backend outlives the round, so its record is emptied to count from zero. Without
        // this the first round's single cue would be added to the second round's two, giving 3
        // where 2 is expected.
        backend.played.clear();
        write_good_save();
        MainMenu& m = enter_menu();
        m.new_game_pressed();
        ASSERT_TRUE(view.confirm_visible);
        // The two ways out differ in sound: the cancel input closes the dialog silently, the
        // button plays its own cue.
        if (c.by_cancel_input) {
            EXPECT_TRUE(m.cancel_input());
        } else {
            m.confirm_cancel_pressed();
        }
        EXPECT_FALSE(view.confirm_visible);
        EXPECT_EQ(m.pending_action(), MainMenu::PendingAction::None);
        EXPECT_TRUE(has_file(SaveManager::RUN_FILE));
        EXPECT_TRUE(view.screens.empty());
        EXPECT_TRUE(view.continue_enabled);
        EXPECT_EQ(backend.clicks(), c.clicks_after);
        // The forgotten action cannot be run by a stray confirm afterwards.
        m.confirm_pressed();
        EXPECT_TRUE(has_file(SaveManager::RUN_FILE));
    }
}

TEST_F(MainMenuTest, ContinueRestoresTheSavedRunAndOpensTheGameScreen) {
    // Day 4 differs from the helper's default of 3, and memory holds an easy_7d run afterwards, so
    // both values checked below have to come from the file.
    write_good_save(4);
    MainMenu& m = enter_menu();
    m.continue_pressed();
    EXPECT_EQ(view.screens, std::vector<std::string>{"GameScreen"});
    EXPECT_EQ(state.mode, "normal_15d");
    EXPECT_EQ(state.current_day, 4);
    EXPECT_FALSE(view.confirm_visible);
}

TEST_F(MainMenuTest, ContinueWithoutASaveDoesNothing) {
    MainMenu& m = enter_menu();
    m.continue_pressed();
    EXPECT_TRUE(view.screens.empty());
    EXPECT_FALSE(view.confirm_visible);
    // No run was begun in this test, so the mode is still the empty one of a new GameState; a
    // press that started or loaded something would have changed it.
    EXPECT_EQ(state.mode, "");
}

TEST_F(MainMenuTest, ADamagedSaveShowsTheNoticeAndDisablesContinueHoweverTheNoticeIsClosed) {
    // The second damaged save of the same second gets a numbered name beside the first.
    const char* backups[] = {"save_run.corrupt-20260105-090000.json",
                             "save_run.corrupt-20260105-090000-2.json"};
    // Both rounds share the fixture and the clock is not moved between them, so the two backups
    // fall in the same second. The first round expects the plain name, the second the one ending
    // in -2, which also shows that the first backup was not overwritten.
    for (bool by_cancel_input : {false, true}) {
        SCOPED_TRACE(by_cancel_input ? "cancel input" : "confirm button");
        const char* backup_name = backups[by_cancel_input ? 1 : 0];
        user_data.files[SaveManager::RUN_FILE] = "{ not json";
        MainMenu& m = enter_menu();
        // Continue is offered although the content is not valid JSON: on entry the menu goes by
        // the presence of a save, and the damage comes to light when the player tries to load it.
        ASSERT_TRUE(view.continue_enabled);
        m.continue_pressed();

        ASSERT_TRUE(view.confirm_visible);
        EXPECT_EQ(view.dialog.title, "读档失败");
        const std::string backup = user_data.absolute(backup_name).string();
        EXPECT_EQ(view.dialog.body, "存档损坏或版本不兼容，已自动备份到" + backup + "。");
        EXPECT_EQ(view.dialog.confirm_caption, "知道了");
        EXPECT_EQ(view.dialog.cancel_caption, "");
        EXPECT_TRUE(view.screens.empty());
        // The backup has to hold the damaged bytes exactly as they were.
        EXPECT_EQ(user_data.files.at(backup_name), "{ not json");

        if (by_cancel_input) {
            EXPECT_TRUE(m.cancel_input());
        } else {
            m.confirm_pressed();
        }
        EXPECT_FALSE(view.confirm_visible);
        // The button was enabled on entry, so a false here means that the menu told the view again
        // after the failed load. The next line checks that the menu's own answer agrees with what
        // the view shows.
        EXPECT_FALSE(view.continue_enabled);
        EXPECT_FALSE(m.continue_enabled());
        EXPECT_TRUE(view.screens.empty());
    }
}

TEST_F(MainMenuTest, ASaveThatCannotBeOpenedIsNotReportedAsBackedUp) {
    write_good_save();
    // The file stays in the map but reading it fails, which is a different case from damaged
    // content: nothing is known to be wrong with the save, so it must not be moved away or
    // declared backed up.
    user_data.unreadable.insert(SaveManager::RUN_FILE);
    MainMenu& m = enter_menu();
    m.continue_pressed();

    ASSERT_TRUE(view.confirm_visible);
    EXPECT_EQ(view.dialog.title, "读档失败");
    EXPECT_EQ(view.dialog.body.find("已自动备份"), std::string::npos) << view.dialog.body;
    // The notice names the path of the save itself, as there is no backup to point to.
    EXPECT_NE(view.dialog.body.find(user_data.absolute(SaveManager::RUN_FILE).string()), std::string::npos);
    EXPECT_EQ(view.dialog.cancel_caption, "");
    m.confirm_pressed();
    // The save is still there, so the player may try again.
    EXPECT_TRUE(view.continue_enabled);
    EXPECT_TRUE(view.screens.empty());
}

TEST_F(MainMenuTest, SlidersChangeTheVolumesAtOnceAndTheFileIsWrittenOnlyOnClose) {
    struct Case {
        const char* name;
        bool by_cancel_input;
    };
    for (const Case& c : {Case{"close button", false}, Case{"cancel input", true}}) {
        SCOPED_TRACE(c.name);
        // Undoes the previous round, which left a settings file and the volumes 0.0 and 0.5. With
        // the old file still there, the check that moving a slider writes nothing would fail.
        user_data.files.erase("settings.cfg");
        audio->set_bgm_volume(0.7);
        audio->set_sfx_volume(0.9);
        MainMenu& m = enter_menu();  // the menu music is playing now
        // Cues add up over both rounds, so the test compares a difference instead of a total.
        const int clicks_before = backend.clicks();

        m.settings_pressed();
        ASSERT_TRUE(view.settings_visible);
        EXPECT_DOUBLE_EQ(view.slider_bgm, 0.7);
        EXPECT_DOUBLE_EQ(view.slider_sfx, 0.9);

        m.bgm_slider_moved(0.25);
        m.sfx_slider_moved(0.5);
        EXPECT_DOUBLE_EQ(audio->bgm_volume(), 0.25);
        EXPECT_DOUBLE_EQ(audio->sfx_volume(), 0.5);
        // Asks just for a drop below the earlier setting, without fixing how a slider value maps
        // to the backend's volume; at zero, below, the two have to match exactly.
        EXPECT_LT(backend.music_volume, 0.7) << "the playing music follows the slider at once";
        m.bgm_slider_moved(0.0);
        EXPECT_DOUBLE_EQ(backend.music_volume, 0.0);
        EXPECT_FALSE(has_file("settings.cfg"));

        if (c.by_cancel_input) {
            EXPECT_TRUE(m.cancel_input());
        } else {
            m.settings_close_pressed();
        }
        EXPECT_FALSE(view.settings_visible);
        ASSERT_TRUE(has_file("settings.cfg"));
        // Open, close: two cues, whichever way it was closed.
        EXPECT_EQ(backend.clicks() - clicks_before, 2);

        // What was written is what the next start reads.
        FakeAudio other_backend;
        // A second manager over the same user data reads the file back, with a backend of its own
        // so that the shared one's record is left alone. The music slider went to 0.25 and then
        // 0.0, so 0.0 must come back: the last value counts, and zero is a valid stored volume.
        AudioManager reloaded(resources, user_data, other_backend, log);
        EXPECT_DOUBLE_EQ(reloaded.bgm_volume(), 0.0);
        EXPECT_DOUBLE_EQ(reloaded.sfx_volume(), 0.5);
    }
}

// The reduced-motion switch acts at once, is written with the volumes on close, and the next
// menu comes in without its rise.
TEST_F(MainMenuTest, ReducedMotionActsAtOnceIsSavedOnCloseAndStillsTheIntro) {
    MainMenu& m = enter_menu();
    // Sent before the settings layer is open, so it has to be ignored; the layer then opens below
    // still showing false.
    m.reduced_motion_toggled(true);
    EXPECT_FALSE(display->reduced_motion()) << "the switch lives on the settings layer";
    m.settings_pressed();
    EXPECT_FALSE(view.reduced_motion);
    m.reduced_motion_toggled(true);
    EXPECT_TRUE(view.reduced_motion);
    EXPECT_TRUE(display->reduced_motion());
    EXPECT_FALSE(has_file("settings.cfg"));
    m.settings_close_pressed();
    ASSERT_TRUE(has_file("settings.cfg"));
    // A temporary DisplaySettings reads the setting from the file, independently of the one the
    // menu changed in memory.
    EXPECT_TRUE(DisplaySettings(user_data, log).reduced_motion());

    // Replaces the menu behind m, so the rest of the test goes through the menu member. With the
    // setting on, the rise is zero in both distance and time, and a shorter description of the
    // entrance remains: the fade with its own duration.
    enter_menu();
    EXPECT_DOUBLE_EQ(view.intro.rise_units, 0.0);
    EXPECT_DOUBLE_EQ(view.intro.rise_seconds, 0.0);
    EXPECT_DOUBLE_EQ(view.intro.fade_seconds, MainMenu::REDUCED_INTRO_FADE_SECONDS);
    // Cleared by hand after entry, so the true expected below can only come from opening the
    // layer.
    view.reduced_motion = false;
    menu->settings_pressed();
    EXPECT_TRUE(view.reduced_motion) << "the layer opens showing the setting";
}

TEST_F(MainMenuTest, SliderValuesOutsideTheRangeAreClampedAndNonNumbersIgnored) {
    MainMenu& m = enter_menu();
    m.settings_pressed();
    m.bgm_slider_moved(1.5);
    m.sfx_slider_moved(-0.2);
    EXPECT_DOUBLE_EQ(audio->bgm_volume(), 1.0);
    EXPECT_DOUBLE_EQ(audio->sfx_volume(), 0.0);
    // Finite values are clamped, 1.5 to 1.0 and -0.2 to 0.0, but values that are not finite are
    // dropped with a warning. Infinity is sent to the effects slider, which stands at 0.0: had it
    // been clamped like a large number, the volume would have become 1.0.
    m.bgm_slider_moved(std::numeric_limits<double>::quiet_NaN());
    m.sfx_slider_moved(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(audio->bgm_volume(), 1.0);
    EXPECT_DOUBLE_EQ(audio->sfx_volume(), 0.0);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "MainMenu: 忽略无效的音乐音量 nan"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "MainMenu: 忽略无效的音效音量 inf"));
}

TEST_F(MainMenuTest, CancelInputWithNoLayerOpenIsNotUsed) {
    write_good_save();
    MainMenu& m = enter_menu();
    const int clicks_before = backend.clicks();
    // The return value tells the caller whether the menu used the input; with no layer to close it
    // is false, and there is no cue and no settings file written.
    EXPECT_FALSE(m.cancel_input());
    EXPECT_EQ(backend.clicks(), clicks_before);
    EXPECT_TRUE(view.screens.empty());
    EXPECT_FALSE(has_file("settings.cfg"));
    EXPECT_TRUE(has_file(SaveManager::RUN_FILE));
}

TEST_F(MainMenuTest, MenuButtonsUnderAnOpenLayerDoNothing) {
    // With a save in place, new game would open the dialog and continue would load the run, so
    // each ignored press has an effect that could be seen if it got through.
    write_good_save();
    MainMenu& m = enter_menu();
    m.settings_pressed();
    m.new_game_pressed();
    m.continue_pressed();
    m.gallery_pressed();
    m.quit_pressed();
    EXPECT_FALSE(view.confirm_visible);
    EXPECT_TRUE(view.screens.empty());
    EXPECT_EQ(view.quits, 0);
    // Closing the layer gives the buttons back, which the next press relies on to open the dialog.
    m.settings_close_pressed();

    m.new_game_pressed();
    ASSERT_TRUE(view.confirm_visible);
    m.settings_pressed();
    EXPECT_FALSE(view.settings_visible) << "the two layers never open together";
}

TEST_F(MainMenuTest, GalleryAndQuitAndNothingAfterLeaving) {
    MainMenu& m = enter_menu();
    m.gallery_pressed();
    EXPECT_EQ(view.screens, std::vector<std::string>{"Gallery"});
    m.gallery_pressed();  // a second click before the switch lands counts for nothing
    m.new_game_pressed();
    EXPECT_EQ(view.screens.size(), 1u);

    // Destroys the menu that m refers to. The view's records start again, but the backend's do
    // not.
    MainMenu& q = enter_menu();
    q.quit_pressed();
    EXPECT_EQ(view.quits, 1);
    // One cue for the first gallery press and one for quit, so the two presses ignored after
    // leaving made no sound either.
    EXPECT_EQ(backend.clicks(), 2);
}

// The gallery screen may not exist in a build; the menu must not freeze when a switch is refused.
TEST_F(MainMenuTest, ARefusedSwitchLeavesTheMenuWorking) {
    MainMenu& m = enter_menu();
    // Has to follow enter_menu, which resets the view to accepting. The refused request must not
    // mark the menu as left, or the new-game press below would be ignored.
    view.accept_switch = false;
    m.gallery_pressed();
    view.accept_switch = true;
    m.new_game_pressed();
    EXPECT_EQ(view.screens, (std::vector<std::string>{"Gallery", "ModeSelect"}));
}

}  // namespace
}  // namespace deskfish
