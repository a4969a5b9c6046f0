/*
 * Checks how sound cues, background music and volume settings turn into calls on audio players,
 * without a real device. Each test prepares the in-memory files and the fake backend in a Fixture,
 * then calls make to build the AudioManager, which asks the backend for its players. The backend
 * keeps plain pointers to those players, so a test can read what they were told and change their
 * state between calls. Volumes follow a second path, from the settings file through the manager to
 * the players and back to the file on save.
 */
#include "rules/AudioManager.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rules/Log.h"
#include "support/MemoryFiles.h"

namespace deskfish {
namespace {

// A player that remembers what it was asked to do. A cue keeps "playing" until the test
// says it finished, so the pool's reuse rule can be observed.
class FakePlayer final : public AudioPlayer {
public:
    // The bus name and music flag are kept as received, so tests can check what the manager asked
    // for.
    FakePlayer(std::string bus_name, bool is_music) : bus(std::move(bus_name)), music(is_music) {}

    bool load(const std::string& path) override {
        // Attempts are counted before the outcome is known, so a count of 0 proves that load was
        // never called.
        ++loads;
        // A failed load changes neither playing nor loaded, so whatever sounded before carries on.
        // The test for unplayable tracks relies on this.
        if (!load_ok) return false;
        // A successful load ends the current sound, so the player stays silent until play is
        // called.
        playing = false;
        loaded = path;
        return true;
    }
    void play() override {
        ++plays;
        playing = true;
        // Takes a copy at the moment of starting. A volume set after play would leave the old
        // value here, so this checks the order of the two calls.
        played_at_volume = volume;
    }
    void stop() override {
        ++stops;
        playing = false;
    }
    bool is_playing() const override { return playing; }
    void set_volume(double linear) override {
        volume = linear;
        ++volume_sets;
    }
    void set_looping(bool l) override { looping = l; }

    std::string bus;
    bool music;
    bool load_ok = true;
    bool playing = false;
    bool looping = false;
    std::string loaded;
    // Starts at -1, outside the range from 0 to 1, so a player started without a volume is
    // noticed.
    double volume = -1;
    double played_at_volume = -1;
    int loads = 0;
    int plays = 0;
    int stops = 0;
    // Counts calls rather than values, which reveals a redundant call that repeats the same
    // volume.
    int volume_sets = 0;
};

// Hands out FakePlayer objects and remembers them by kind in order of creation, so index i in
// sfx_players is the i-th cue player requested.
class FakeBackend final : public AudioBackend {
public:
    explicit FakeBackend(std::set<std::string> bus_names = {"Master", "BGM", "SFX"})
        : buses(std::move(bus_names)) {}

    bool has_bus(const std::string& bus) const override { return buses.count(bus) > 0; }
    std::unique_ptr<AudioPlayer> create_player(const std::string& bus, bool music) override {
        // A null player stands for a machine without audio output. Nothing is added to the lists
        // in that case, so the music and sfx helpers would throw from at.
        if (no_device) return nullptr;
        auto player = std::make_unique<FakePlayer>(bus, music);
        (music ? music_players : sfx_players).push_back(player.get());
        // Ownership passes to the caller. The pointer stored above stays valid just as long as the
        // caller keeps the player.
        return player;
    }

    std::set<std::string> buses;
    bool no_device = false;
    std::vector<FakePlayer*> music_players;
    std::vector<FakePlayer*> sfx_players;
};

const std::string CLICK = "assets/sounds/sfx/click.wav";
const std::string ALERT = "assets/sounds/sfx/alert.wav";
const std::string GAME = "assets/sounds/bgm/gameplay.ogg";
const std::string MENU = "assets/sounds/bgm/main_menu.ogg";

// The unnamed namespace keeps this type apart from a Fixture in another test source. audio is
// declared last and so destroyed first, while the files, backend and log it was given still exist.
struct Fixture {
    MemoryLog log;
    test::MemoryFiles resources;
    test::MemoryFiles user_data;
    FakeBackend backend;
    std::unique_ptr<AudioManager> audio;

    explicit Fixture(const std::string& settings = {}) {
        // The content is a mere placeholder, because FakePlayer never decodes it; what matters is
        // that the path exists.
        for (const auto& path : {CLICK, ALERT, GAME, MENU}) resources.files[path] = "RIFF";
        // An empty string means no settings file at all, not an empty one.
        if (!settings.empty()) user_data.files[AudioManager::SETTINGS_PATH] = settings;
    }
    // Separate from the constructor so that a test can remove files, change buses or disable the
    // device before the manager sees them. Calling it again would replace the manager and append
    // further players, while music and sfx would still index the old ones.
    AudioManager& make() {
        audio = std::make_unique<AudioManager>(resources, user_data, backend, log);
        return *audio;
    }
    FakePlayer& music() { return *backend.music_players.at(0); }
    FakePlayer& sfx(std::size_t i) { return *backend.sfx_players.at(i); }
    int total_sfx_plays() const {
        int n = 0;
        for (const FakePlayer* p : backend.sfx_players) n += p->plays;
        return n;
    }
};

TEST(AudioManagerTest, CreatesOneMusicPlayerAndSixCuePlayersOnTheirBuses) {
    struct Case {
        std::set<std::string> buses;
        const char* music_bus;
        const char* sfx_bus;
    };
    // A missing bus falls back to Master for that kind alone: with Master and SFX present, just
    // the music moves. Master is used even when the backend reports no buses, as in the last row.
    const std::vector<Case> cases = {
        {{"Master", "BGM", "SFX"}, "BGM", "SFX"},
        {{"Master"}, "Master", "Master"},
        {{"Master", "SFX"}, "Master", "SFX"},
        {{}, "Master", "Master"},
    };
    for (const Case& c : cases) {
        Fixture fx;
        fx.backend.buses = c.buses;
        fx.make();
        ASSERT_EQ(fx.backend.music_players.size(), 1u);
        ASSERT_EQ(fx.backend.sfx_players.size(),
                  static_cast<std::size_t>(AudioManager::SFX_POOL_SIZE));
        EXPECT_EQ(fx.music().bus, c.music_bus);
        for (const FakePlayer* p : fx.backend.sfx_players) EXPECT_EQ(p->bus, c.sfx_bus);
    }
}

TEST(AudioManagerTest, CuePlaysItsFileOnceAtTheSoundVolume) {
    Fixture fx;
    AudioManager& audio = fx.make();
    // Cue names are mapped to files, and the name need not resemble the file: qte_start plays the
    // alert sound.
    audio.play_sfx("qte_start");
    EXPECT_EQ(fx.sfx(0).loaded, (fx.resources.root / ALERT).string());
    EXPECT_EQ(fx.sfx(0).plays, 1);
    EXPECT_FALSE(fx.sfx(0).looping);
    // Linear fraction straight to the mixer.
    EXPECT_DOUBLE_EQ(fx.sfx(0).played_at_volume, 0.9);

    audio.set_sfx_volume(0.25);
    // The first cue is still playing in the fake, so this one goes to player 1.
    audio.play_sfx("ui_click");
    EXPECT_EQ(fx.sfx(1).loaded, (fx.resources.root / CLICK).string());
    EXPECT_DOUBLE_EQ(fx.sfx(1).played_at_volume, 0.25);
    EXPECT_TRUE(fx.log.entries.empty());
}

TEST(AudioManagerTest, SilentCuesAndMissingFilesMakeNoSoundAndNoNoise) {
    Fixture fx;
    // Makes qte_start a known cue whose file is gone, next to cues without sound and an unknown
    // key.
    fx.resources.files.erase(ALERT);
    AudioManager& audio = fx.make();
    for (const char* key :
         {"day_end", "game_over", "qte_fail", "achievement", "no_such_cue", "", "qte_start"})
        audio.play_sfx(key);
    EXPECT_EQ(fx.total_sfx_plays(), 0);
    // No load at all means the missing file is noticed before a player is involved.
    for (const FakePlayer* p : fx.backend.sfx_players) EXPECT_EQ(p->loads, 0);
    EXPECT_TRUE(fx.log.entries.empty());
}

TEST(AudioManagerTest, UndecodableCueIsSkipped) {
    Fixture fx;
    fx.make();
    // The file exists but the player rejects it. The total shows that the cue is dropped rather
    // than tried on another player.
    fx.sfx(0).load_ok = false;
    fx.audio->play_sfx("ui_click");
    EXPECT_EQ(fx.sfx(0).plays, 0);
    EXPECT_EQ(fx.total_sfx_plays(), 0);
}

TEST(AudioManagerTest, SeventhCueCutsOffTheFirstPlayer) {
    Fixture fx;
    AudioManager& audio = fx.make();
    // Nothing ends on its own in the fake, so six cues occupy the whole pool, one per player.
    for (int i = 0; i < 6; ++i) audio.play_sfx("ui_click");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fx.sfx(static_cast<std::size_t>(i)).plays, 1) << i;

    audio.play_sfx("qte_start");
    EXPECT_EQ(fx.sfx(0).plays, 2);
    // The single stop belongs to the cut-off; taking an idle player did not need one.
    EXPECT_EQ(fx.sfx(0).stops, 1);
    EXPECT_EQ(fx.sfx(0).loaded, (fx.resources.root / ALERT).string());
    for (int i = 1; i < 6; ++i) EXPECT_EQ(fx.sfx(static_cast<std::size_t>(i)).plays, 1) << i;

    // A player whose cue has ended is taken before cutting anyone off.
    fx.sfx(3).playing = false;
    audio.play_sfx("ui_click");
    EXPECT_EQ(fx.sfx(3).plays, 2);
    EXPECT_EQ(fx.sfx(0).plays, 2);
}

TEST(AudioManagerTest, MusicStartsLoopingAndIsNotRestartedWhilePlaying) {
    Fixture fx;
    AudioManager& audio = fx.make();
    audio.play_bgm("game");
    EXPECT_EQ(audio.current_bgm(), "game");
    EXPECT_EQ(fx.music().loaded, (fx.resources.root / GAME).string());
    EXPECT_TRUE(fx.music().looping);
    EXPECT_DOUBLE_EQ(fx.music().played_at_volume, 0.7);
    EXPECT_EQ(fx.music().plays, 1);

    audio.play_bgm("game");
    // Neither a new play nor a new load: a request for the current track does nothing while it
    // sounds, so a screen can repeat it without restarting the music.
    EXPECT_EQ(fx.music().plays, 1);
    EXPECT_EQ(fx.music().loads, 1);

    // Once the track has stopped, asking again starts it again.
    fx.music().playing = false;
    audio.play_bgm("game");
    // Matching the key is not enough to skip the request; the player must also be playing.
    EXPECT_EQ(fx.music().plays, 2);

    audio.play_bgm("menu");
    EXPECT_EQ(fx.music().loaded, (fx.resources.root / MENU).string());
    EXPECT_EQ(fx.music().plays, 3);
}

TEST(AudioManagerTest, UnplayableTrackTakesTheKeyButLeavesTheMusicOn) {
    Fixture fx;
    fx.resources.files.erase("assets/sounds/bgm/ending.ogg");
    AudioManager& audio = fx.make();
    audio.play_bgm("game");
    // The file for ending was erased above, and the fixture provides none for credits. In both
    // cases the key changes before playability is known.
    for (const char* key : {"ending", "credits"}) {
        audio.play_bgm(key);
        EXPECT_EQ(audio.current_bgm(), key);
        EXPECT_TRUE(fx.music().playing) << key;
        EXPECT_EQ(fx.music().loaded, (fx.resources.root / GAME).string()) << key;
    }
    // The key moved on, so asking for "game" again starts it afresh.
    audio.play_bgm("game");
    // The game track never stopped sounding, but the current key was credits, so it is loaded and
    // started a second time.
    EXPECT_EQ(fx.music().plays, 2);

    // Now the file exists and the load fails instead. The outcome is the same: the key changes and
    // nothing new starts.
    fx.music().load_ok = false;
    audio.play_bgm("menu");
    EXPECT_EQ(audio.current_bgm(), "menu");
    EXPECT_EQ(fx.music().plays, 2);
    EXPECT_TRUE(fx.log.entries.empty());
}

TEST(AudioManagerTest, StopForgetsTheTrack) {
    Fixture fx;
    AudioManager& audio = fx.make();
    audio.play_bgm("menu");
    audio.stop_bgm();
    EXPECT_FALSE(fx.music().playing);
    EXPECT_EQ(audio.current_bgm(), "");
    // Works because stopping cleared the key and the player is idle, so the request is not taken
    // for a repeat.
    audio.play_bgm("menu");
    EXPECT_TRUE(fx.music().playing);
    EXPECT_EQ(fx.music().plays, 2);
}

TEST(AudioManagerTest, VolumesAreClamped) {
    struct Case {
        double in;
        double out;
    };
    // Infinity clamps to 1, but NaN compares false with everything, so a plain range check would
    // let it through. It has to be ignored, leaving the earlier value in place.
    const std::vector<Case> cases = {{0.3, 0.3},
                                     {-0.5, 0.0},
                                     {1.5, 1.0},
                                     {0.0, 0.0},
                                     {1.0, 1.0},
                                     {std::numeric_limits<double>::infinity(), 1.0},
                                     {std::numeric_limits<double>::quiet_NaN(), 0.6}};
    for (const Case& c : cases) {
        Fixture fx;
        AudioManager& audio = fx.make();
        // 0.6 differs from both defaults, 0.7 and 0.9, so the NaN row can tell keeping the
        // previous value from falling back to a default.
        audio.set_bgm_volume(0.6);
        audio.set_sfx_volume(0.6);
        audio.set_bgm_volume(c.in);
        audio.set_sfx_volume(c.in);
        EXPECT_DOUBLE_EQ(audio.bgm_volume(), c.out) << c.in;
        EXPECT_DOUBLE_EQ(audio.sfx_volume(), c.out) << c.in;
    }
}

TEST(AudioManagerTest, MusicVolumeReachesAPlayingTrackAtOnce) {
    Fixture fx;
    AudioManager& audio = fx.make();
    audio.set_bgm_volume(0.5);
    EXPECT_EQ(fx.music().volume_sets, 0);  // nothing playing, nothing to change

    audio.play_bgm("game");
    // Zero mutes the track without stopping it, so raising the volume later brings it back where
    // it is.
    audio.set_bgm_volume(0.0);
    EXPECT_DOUBLE_EQ(fx.music().volume, 0.0);
    EXPECT_TRUE(fx.music().playing);

    // Cues already sounding keep their volume; only later ones use the new one.
    audio.play_sfx("ui_click");
    audio.set_sfx_volume(0.1);
    EXPECT_DOUBLE_EQ(fx.sfx(0).volume, 0.9);
}

TEST(AudioManagerTest, SettingsFileSetsAndClampsTheVolumes) {
    struct Case {
        const char* name;
        std::string text;
        double bgm;
        double sfx;
    };
    // Each value is judged separately: an out-of-range number is clamped, while a missing or
    // unusable one keeps its default of 0.7 for music or 0.9 for cues. The text nan counts as
    // unusable. The binary row passes its length of 11 because the text starts with a zero byte;
    // without it the string would be empty and the fixture would create no file.
    const std::vector<Case> cases = {
        {"both", "[audio]\nbgm_volume=0.4\nsfx_volume=0.2\n", 0.4, 0.2},
        {"out of range", "[audio]\nbgm_volume=1.5\nsfx_volume=-3\n", 1.0, 0.0},
        {"one missing", "[audio]\nsfx_volume=0.5\n", 0.7, 0.5},
        {"garbage", "[audio]\nbgm_volume=loud\nsfx_volume=nan\n", 0.7, 0.9},
        {"wrong section", "[video]\nbgm_volume=0.1\n", 0.7, 0.9},
        {"binary", std::string("\0\xff[audio\n=\n", 11), 0.7, 0.9},
    };
    for (const Case& c : cases) {
        Fixture fx(c.text);
        AudioManager& audio = fx.make();
        EXPECT_DOUBLE_EQ(audio.bgm_volume(), c.bgm) << c.name;
        EXPECT_DOUBLE_EQ(audio.sfx_volume(), c.sfx) << c.name;
    }

    Fixture fresh;
    AudioManager& audio = fresh.make();
    EXPECT_DOUBLE_EQ(audio.bgm_volume(), 0.7);
    EXPECT_DOUBLE_EQ(audio.sfx_volume(), 0.9);
    EXPECT_TRUE(fresh.log.entries.empty());
}

TEST(AudioManagerTest, UnreadableSettingsKeepTheDefaultsWithAWarning) {
    Fixture fx("[audio]\nbgm_volume=0.1\n");
    // The file holds a valid 0.1, so finding 0.7 afterwards proves that the default was used.
    fx.user_data.unreadable.insert(AudioManager::SETTINGS_PATH);
    AudioManager& audio = fx.make();
    EXPECT_DOUBLE_EQ(audio.bgm_volume(), 0.7);
    EXPECT_EQ(
        fx.log.lines(LogLevel::Warning),
        std::vector<std::string>{fmt::format(
            "AudioManager: 无法读取音量设置 — settings.cfg（错误码：{}），使用默认音量", EACCES)});
}

TEST(AudioManagerTest, SavedVolumesComeBackNextTime) {
    // What the player wrote and what other parts of the game keep here survives a save.
    Fixture fx("; my volumes\n[audio]\nbgm_volume = 0.2\nsfx_volume=0.2\nduck=1\n\n[display]\nreduce_motion=true\n");
    AudioManager& audio = fx.make();
    audio.set_bgm_volume(0.35);
    audio.set_sfx_volume(1.0);
    ASSERT_TRUE(audio.save_volume_settings());
    // Values are replaced in place: the comment, the unknown duck key, the other section and even
    // the spaces around the first equals sign stay. A volume of 1.0 is written as 1.
    EXPECT_EQ(fx.user_data.files.at(AudioManager::SETTINGS_PATH),
              "; my volumes\n[audio]\nbgm_volume = 0.35\nsfx_volume=1\nduck=1\n\n[display]\nreduce_motion=true\n");

    // A second manager on the same files reads back what was saved. It also adds players to the
    // shared backend, behind those of the first.
    AudioManager again(fx.resources, fx.user_data, fx.backend, fx.log);
    EXPECT_DOUBLE_EQ(again.bgm_volume(), 0.35);
    EXPECT_DOUBLE_EQ(again.sfx_volume(), 1.0);
}

// Closing the settings without moving a slider writes nothing, with or without a file.
TEST(AudioManagerTest, UnchangedVolumesAreNotWritten) {
    for (const char* text : {"", "[audio]\nbgm_volume=0.2\n"}) {
        SCOPED_TRACE(text);
        Fixture fx(text);
        AudioManager& audio = fx.make();
        // Calling the setter with the current value must not count as a change, so the decision
        // rests on the values and not on whether a setter ran.
        audio.set_bgm_volume(audio.bgm_volume());
        ASSERT_TRUE(audio.save_volume_settings());
        EXPECT_EQ(fx.user_data.write_calls, 0);
        audio.set_sfx_volume(0.5);
        ASSERT_TRUE(audio.save_volume_settings());
        EXPECT_EQ(fx.user_data.write_calls, 1);
        // A successful save becomes the new reference, so saving again without a change writes
        // nothing.
        ASSERT_TRUE(audio.save_volume_settings());
        EXPECT_EQ(fx.user_data.write_calls, 1);
    }
}

// A settings file far too large is not read into memory at all.
TEST(AudioManagerTest, OversizedSettingsAreNotRead) {
    // The valid setting in front makes the file 23 bytes larger than the limit and would give 0.1
    // if it were parsed.
    Fixture fx("[audio]\nbgm_volume=0.1\n" + std::string(AudioManager::MAX_SETTINGS_BYTES, '#'));
    AudioManager& audio = fx.make();
    EXPECT_DOUBLE_EQ(audio.bgm_volume(), 0.7);
    EXPECT_EQ(fx.log.lines(LogLevel::Warning),
              std::vector<std::string>{fmt::format(
                  "AudioManager: 无法读取音量设置 — settings.cfg（错误码：{}），使用默认音量", EFBIG)});
}

TEST(AudioManagerTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    const std::string old_text = "[audio]\nbgm_volume=0.2\nsfx_volume=0.2\n";
    Fixture fx(old_text);
    AudioManager& audio = fx.make();
    // The volume must differ from the stored 0.2, or the save would succeed without attempting a
    // write.
    audio.set_bgm_volume(0.9);
    fx.user_data.fail_every_write = true;
    EXPECT_FALSE(audio.save_volume_settings());
    EXPECT_EQ(fx.user_data.files.at(AudioManager::SETTINGS_PATH), old_text);
    const auto warnings = fx.log.lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // rfind with position 0 tests for a prefix. The error number after it is left open.
    EXPECT_EQ(warnings[0].rfind("AudioManager: 无法保存音量设置 — settings.cfg（错误码：", 0), 0u)
        << warnings[0];
}

TEST(AudioManagerTest, WithoutAnyPlayersEverythingIsSilentAndSafe) {
    Fixture fx;
    // Has to be set before make, since that is when the players are requested.
    fx.backend.no_device = true;
    AudioManager& audio = fx.make();
    audio.play_sfx("ui_click");
    audio.play_bgm("game");
    audio.set_bgm_volume(0.2);
    audio.stop_bgm();
    EXPECT_EQ(audio.current_bgm(), "");
    // The volume is held by the manager itself, so it can be set and read without a player.
    EXPECT_DOUBLE_EQ(audio.bgm_volume(), 0.2);
}

}  // namespace
}  // namespace deskfish
