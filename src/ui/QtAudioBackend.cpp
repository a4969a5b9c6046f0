#include "QtAudioBackend.h"

#include "rules/Log.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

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
                _log.warnf("QtAudioBackend: 无法播放音效 %s",
                           _effect.source().toLocalFile().toUtf8().constData());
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
                             _log.warnf("QtAudioBackend: 无法播放音乐 %s：%s",
                                        _player.source().toLocalFile().toUtf8().constData(),
                                        message.toUtf8().constData());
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

}  // namespace

QtAudioBackend::QtAudioBackend(Log& log, bool enabled) : _log(log) {
    if (!enabled) return;
    _has_device = !QMediaDevices::audioOutputs().isEmpty();
    if (!_has_device) _log.warn("QtAudioBackend: 没有可用的音频输出设备，游戏将静音运行");
}

bool QtAudioBackend::has_bus(const std::string& bus) const {
    return bus == "Master" || bus == "BGM" || bus == "SFX";
}

std::unique_ptr<AudioPlayer> QtAudioBackend::create_player(const std::string&, bool music) {
    if (!_has_device) return nullptr;  // the game plays that channel silently
    if (music) return std::make_unique<MusicPlayer>(_log);
    return std::make_unique<SoundEffectPlayer>(_log);
}

}  // namespace deskfish
