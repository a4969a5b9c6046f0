#include "QtAudioBackend.h"

#include "support/UiHarness.h"

#include <QtEndian>

#include <cstdint>
#include <fstream>

namespace deskfish::test {
namespace {

// Half a second of 8 kHz mono silence.
void write_wav(const std::filesystem::path& path) {
    const std::uint32_t samples = 4000;
    auto le32 = [](std::ofstream& o, std::uint32_t v) {
        const std::uint32_t x = qToLittleEndian(v);
        o.write(reinterpret_cast<const char*>(&x), 4);
    };
    auto le16 = [](std::ofstream& o, std::uint16_t v) {
        const std::uint16_t x = qToLittleEndian(v);
        o.write(reinterpret_cast<const char*>(&x), 2);
    };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    le32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    le32(o, 16);
    le16(o, 1);   // PCM
    le16(o, 1);   // mono
    le32(o, 8000);
    le32(o, 16000);
    le16(o, 2);
    le16(o, 16);
    o.write("data", 4);
    le32(o, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) le16(o, 0);
}

class QtAudioBackendTest : public UiTest {};

TEST_F(QtAudioBackendTest, KnowsTheGamesBusesOnly) {
    MemoryLog log;
    QtAudioBackend backend(log, false);
    EXPECT_TRUE(backend.has_bus("Master"));
    EXPECT_TRUE(backend.has_bus("BGM"));
    EXPECT_TRUE(backend.has_bus("SFX"));
    EXPECT_FALSE(backend.has_bus("Voice"));
}

// The one warning of a machine without sound; with a device, players that load what exists,
// refuse what does not, and return at once from every call.
TEST_F(QtAudioBackendTest, PlayersLoadRealFilesOrThereAreNone) {
    MemoryLog log;
    QtAudioBackend backend(log, true, {DESKFISH_SOUND_MODULE_BUILT});
    backend.start();
    if (!backend.has_device()) {
        EXPECT_EQ(log.lines(LogLevel::Warning),
                  std::vector<std::string>{"QtAudioBackend: 没有可用的音频输出设备，游戏将静音运行"});
        EXPECT_EQ(backend.create_player("BGM", true), nullptr);
        EXPECT_EQ(backend.create_player("SFX", false), nullptr);
        return;
    }
    EXPECT_TRUE(log.entries.empty());
    TempDir dir;
    write_wav(dir.path() / "click.wav");
    const std::string wav = (dir.path() / "click.wav").string();
    for (bool music : {false, true}) {
        SCOPED_TRACE(music ? "music" : "cue");
        auto player = backend.create_player(music ? "BGM" : "SFX", music);
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->load((dir.path() / "missing.wav").string()));
        EXPECT_FALSE(player->load(dir.path().string()));  // a directory is no sound
        EXPECT_TRUE(player->load(wav));
        player->set_volume(0.0);
        player->set_looping(music);
        player->play();
        EXPECT_TRUE(wait_until([&] { return player->is_playing(); }, std::chrono::seconds(3)));
        player->stop();
        EXPECT_TRUE(wait_until([&] { return !player->is_playing(); }, std::chrono::seconds(3)));
    }
}

// The app makes its players before its first frame and starts the backend after it: what the
// game asked for meanwhile is handed on, so the menu's music plays once sound is up, and a cue
// stopped before then stays stopped.
TEST_F(QtAudioBackendTest, PlayersMadeBeforeStartPlayWhatWasAskedOnceStarted) {
    MemoryLog log;
    QtAudioBackend backend(log, true, {DESKFISH_SOUND_MODULE_BUILT});
    TempDir dir;
    write_wav(dir.path() / "tune.wav");
    const std::string wav = (dir.path() / "tune.wav").string();
    auto music = backend.create_player("BGM", true);
    auto cue = backend.create_player("SFX", false);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(cue, nullptr);
    EXPECT_FALSE(backend.started());
    EXPECT_FALSE(music->load((dir.path() / "missing.wav").string()));
    EXPECT_FALSE(music->is_playing());
    music->play();
    EXPECT_FALSE(music->is_playing()) << "nothing loaded, nothing to play";
    ASSERT_TRUE(music->load(wav));
    music->set_volume(0.0);
    music->set_looping(true);
    music->play();
    EXPECT_TRUE(music->is_playing()) << "asked for, so counted as playing until sound starts";
    ASSERT_TRUE(cue->load(wav));
    cue->play();
    cue->stop();
    EXPECT_FALSE(cue->is_playing());

    backend.start();
    EXPECT_TRUE(backend.started());
    if (!backend.has_device()) {
        EXPECT_EQ(log.lines(LogLevel::Warning),
                  std::vector<std::string>{"QtAudioBackend: 没有可用的音频输出设备，游戏将静音运行"});
        EXPECT_FALSE(music->is_playing());
        EXPECT_FALSE(cue->is_playing());
        EXPECT_EQ(backend.create_player("SFX", false), nullptr);
        return;
    }
    EXPECT_TRUE(wait_until([&] { return music->is_playing(); }, std::chrono::seconds(3)));
    EXPECT_FALSE(cue->is_playing());
    music->stop();
    EXPECT_TRUE(wait_until([&] { return !music->is_playing(); }, std::chrono::seconds(3)));
}

// The app's way in: the module loads on a worker and the backend starts on the next turn of
// the event loop, with what was asked before handed on; a missing module still says so once.
TEST_F(QtAudioBackendTest, StartsSoonAfterLoadingTheModuleOnAWorker) {
    TempDir dir;
    write_wav(dir.path() / "tune.wav");
    {
        MemoryLog log;
        QtAudioBackend backend(log, true, {DESKFISH_SOUND_MODULE_BUILT});
        auto music = backend.create_player("BGM", true);
        ASSERT_TRUE(music->load((dir.path() / "tune.wav").string()));
        music->set_volume(0.0);
        music->play();
        backend.start_soon();
        backend.start_soon();
        EXPECT_FALSE(backend.started()) << "started on the calling thread, not soon after";
        ASSERT_TRUE(wait_until([&] { return backend.started(); }, std::chrono::seconds(5)));
        if (backend.has_device()) {
            EXPECT_TRUE(log.entries.empty());
            EXPECT_TRUE(wait_until([&] { return music->is_playing(); }, std::chrono::seconds(3)));
        }
    }
    {
        MemoryLog log;
        QtAudioBackend backend(log, true, {(dir.path() / "libnothing.so").string()});
        backend.start_soon();
        ASSERT_TRUE(wait_until([&] { return backend.started(); }, std::chrono::seconds(5)));
        EXPECT_EQ(log.lines(LogLevel::Warning),
                  std::vector<std::string>{"QtAudioBackend: 找不到声音模块，游戏将静音运行"});
    }
    // Gone before its worker is done: nothing runs on the dead backend.
    {
        MemoryLog log;
        auto backend = std::make_unique<QtAudioBackend>(log, true, std::vector<std::string>{DESKFISH_SOUND_MODULE_BUILT});
        backend->start_soon();
        backend.reset();
        settle(std::chrono::milliseconds(300));
        EXPECT_TRUE(log.entries.empty());
    }
}

// Sound switched off: no players and not a word in the log.
TEST_F(QtAudioBackendTest, DisabledMakesNoPlayersQuietly) {
    MemoryLog log;
    QtAudioBackend backend(log, false);
    EXPECT_EQ(backend.create_player("SFX", false), nullptr);
    EXPECT_TRUE(log.entries.empty());
}

}  // namespace
}  // namespace deskfish::test
