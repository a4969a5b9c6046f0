#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/AudioBackend.h"

namespace deskfish {

class Files;
class Log;

// Plays the short sound cues and the one background track by key, and keeps the music and
// sound volumes in settings.cfg. A key whose file is missing or empty plays nothing, quietly,
// so screens can ask for cues before their sounds exist.
class AudioManager {
public:
    static constexpr int SFX_POOL_SIZE = 6;
    static constexpr double DEFAULT_BGM_VOLUME = 0.7;
    static constexpr double DEFAULT_SFX_VOLUME = 0.9;
    static constexpr const char* SETTINGS_PATH = "settings.cfg";
    // Far above any real settings file; a larger one is not read at all.
    static constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;
    static constexpr const char* SETTINGS_SECTION = "audio";
    static constexpr const char* BGM_BUS = "BGM";
    static constexpr const char* SFX_BUS = "SFX";
    static constexpr const char* FALLBACK_BUS = "Master";

    // Loads the volume settings and creates the music player and the six cue players.
    AudioManager(const Files& resources, Files& user_data, AudioBackend& backend, Log& log);

    void play_sfx(std::string_view key);
    void play_bgm(std::string_view key);
    void stop_bgm();
    void set_bgm_volume(double fraction);
    void set_sfx_volume(double fraction);
    // False (with a warning) when the file could not be written; the old file then stays.
    bool save_volume_settings();
    void load_volume_settings();

    double bgm_volume() const { return _bgm_volume; }
    double sfx_volume() const { return _sfx_volume; }
    // The key of the current track; empty when none.
    const std::string& current_bgm() const { return _current_bgm; }

    // The resource path of a cue or track; empty for an unknown key or a silent cue.
    static std::string_view sfx_path(std::string_view key);
    static std::string_view bgm_path(std::string_view key);

private:
    // The absolute path of a playable file, or empty when the key has none or it is missing.
    std::string playable(std::string_view path) const;
    std::string bus_or_master(const char* bus) const;

    const Files* _resources;
    Files* _user_data;
    AudioBackend* _backend;
    Log* _log;
    double _bgm_volume = DEFAULT_BGM_VOLUME;
    double _sfx_volume = DEFAULT_SFX_VOLUME;
    // Whether the settings file was there at the last load or save, and the volumes it held
    // then: a save with nothing changed writes nothing.
    bool _settings_on_disk = false;
    double _loaded_bgm = DEFAULT_BGM_VOLUME;
    double _loaded_sfx = DEFAULT_SFX_VOLUME;
    std::string _current_bgm;
    std::unique_ptr<AudioPlayer> _music;
    std::vector<std::unique_ptr<AudioPlayer>> _sfx_pool;
};

}  // namespace deskfish
