#pragma once

#include <cstddef>

namespace deskfish {

class Files;
class Log;

// How the game moves on screen, kept in settings.cfg, section `display`, beside the volumes:
// `reduced_motion` shortens or drops the animations that are only decoration (never the
// game's own timing). Off unless the player turns it on.
class DisplaySettings {
public:
    static constexpr const char* SETTINGS_PATH = "settings.cfg";
    static constexpr const char* SECTION = "display";
    static constexpr const char* REDUCED_MOTION_KEY = "reduced_motion";
    // Same bound as the volumes: a settings file is a few lines.
    static constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;

    // Loads the file at once.
    DisplaySettings(Files& user_data, Log& log);

    bool reduced_motion() const { return _reduced_motion; }
    void set_reduced_motion(bool on) { _reduced_motion = on; }

    void load();
    // Writes this section and keeps every other one of the file; false (with a warning) when
    // the file could not be written, and the old file stays.
    bool save();

private:
    Files* _user_data;
    Log* _log;
    bool _reduced_motion = false;
};

}  // namespace deskfish
