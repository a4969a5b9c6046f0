/*
 * Checks that DisplaySettings reads its reduced_motion flag while it is constructed and writes it
 * back in save(), with in-memory files and a log in place of the disk. Old file text must
 * therefore stand under SETTINGS_PATH before the object is built. Bad values and failed writes
 * have to show up as one warning. AudioManager runs over the same file in one test, because each
 * class must keep what the other has stored there.
 */
#include "rules/DisplaySettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rules/AudioBackend.h"
#include "rules/AudioManager.h"
#include "rules/IniFile.h"
#include "rules/Log.h"
#include "support/MemoryFiles.h"

namespace deskfish {
namespace {

// A machine without a sound device: the volumes still load and save.
class NoDevice final : public AudioBackend {
public:
    bool has_bus(const std::string&) const override { return true; }
    std::unique_ptr<AudioPlayer> create_player(const std::string&, bool) override { return nullptr; }
};

TEST(DisplaySettingsTest, OffOnAFirstStart) {
    MemoryLog log;
    test::MemoryFiles user_data;
    DisplaySettings display(user_data, log);
    EXPECT_FALSE(display.reduced_motion());
    EXPECT_TRUE(log.lines(LogLevel::Warning).empty());
}

TEST(DisplaySettingsTest, ReadsTheKeyAndTakesAnythingElseAsOff) {
    struct Case {
        const char* value;
        bool on;
        bool warns;
    };
    // Bad text and an empty value count as off but warn once, while a proper false or 0 stays
    // silent.
    for (const Case& c : {Case{"true", true, false}, Case{"1", true, false}, Case{"false", false, false},
                          Case{"0", false, false}, Case{"yes please", false, true}, Case{"", false, true}}) {
        SCOPED_TRACE(c.value);
        MemoryLog log;
        test::MemoryFiles user_data;
        user_data.files[DisplaySettings::SETTINGS_PATH] =
            std::string("[audio]\nbgm_volume=0.5\n[display]\nreduced_motion=") + c.value + "\n";
        DisplaySettings display(user_data, log);
        EXPECT_EQ(display.reduced_motion(), c.on);
        EXPECT_EQ(log.lines(LogLevel::Warning).size(), c.warns ? 1u : 0u);
    }
}

// The display key and the volumes share one file: saving either keeps the other.
TEST(DisplaySettingsTest, SavingTheVolumesOrTheDisplayKeepsTheOther) {
    MemoryLog log;
    test::MemoryFiles resources;
    test::MemoryFiles user_data;
    user_data.files[DisplaySettings::SETTINGS_PATH] =
        "; the player's note\n[audio]\nbgm_volume=0.25\nsfx_volume=0.5\n[mine]\nkept=yes\n";
    NoDevice backend;
    // Both objects load the file before either saves. audio was built before the display key
    // existed, so its later save must merge into the current file; writing back what it first read
    // would drop reduced_motion.
    AudioManager audio(resources, user_data, backend, log);
    DisplaySettings display(user_data, log);

    display.set_reduced_motion(true);
    ASSERT_TRUE(display.save());
    audio.set_bgm_volume(0.75);
    ASSERT_TRUE(audio.save_volume_settings());

    const std::string& text = user_data.files.at(DisplaySettings::SETTINGS_PATH);
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with the player's note.
    EXPECT_EQ(text.rfind("; the player's note\n", 0), 0u) << text;
    const IniFile saved = IniFile::parse(text);
    EXPECT_EQ(saved.get("display", "reduced_motion"), "true");
    EXPECT_EQ(saved.get("audio", "bgm_volume"), "0.75");
    EXPECT_EQ(saved.get("audio", "sfx_volume"), "0.5");
    EXPECT_EQ(saved.get("mine", "kept"), "yes");
    EXPECT_TRUE(DisplaySettings(user_data, log).reduced_motion());
    EXPECT_EQ(AudioManager(resources, user_data, backend, log).bgm_volume(), 0.75);
}

TEST(DisplaySettingsTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    MemoryLog log;
    test::MemoryFiles user_data;
    const std::string old_text = "[display]\nreduced_motion=false\n";
    user_data.files[DisplaySettings::SETTINGS_PATH] = old_text;
    DisplaySettings display(user_data, log);
    display.set_reduced_motion(true);
    // Writes start failing only now, with the old text in place and the new flag set, so the
    // failure hits save() alone.
    user_data.fail_every_write = true;
    EXPECT_FALSE(display.save());
    EXPECT_EQ(user_data.files.at(DisplaySettings::SETTINGS_PATH), old_text);
    const auto warnings = log.lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("DisplaySettings: 无法保存显示设置 — settings.cfg", 0), 0u) << warnings[0];
}

}  // namespace
}  // namespace deskfish
