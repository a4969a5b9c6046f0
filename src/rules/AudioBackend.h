#pragma once

#include <memory>
#include <string>

namespace deskfish {

// One playback channel of the platform: a sound cue player or the music player.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Prepares the file at an absolute path, replacing (and stopping) what the player held;
    // false when it cannot be opened or decoded.
    virtual bool load(const std::string& absolute_path) = 0;
    // Plays the loaded file from its start.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool is_playing() const = 0;
    // Linear volume, 0.0 (silent) to 1.0.
    virtual void set_volume(double linear) = 0;
    virtual void set_looping(bool looping) = 0;
};

// The platform's mixer. The Qt app supplies one backed by Qt Multimedia; tests use a fake.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool has_bus(const std::string& bus) const = 0;
    // A player on `bus`; `music` asks for a streaming player rather than a short-cue one.
    // nullptr when the platform has no audio: the game then plays that channel silently.
    virtual std::unique_ptr<AudioPlayer> create_player(const std::string& bus, bool music) = 0;
};

}  // namespace deskfish
