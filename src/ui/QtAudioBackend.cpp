#include "QtAudioBackend.h"

#include "rules/Log.h"

#include "FrameProbe.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QPromise>
#include <QStringList>
#include <QThreadPool>

#include <algorithm>
#include <utility>

namespace deskfish {

namespace {

bool readable_file(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    return info.isFile() && info.isReadable();
}

// Beside the game's binary (the build tree), then where an install puts it: both found from
// the binary itself, so an installed game never reaches into the tree it was built in.
QStringList sound_module_candidates(const std::vector<std::string>& given) {
    QStringList paths;
    for (const std::string& path : given) paths << QString::fromStdString(path);
    if (!paths.isEmpty()) return paths;
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir + QStringLiteral("/libdeskfish_sound.so"),
            dir + QStringLiteral("/" DESKFISH_SOUND_MODULE_INSTALLED)};
}

}  // namespace

// What the game asked of a player before the backend started, handed on to the real one then.
class QtAudioBackend::Deferred final : public AudioPlayer {
public:
    Deferred(QtAudioBackend& backend, bool music) : _backend(backend), _music(music) {
        _backend._players.push_back(this);
    }
    ~Deferred() override {
        auto& players = _backend._players;
        players.erase(std::remove(players.begin(), players.end(), this), players.end());
    }

    bool load(const std::string& path) override {
        if (_real) return _real->load(path);
        if (!readable_file(path)) return false;
        _path = path;
        _playing = false;
        return true;
    }
    void play() override {
        if (_real) return _real->play();
        _playing = !_path.empty();
    }
    void stop() override {
        if (_real) return _real->stop();
        _playing = false;
    }
    // Until the backend starts, a sound asked for counts as playing: it will be.
    bool is_playing() const override { return _real ? _real->is_playing() : _playing; }
    void set_volume(double linear) override {
        _volume = linear;
        if (_real) _real->set_volume(linear);
    }
    void set_looping(bool looping) override {
        _looping = looping;
        if (_real) _real->set_looping(looping);
    }

    // On start; a null player (no device) leaves this one silent.
    void take(std::unique_ptr<AudioPlayer> real) {
        const bool was_playing = _playing;
        _playing = false;
        if (!real) {
            _path.clear();
            return;
        }
        _real = std::move(real);
        _real->set_volume(_volume);
        _real->set_looping(_looping);
        if (!_path.empty() && _real->load(_path) && was_playing) _real->play();
    }
    bool music() const { return _music; }

private:
    QtAudioBackend& _backend;
    bool _music;
    std::unique_ptr<AudioPlayer> _real;
    std::string _path;
    double _volume = 1.0;
    bool _looping = false;
    bool _playing = false;
};

QtAudioBackend::QtAudioBackend(Log& log, bool enabled, std::vector<std::string> module_paths)
    : _log(log), _enabled(enabled), _module_paths(std::move(module_paths)) {}

// The game's services, and with them every player, go before the backend.
QtAudioBackend::~QtAudioBackend() = default;

void QtAudioBackend::start() {
    if (_started) return;
    _started = true;
    if (!_enabled) return;
    using HasOutput = bool (*)();
    using Open = AudioBackend* (*)(Log*);
    HasOutput has_output = nullptr;
    Open open = nullptr;
    for (const QString& path : sound_module_candidates(_module_paths)) {
        if (!QFileInfo::exists(path)) continue;
        // Never unloaded: the players' code lives in it until the process ends.
        QLibrary module(path);
        has_output = reinterpret_cast<HasOutput>(module.resolve("deskfish_sound_has_output"));
        open = reinterpret_cast<Open>(module.resolve("deskfish_sound_open"));
        if (has_output && open) break;
        _log.warn("QtAudioBackend: 声音模块无法加载 " + path.toStdString() + "：" +
                  module.errorString().toStdString());
    }
    if (!has_output || !open) {
        _log.warn("QtAudioBackend: 找不到声音模块，游戏将静音运行");
    } else {
        _has_device = has_output();
        if (!_has_device) _log.warn("QtAudioBackend: 没有可用的音频输出设备，游戏将静音运行");
        else _media.reset(open(&_log));
    }
    for (Deferred* player : _players) player->take(make_real(player->music()));
    FrameProbe::mark("audio");
}

void QtAudioBackend::start_soon() {
    if (_started || _loading) return;
    if (!_enabled) return start();
    _loading = std::make_unique<QFutureWatcher<void>>();
    QObject::connect(_loading.get(), &QFutureWatcherBase::finished, _loading.get(),
                     [this] { start(); });
    auto promise = std::make_shared<QPromise<void>>();
    _loading->setFuture(promise->future());
    // Only the loading: a library loaded twice is the same library, so start() then finds it
    // in place, and reports a module that does not load as it always does.
    QThreadPool::globalInstance()->start(
        [promise, paths = sound_module_candidates(_module_paths)] {
            promise->start();
            for (const QString& path : paths)
                if (QFileInfo::exists(path) && QLibrary(path).load()) break;
            promise->finish();
        });
}

bool QtAudioBackend::has_bus(const std::string& bus) const {
    return bus == "Master" || bus == "BGM" || bus == "SFX";
}

std::unique_ptr<AudioPlayer> QtAudioBackend::make_real(bool music) {
    return _media ? _media->create_player(music ? "BGM" : "SFX", music) : nullptr;
}

std::unique_ptr<AudioPlayer> QtAudioBackend::create_player(const std::string&, bool music) {
    if (!_enabled) return nullptr;
    if (!_started) return std::make_unique<Deferred>(*this, music);
    return make_real(music);  // null without sound: the game plays that channel silently
}

}  // namespace deskfish
