// Qt Multimedia behind the game's audio seam, built as a module of its own: the app loads it
// when sound starts, after its first frame, so Qt Multimedia, the sound server's client and the
// codecs are not loaded, let alone set up, before the player sees the menu. Only the two
// functions at the bottom cross the boundary; they and the players speak the game's own
// interfaces (AudioBackend, AudioPlayer, Log), which are all virtual calls.

#include "rules/AudioBackend.h"
#include "rules/Log.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>
#include <QtGlobal>

#include <memory>
#include <string>

namespace deskfish {

namespace {

bool readable_file(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    return info.isFile() && info.isReadable();
}

class SoundEffectPlayer final : public AudioPlayer {
public:
    explicit SoundEffectPlayer(Log& log) : _log(log) {
        QObject::connect(&_effect, &QSoundEffect::statusChanged, [this] {
            if (_effect.status() == QSoundEffect::Error && !_reported) {
                _reported = true;
                _log.warn(("QtAudioBackend: 无法播放音效 " + _effect.source().toLocalFile())
                              .toStdString());
            }
        });
    }

    bool load(const std::string& path) override {
        if (!readable_file(path)) return false;
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
        stop();
        // Setting the same source again keeps the decoded sound, so repeated cues are cheap.
        if (_effect.source() != url) {
            _reported = false;
            _effect.setSource(url);
        }
        return _effect.status() != QSoundEffect::Error;
    }
    void play() override {
        _requested = true;
        _effect.play();  // plays as soon as loading finishes when still loading
    }
    void stop() override {
        _requested = false;
        _effect.stop();
    }
    bool is_playing() const override {
        return _effect.isPlaying() || (_requested && _effect.status() == QSoundEffect::Loading);
    }
    void set_volume(double linear) override { _effect.setVolume(static_cast<float>(linear)); }
    void set_looping(bool looping) override {
        _effect.setLoopCount(looping ? QSoundEffect::Infinite : 1);
    }

private:
    Log& _log;
    QSoundEffect _effect;
    bool _requested = false;
    bool _reported = false;
};

class MusicPlayer final : public AudioPlayer {
public:
    explicit MusicPlayer(Log& log) : _log(log) {
        _player.setAudioOutput(&_output);
        QObject::connect(&_player, &QMediaPlayer::errorOccurred,
                         [this](QMediaPlayer::Error, const QString& message) {
                             if (_reported) return;
                             _reported = true;
                             _log.warn((QStringLiteral("QtAudioBackend: 无法播放音乐 ") +
                                        _player.source().toLocalFile() +
                                        QStringLiteral("：") + message)
                                           .toStdString());
                         });
    }

    bool load(const std::string& path) override {
        if (!readable_file(path)) return false;
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
        _player.stop();
        if (_player.source() != url) {
            _reported = false;
            _player.setSource(url);
        }
        return _player.error() == QMediaPlayer::NoError;
    }
    void play() override {
        _player.setPosition(0);
        _player.play();
    }
    void stop() override { _player.stop(); }
    bool is_playing() const override {
        return _player.playbackState() == QMediaPlayer::PlayingState;
    }
    void set_volume(double linear) override { _output.setVolume(static_cast<float>(linear)); }
    void set_looping(bool looping) override {
        _player.setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    }

private:
    Log& _log;
    QAudioOutput _output;
    QMediaPlayer _player;
    bool _reported = false;
};


// Cues through QSoundEffect (WAV), music through QMediaPlayer + QAudioOutput.
class QtMediaBackend final : public AudioBackend {
public:
    explicit QtMediaBackend(Log& log) : _log(log) {}
    bool has_bus(const std::string&) const override { return true; }
    std::unique_ptr<AudioPlayer> create_player(const std::string&, bool music) override {
        if (music) return std::make_unique<MusicPlayer>(_log);
        return std::make_unique<SoundEffectPlayer>(_log);
    }

private:
    Log& _log;
};

}  // namespace

}  // namespace deskfish

// Brings Qt's media backend up and lists the outputs: false when there is none to play on.
extern "C" Q_DECL_EXPORT bool deskfish_sound_has_output() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

// The module's players; the app owns the backend and keeps the module loaded for good.
extern "C" Q_DECL_EXPORT deskfish::AudioBackend* deskfish_sound_open(deskfish::Log* log) {
    return log ? new deskfish::QtMediaBackend(*log) : nullptr;
}
