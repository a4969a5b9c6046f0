/*
 * Turns cue and track keys into files, plays them on the mixer's players, and keeps the two
 * volumes in a settings file. Both play methods follow one path: key, table row, resource path,
 * absolute path. An empty string at any of these stages ends the call without touching a player.
 * The volume setters change memory only. Writing is left to save_volume_settings, which compares
 * the current volumes with those recorded at the last load or save.
 */
#include "rules/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "rules/Files.h"
#include "rules/IniFile.h"
#include "rules/Log.h"

namespace deskfish {

namespace {

// The views point at string literals, so a path handed out by find_path stays valid for the whole
// run.
struct SoundFile {
    std::string_view key;
    std::string_view path;  // empty: the cue is silent for now
};

// Cues may share a file. An empty path passes the compile-time check below, which asks only for a
// key.
constexpr std::array<SoundFile, 12> SFX_PATHS = {{
    {.key = "ui_click", .path = "assets/sounds/sfx/click.wav"},
    {.key = "action_select", .path = "assets/sounds/sfx/click.wav"},
    {.key = "streak_bonus", .path = "assets/sounds/sfx/click.wav"},
    {.key = "turn_result", .path = "assets/sounds/sfx/click.wav"},
    {.key = "turn_continue", .path = "assets/sounds/sfx/click.wav"},
    {.key = "day_end", .path = ""},
    {.key = "game_over", .path = ""},
    {.key = "qte_start", .path = "assets/sounds/sfx/alert.wav"},
    {.key = "qte_tap", .path = "assets/sounds/sfx/click.wav"},
    {.key = "qte_success", .path = "assets/sounds/sfx/click.wav"},
    {.key = "qte_fail", .path = ""},
    {.key = "achievement", .path = ""},
}};

constexpr std::array<SoundFile, 3> BGM_PATHS = {{
    {.key = "menu", .path = "assets/sounds/bgm/main_menu.ogg"},
    {.key = "game", .path = "assets/sounds/bgm/gameplay.ogg"},
    {.key = "ending", .path = "assets/sounds/bgm/ending.ogg"},
}};

// A short initializer list would leave rows with an empty key; catch that at compile time.
static_assert(std::all_of(SFX_PATHS.begin(), SFX_PATHS.end(),
                          [](const SoundFile& r) { return !r.key.empty(); }));
// Tracks are held to more than cues: a row without a path stops the build.
static_assert(std::all_of(BGM_PATHS.begin(), BGM_PATHS.end(),
                          [](const SoundFile& r) { return !r.key.empty() && !r.path.empty(); }));

// The first match wins, so a second row with the same key would never be reached. An unknown key
// gives an empty view, the same answer as a silent cue, so callers need one test for both.
template <std::size_t N>
std::string_view find_path(const std::array<SoundFile, N>& table, std::string_view key) {
    for (const SoundFile& row : table)
        if (row.key == key) return row.path;
    return {};
}

// NaN keeps the old value; everything else lands in 0..1.
double clamp_volume(double fraction, double current) {
    // This has to come before the clamp: comparisons with NaN are false, so std::clamp would hand
    // it straight back. Ordinary values are pulled to the nearer end, 1.7 to 1.0 and -0.2 to 0.0.
    if (std::isnan(fraction)) return current;
    return std::clamp(fraction, 0.0, 1.0);
}

}  // namespace

AudioManager::AudioManager(const Files& resources, Files& user_data, AudioBackend& backend,
                           Log& log)
    : _resources(&resources), _user_data(&user_data), _backend(&backend), _log(&log) {
    load_volume_settings();
    _music = _backend->create_player(bus_or_master(BGM_BUS), true);
    const std::string sfx_bus = bus_or_master(SFX_BUS);
    // Null players are left out, so the pool holds between zero and six usable ones and play_sfx
    // can call each without a null check.
    for (int i = 0; i < SFX_POOL_SIZE; ++i)
        if (auto player = _backend->create_player(sfx_bus, false))
            _sfx_pool.push_back(std::move(player));
}

std::string_view AudioManager::sfx_path(std::string_view key) {
    return find_path(SFX_PATHS, key);
}

std::string_view AudioManager::bgm_path(std::string_view key) {
    return find_path(BGM_PATHS, key);
}

std::string AudioManager::bus_or_master(const char* bus) const {
    return _backend->has_bus(bus) ? std::string(bus) : std::string(FALLBACK_BUS);
}

std::string AudioManager::playable(std::string_view path) const {
    if (path.empty()) return {};
    const std::string relative(path);
    if (!_resources->exists(relative)) return {};
    return _resources->absolute(relative).string();
}

void AudioManager::play_sfx(std::string_view key) {
    const std::string file = playable(sfx_path(key));
    if (file.empty() || _sfx_pool.empty()) return;
    auto free_player = std::find_if(_sfx_pool.begin(), _sfx_pool.end(),
                                    [](const auto& player) { return !player->is_playing(); });
    AudioPlayer* player = free_player != _sfx_pool.end() ? free_player->get() : nullptr;
    // The player to cut off is chosen by position, not by age. With six long cues running, a
    // seventh takes the first slot, and an eighth takes that same slot again if all are still
    // busy.
    if (!player) {
        // All six busy: the first of the pool is cut off and reused.
        player = _sfx_pool.front().get();
        player->stop();
    }
    if (!player->load(file)) return;
    player->set_looping(false);
    // The mixer takes a linear fraction, so no conversion to decibels here.
    player->set_volume(_sfx_volume);
    player->play();
}

void AudioManager::play_bgm(std::string_view key) {
    // A matching key alone is not enough: if the player is not running, the same key loads and
    // starts the track again. While it does run, a repeated request leaves the music where it is.
    if (key == _current_bgm && _music && _music->is_playing()) return;
    _current_bgm = std::string(key);
    const std::string file = playable(bgm_path(key));
    if (file.empty() || !_music) return;  // whatever was playing goes on
    if (!_music->load(file)) return;
    _music->set_looping(true);
    _music->set_volume(_bgm_volume);  // linear, as the mixer wants it
    _music->play();
}

void AudioManager::stop_bgm() {
    if (_music) _music->stop();
    _current_bgm.clear();
}

void AudioManager::set_bgm_volume(double fraction) {
    _bgm_volume = clamp_volume(fraction, _bgm_volume);
    // A running track changes at once; otherwise the value waits until play_bgm applies it.
    if (_music && _music->is_playing()) _music->set_volume(_bgm_volume);
}

// Players are not touched: play_sfx sets the volume before each start, so a cue already sounding
// keeps its old one.
void AudioManager::set_sfx_volume(double fraction) {
    _sfx_volume = clamp_volume(fraction, _sfx_volume);
}

bool AudioManager::save_volume_settings() {
    // Read again rather than remembered: another part of the game (the display settings, say)
    // may have written its own section since, and that must survive.
    const bool on_disk = _user_data->exists(SETTINGS_PATH);
    // Exact comparison of doubles works because the recorded values are plain copies of the
    // volumes. The file's presence must match too: a file deleted since is written again, while a
    // first run with untouched defaults creates none.
    if (on_disk == _settings_on_disk && _bgm_volume == _loaded_bgm && _sfx_volume == _loaded_sfx)
        return true;  // nothing changed: nothing to write
    std::string text;
    if (on_disk) {
        const ReadResult read = _user_data->read_bounded(SETTINGS_PATH, MAX_SETTINGS_BYTES);
        if (read.ok) text = read.text;
    }
    // Only our two keys change: comments, other keys and other sections stay as they were.
    for (const auto& [key, volume] :
         {std::pair{"bgm_volume", _bgm_volume}, std::pair{"sfx_volume", _sfx_volume}}) {
        // Each pass edits the text left by the one before, so both keys reach the file in a single
        // write.
        if (auto updated = IniFile::with_value(text, SETTINGS_SECTION, key, format_double(volume)))
            text = std::move(*updated);
    }
    if (_user_data->write_text(SETTINGS_PATH, text)) {
        // The records move only after a successful write, so after a failure the next save still
        // sees a difference and tries again.
        _settings_on_disk = true;
        _loaded_bgm = _bgm_volume;
        _loaded_sfx = _sfx_volume;
        return true;
    }
    _log->warnf("AudioManager: 无法保存音量设置 — %s（错误码：%d）", SETTINGS_PATH,
                _user_data->last_error());
    return false;
}

void AudioManager::load_volume_settings() {
    // Recorded ahead of the early returns, so that without a file the current volumes count as
    // unchanged.
    _loaded_bgm = _bgm_volume;
    _loaded_sfx = _sfx_volume;
    if (!_user_data->exists(SETTINGS_PATH)) return;  // first start: the defaults
    const ReadResult read = _user_data->read_bounded(SETTINGS_PATH, MAX_SETTINGS_BYTES);
    if (!read.ok) {
        _log->warnf("AudioManager: 无法读取音量设置 — %s（错误码：%d），使用默认音量",
                    SETTINGS_PATH, read.error_code);
        return;
    }
    _settings_on_disk = true;
    const IniFile ini = IniFile::parse(read.text);
    _bgm_volume =
        clamp_volume(ini.get_double(SETTINGS_SECTION, "bgm_volume", _bgm_volume), _bgm_volume);
    _sfx_volume =
        clamp_volume(ini.get_double(SETTINGS_SECTION, "sfx_volume", _sfx_volume), _sfx_volume);
    // Recorded after clamping: a stored 1.5 is held as 1.0 and does not count as a change, so the
    // file keeps its 1.5 until a save has something to write.
    _loaded_bgm = _bgm_volume;
    _loaded_sfx = _sfx_volume;
}

}  // namespace deskfish
