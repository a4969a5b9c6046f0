#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rules/AudioBackend.h"

namespace deskfish::test {

// An audio backend that records every file played and the volume the music was last given.
// Cues end at once; music keeps playing until stopped.
class RecordingAudio final : public AudioBackend {
public:
    class Player final : public AudioPlayer {
    public:
        Player(RecordingAudio& owner, bool music) : _owner(owner), _music(music) {}
        bool load(const std::string& path) override {
            _path = path;
            return true;
        }
        void play() override {
            _playing = _music;
            _owner.played.push_back(_path);
        }
        void stop() override { _playing = false; }
        bool is_playing() const override { return _playing; }
        void set_volume(double linear) override {
            if (_music) _owner.music_volume = linear;
        }
        void set_looping(bool) override {}

    private:
        RecordingAudio& _owner;
        bool _music;
        std::string _path;
        bool _playing = false;
    };

    bool has_bus(const std::string&) const override { return true; }
    std::unique_ptr<AudioPlayer> create_player(const std::string&, bool music) override {
        return std::make_unique<Player>(*this, music);
    }

    // How many plays were of a file whose path ends with `suffix`.
    int count_ending(const std::string& suffix) const {
        int n = 0;
        for (const std::string& p : played) {
            if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0) ++n;
        }
        return n;
    }
    int clicks() const { return count_ending("click.wav"); }

    std::vector<std::string> played;
    double music_volume = -1.0;
};

}  // namespace deskfish::test
