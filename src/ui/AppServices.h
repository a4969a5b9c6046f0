#pragma once

#include "QtAudioBackend.h"
#include "QtLog.h"

#include "rules/Clock.h"
#include "rules/Files.h"
#include "rules/Random.h"
#include "screens/ServiceSet.h"

#include <filesystem>
#include <string>
#include <vector>

namespace deskfish {

struct AppPaths {
    std::filesystem::path resources;
    std::filesystem::path data_dir;
    bool verbose = false;
    bool audio = true;
    // Where the sound module is, for a binary outside the game's own directory; empty: the game's.
    std::vector<std::string> sound_modules;
};

// Owns the app's seams (log, files, clock, random source, Qt audio) and the services built on
// them, for the whole life of the process. Build it after QGuiApplication, destroy it before.
class AppServices {
public:
    explicit AppServices(const AppPaths& paths);
    // Writes progress a failed write left in memory, one last try.
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    const Services& services() const { return _set.services(); }
    // Why the game cannot be played with the resources found (the action table missing,
    // broken or without the start actions), or empty when it can.
    std::string resource_problem() const;
    Log& log() { return _log; }
    // Sound starts once the window has drawn (see QtAudioBackend).
    void start_audio() { _audio.start_soon(); }

private:
    DiskFiles& ensure_data_dir();

    QtLog _log;
    int _data_dir_error = 0;  // errno of a data directory that could not be made
    DiskFiles _resources;
    DiskFiles _user_data;
    SystemClock _clock;
    StdRandom _random;
    QtAudioBackend _audio;
    ServiceSet _set;
};

}  // namespace deskfish
