#pragma once

#include "rules/AudioBackend.h"

#include <QFutureWatcher>

#include <memory>
#include <string>
#include <vector>

namespace deskfish {

class Log;

// Qt Multimedia behind the game's audio seam: cues through QSoundEffect (WAV), music through
// QMediaPlayer + QAudioOutput, in the sound module (sound/QtSoundModule.cpp). Qt has no mixer
// buses, so "Master", "BGM" and "SFX" are only names here; volumes are linear fractions, which
// is what Qt takes.
//
// Qt's media stack (its libraries, its backend, the sound server, the device list) costs more
// to bring up than the whole first frame, so the module is loaded by start(), which the app
// calls once its window has drawn. A missing module is a warning and a silent game.
// Players made before that remember what they were asked (the sound, volume, looping, play) and
// hand it on when the backend starts, so the menu's music still plays. Without an audio output
// device the players stay silent (the game then runs without sound) and one warning says so.
class QtAudioBackend final : public AudioBackend {
public:
    // `enabled` false makes no players at all (for tools and tests that want no sound).
    // `module_paths` are where to look for the sound module; by default beside the game's
    // binary, then where an install puts it (tests, whose binaries live elsewhere, say where).
    explicit QtAudioBackend(Log& log, bool enabled = true, std::vector<std::string> module_paths = {});
    ~QtAudioBackend() override;

    bool has_bus(const std::string& bus) const override;
    std::unique_ptr<AudioPlayer> create_player(const std::string& bus, bool music) override;

    // Brings Qt Multimedia up and gives every player made so far its real channel. Once only;
    // later calls do nothing.
    void start();
    // start() without its cost on the calling thread: the module's libraries are loaded and
    // relocated on a worker (Qt Multimedia and the sound server's client, some 7 ms, which the
    // menu's intro would lose a frame or two to), then start() runs on this thread's event
    // loop. Nothing happens after the backend is gone.
    void start_soon();
    bool started() const { return _started; }
    // Known only once started.
    bool has_device() const { return _has_device; }

    class Deferred;

private:
    friend class Deferred;
    std::unique_ptr<AudioPlayer> make_real(bool music);

    Log& _log;
    std::unique_ptr<AudioBackend> _media;  // the sound module's players, once started
    bool _enabled = true;
    bool _started = false;
    bool _has_device = false;
    std::vector<std::string> _module_paths;
    std::vector<Deferred*> _players;  // alive players, to hand their channels on start
    std::unique_ptr<QFutureWatcher<void>> _loading;  // the worker of start_soon()
};

}  // namespace deskfish
