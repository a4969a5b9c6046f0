#include "QtAudioBackend.h"

#include "support/UiHarness.h"

#include <QtEndian>

#include <cstdint>
#include <fstream>

namespace deskfish::test {
namespace {

// A tenth of a second of 8 kHz mono silence, the smallest honest WAV.
void write_wav(const std::filesystem::path& path) {
    const std::uint32_t samples = 800;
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

// With or without a device (this machine has none), players load what exists, refuse what
// does not, and every call returns at once.
TEST_F(QtAudioBackendTest, PlayersLoadRealFilesAndRefuseMissingOnes) {
    MemoryLog log;
    QtAudioBackend backend(log);
    if (!backend.has_device()) {
        EXPECT_EQ(log.lines(LogLevel::Warning),
                  std::vector<std::string>{"QtAudioBackend: 没有可用的音频输出设备，游戏将静音运行"});
    }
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
        player->set_looping(false);
        player->play();
        settle(std::chrono::milliseconds(30));
        player->stop();
        EXPECT_FALSE(player->is_playing());
    }
}

// Without a device a looping track still counts as playing until stopped, so the music logic
// does not restart it on every screen; a cue is over at once.
TEST_F(QtAudioBackendTest, SilentPlayersKeepTheMusicStateHonest) {
    MemoryLog log;
    QtAudioBackend backend(log, false);
    EXPECT_TRUE(log.entries.empty());
    TempDir dir;
    write_wav(dir.path() / "loop.wav");
    auto music = backend.create_player("BGM", true);
    ASSERT_TRUE(music->load((dir.path() / "loop.wav").string()));
    music->set_looping(true);
    music->play();
    EXPECT_TRUE(music->is_playing());
    music->stop();
    EXPECT_FALSE(music->is_playing());

    auto cue = backend.create_player("SFX", false);
    ASSERT_TRUE(cue->load((dir.path() / "loop.wav").string()));
    cue->play();
    EXPECT_FALSE(cue->is_playing());
}

}  // namespace
}  // namespace deskfish::test
