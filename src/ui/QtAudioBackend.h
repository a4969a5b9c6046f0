#pragma once

#include "rules/AudioBackend.h"

#include <memory>
#include <string>

namespace deskfish {

class Log;

// Qt Multimedia behind the game's audio seam: cues through QSoundEffect (WAV), music through
// QMediaPlayer + QAudioOutput. Qt has no mixer buses, so "Master", "BGM" and "SFX" are only
// names here; volumes are linear fractions, which is what Qt takes. Without an audio output
// device it makes no players (the game then runs silently) and one warning says so.
class QtAudioBackend final : public AudioBackend {
public:
    // `enabled` false makes no players at all (for tools and tests that want no sound).
    explicit QtAudioBackend(Log& log, bool enabled = true);

    bool has_bus(const std::string& bus) const override;
    std::unique_ptr<AudioPlayer> create_player(const std::string& bus, bool music) override;

    bool has_device() const { return _has_device; }

private:
    Log& _log;
    bool _has_device = false;
};

}  // namespace deskfish
