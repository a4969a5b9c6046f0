#include "rules/SaveManager.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cinttypes>
#include <set>

#include <fmt/format.h>

#include "rules/Actions.h"
#include "rules/Clock.h"
#include "rules/Files.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/Modes.h"
#include "rules/ProgressCatalog.h"

namespace deskfish {

namespace {

// A save is written at the start of a work day; the last turn of a day starts by 16:00.
constexpr int FIRST_HOUR = 9;
constexpr int LAST_HOUR = 16;

// A restored run must be one the game can play on. What cannot be mended is refused with the
// field it is about; what can be mended at no cost to the player is, with a warning.
bool check_restored_run(GameState& s, Log& log, std::string& reason) {
    const ModeRow& mode = mode_row(s.mode);
    if (mode.mode == Mode::unknown) {
        reason = fmt::format("mode 字段异常（未知模式 {}）", s.mode);
        return false;
    }
    if (s.max_days != mode.days) {
        log.warnf("SaveManager.load_run: max_days=%d 与模式 %s 不符，改为 %d", s.max_days,
                  s.mode.c_str(), mode.days);
        s.max_days = mode.days;
    }
    if (s.current_day < 1 || s.current_day > s.max_days) {
        reason = fmt::format("current_day 字段异常（{} 不在 1..{} 之内）", s.current_day, s.max_days);
        return false;
    }
    if (s.is_15d_weekend_start(s.current_day)) {
        reason = fmt::format("current_day 字段异常（第 {} 天是周末，不是工作日）", s.current_day);
        return false;
    }
    if (s.current_hour < FIRST_HOUR || s.current_hour > LAST_HOUR) {
        reason = fmt::format("current_hour 字段异常（{} 不在 {}..{} 之内）", s.current_hour, FIRST_HOUR,
                             LAST_HOUR);
        return false;
    }
    std::vector<std::string> actions;
    for (const std::string& id : s.unlocked_actions) {
        const bool known = action_of(id) != Action::unknown;
        if (!known) {
            log.warnf("SaveManager.load_run: unlocked_actions 中的未知行动 %s 已移除", id.c_str());
        } else if (std::find(actions.begin(), actions.end(), id) == actions.end()) {
            actions.push_back(id);
        }
    }
    if (actions.empty()) {
        // A run with no card to play would only ever collapse; give it the start set back.
        log.warn("SaveManager.load_run: unlocked_actions 为空，恢复为开局的五个行动");
        for (Action a : START_ACTIONS) actions.emplace_back(action_id(a));
    }
    s.unlocked_actions = std::move(actions);
    return true;
}

constexpr std::array<std::string_view, 5> RUN_FILE_KEYS = {"version", "saved_at", "mode", "day",
                                                          "state"};

// The run save: the state's map form with what the menu shows before loading it, and what
// the loaded file held beside them that we do not know.
bool run_file_text(const GameState& state, const std::string& saved_at, const Json& other,
                   std::string& out) {
    Json doc = other.is_object() ? other : Json::object();
    doc["version"] = SaveManager::SAVE_VERSION;
    doc["saved_at"] = saved_at;
    doc["mode"] = state.mode;
    doc["day"] = state.current_day;
    doc["state"] = state.to_dict();
    return dump_sorted_for_file(doc, out);
}

}  // namespace

SaveManager::SaveManager(GameState& state, Files& user_data, Clock& clock, Log& log)
    : _state(state), _files(user_data), _clock(clock), _log(log) {
    // A write killed half-way leaves its temporary file; nothing reads it, so clear old ones.
    int stale = 0;
    for (const char* file : {RUN_FILE, META_FILE})
        stale += _files.remove_stale_temps(file, std::chrono::minutes(10));
    if (stale > 0) _log.infof("SaveManager: 已清理 %d 个中断写入留下的临时文件", stale);
    load_meta();
}

SaveManager::~SaveManager() = default;

void SaveManager::flush() {
    if (_meta_dirty) save_meta();
}

bool SaveManager::parse_document(std::string_view text, Json& out, std::string* error,
                                 std::string* duplicate_key) {
    if (text.size() > MAX_FILE_BYTES) {
        if (error) *error = fmt::format("larger than {} bytes", MAX_FILE_BYTES);
        return false;
    }
    // The parser itself does not recurse, but copying, printing and freeing a value do:
    // refuse absurd nesting before anything else touches it. Once a bound is hit every
    // later value is discarded, so the rest of the text costs next to nothing.
    std::array<int, MAX_JSON_DEPTH + 2> members{};  // per open object, by depth of its keys
    const char* refused = nullptr;
    std::set<std::string> top_keys;
    const Json::parser_callback_t limit = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (refused != nullptr) return false;
        if (event == Json::parse_event_t::object_start ||
            event == Json::parse_event_t::array_start) {
            if (depth >= MAX_JSON_DEPTH) {
                refused = "nesting too deep";
                return false;
            }
            if (event == Json::parse_event_t::object_start) members[depth + 1] = 0;
        } else if (event == Json::parse_event_t::key && depth >= 0 && depth <= MAX_JSON_DEPTH) {
            if (++members[depth] > MAX_OBJECT_MEMBERS) {
                refused = "too many members in one object";
                return false;
            }
            // The parser keeps the last of two equal keys; the first would be lost unseen.
            if (duplicate_key != nullptr && depth == 1 && duplicate_key->empty() &&
                parsed.is_string() && !top_keys.insert(parsed.get<std::string>()).second)
                *duplicate_key = parsed.get<std::string>();
        }
        return true;
    };
    try {
        Json parsed = Json::parse(text.begin(), text.end(), limit, true);
        if (refused != nullptr) {
            if (error) *error = refused;
            return false;
        }
        out = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

bool SaveManager::has_run() const {
    return _files.exists(RUN_FILE);
}

bool SaveManager::save_run() {
    if (_state.mode.empty()) {
        _log.warn("SaveManager.save_run: GameState.mode 为空，跳过保存");
        return false;
    }
    std::string text;
    if (!run_file_text(_state, _clock.local_datetime_text(), _run_other, text)) {
        _log.errorf("SaveManager.save_run: 无法生成存档文本（mode=%s, day=%d）",
                    _state.mode.c_str(), _state.current_day);
        return false;
    }
    if (!_files.write_text(RUN_FILE, text)) {
        write_failed("save_run", RUN_FILE);
        return false;
    }
    _notices.write_succeeded();
    _log.infof("SaveManager: 运行存档已写入（mode=%s, day=%d）", _state.mode.c_str(),
               _state.current_day);
    if (_meta_dirty) save_meta();  // progress a failed write left in memory
    return true;
}

bool SaveManager::load_run() {
    _last_run_load = RunLoad::missing;
    _run_other = Json::object();
    if (!_files.exists(RUN_FILE)) return false;
    const ReadResult read = _files.read_bounded(RUN_FILE, MAX_FILE_BYTES);
    if (read.error_code == EFBIG) {
        set_aside(RUN_FILE, RUN_BACKUP_PREFIX,
                  fmt::format("运行存档过大（超过 {} 字节）", MAX_FILE_BYTES));
        _last_run_load = RunLoad::set_aside;
        return false;
    }
    if (!read.ok) {
        _log.errorf("SaveManager.load_run: 无法打开 %s（%s，err=%d）",
                    _files.absolute(RUN_FILE).string().c_str(),
                    error_text(read.error_code).c_str(), read.error_code);
        _last_run_load = RunLoad::unreadable;
        return false;
    }
    const auto refuse = [this](const std::string& reason) {
        set_aside(RUN_FILE, RUN_BACKUP_PREFIX, reason);
        _last_run_load = RunLoad::set_aside;
        return false;
    };
    Json doc;
    if (!parse_document(read.text, doc) || !doc.is_object()) return refuse("运行存档 JSON 解析失败");
    const int version = json_int(doc, "version", 0);
    const Json* version_member = json_member(doc, "version");
    if (version > SAVE_VERSION && version_member->is_number_integer()) {
        // A newer release wrote it: it is fine, only not for us. Keep it as it is.
        _log.warnf("SaveManager.load_run: 运行存档来自更新的版本（存档 v%d / 当前 v%d），保留原文件不读取",
                   version, SAVE_VERSION);
        _notices.tell_once("run_newer", "存档来自更新版本的游戏，本版本无法继续，原文件已保留");
        _last_run_load = RunLoad::newer;
        return false;
    }
    if (version <= 0 || version > SAVE_VERSION)
        return refuse(fmt::format("运行存档版本不兼容（存档 v{} / 当前 v{}）", version, SAVE_VERSION));
    const Json* state = json_member(doc, "state");
    if (state == nullptr || !state->is_object()) return refuse("运行存档缺少 state 字段");
    _state.from_dict(*state);
    _state.bound_restored_fields();
    if (_state.mode.empty()) return refuse("运行存档 mode 字段异常");
    std::string rejected;
    if (!check_restored_run(_state, _log, rejected)) return refuse("运行存档 " + rejected);
    _state.restore_day_buffs();
    for (const auto& item : doc.items())
        if (std::find(RUN_FILE_KEYS.begin(), RUN_FILE_KEYS.end(), item.key()) == RUN_FILE_KEYS.end())
            _run_other[item.key()] = item.value();
    _log.infof("SaveManager: 运行存档读取成功（mode=%s, day=%d）", _state.mode.c_str(),
               _state.current_day);
    _last_run_load = RunLoad::loaded;
    return true;
}

void SaveManager::delete_run() {
    _run_other = Json::object();  // they belonged to the run that goes with the file
    if (!has_run()) return;
    if (!_files.remove(RUN_FILE)) {
        const int code = _files.last_error();
        _log.errorf("SaveManager.delete_run: 无法删除 %s（%s，err=%d）",
                    _files.absolute(RUN_FILE).string().c_str(), error_text(code).c_str(), code);
        return;
    }
    _log.info("SaveManager: 运行存档已删除");
}

namespace {

// "2026-12-30T10:15:00" -> "20261230-101500"; anything else becomes a plain digit string.
std::string backup_stamp(const std::string& datetime) {
    std::string out;
    for (char c : datetime) {
        if (c >= '0' && c <= '9') out += c;
        else if (c == 'T') out += '-';
    }
    return out.empty() ? "0" : out;
}

// Sort key of a set-aside copy's name: its stamp, then its sequence number.
std::pair<std::string, int> backup_order(const std::string& name, std::size_t prefix_size) {
    std::string rest = name.substr(prefix_size);
    if (rest.size() > 5 && rest.compare(rest.size() - 5, 5, ".json") == 0)
        rest.resize(rest.size() - 5);
    // The stamp itself holds one '-': a second one starts the sequence number.
    const auto first = rest.find('-');
    const auto dash = first == std::string::npos ? first : rest.find('-', first + 1);
    if (dash == std::string::npos) return {rest, 0};
    return {rest.substr(0, dash), std::atoi(rest.c_str() + dash + 1)};
}

}  // namespace

bool SaveManager::set_aside(const char* source, const char* prefix, const std::string& reason,
                            bool copy) {
    const std::string stamp = backup_stamp(_clock.local_datetime_text());
    std::string name = std::string(prefix) + stamp + ".json";
    for (int n = 2; _files.info(name).exists; ++n)
        name = std::string(prefix) + stamp + "-" + std::to_string(n) + ".json";
    const std::string backup_path = _files.absolute(name).string();
    _log.warnf("SaveManager: %s，坏档将备份到 %s", reason.c_str(), backup_path.c_str());

    bool ok = false;
    if (copy) {
        const ReadResult read = _files.read_bounded(source, MAX_FILE_BYTES);
        ok = read.ok && _files.write_text(name, read.text);
    } else {
        ok = _files.rename(source, name);
    }
    if (!ok) {
        const int code = _files.last_error();
        _log.errorf("SaveManager: 坏档备份失败，%s 留在原处（%s，err=%d）",
                    _files.absolute(source).string().c_str(), error_text(code).c_str(), code);
        return false;
    }
    _last_backup = backup_path;
    _notices.tell_once("backup:" + name,
                       std::string(std::string_view(source) == META_FILE ? "图鉴进度" : "存档") +
                           "文件有问题，已备份为 " + name);
    prune_backups(prefix);
    return true;
}

void SaveManager::prune_backups(const char* prefix) {
    const std::size_t prefix_size = std::string_view(prefix).size();
    std::vector<std::string> names = _files.list(prefix);
    if (names.size() <= static_cast<std::size_t>(KEPT_BACKUPS)) return;
    std::sort(names.begin(), names.end(), [prefix_size](const auto& a, const auto& b) {
        return backup_order(a, prefix_size) < backup_order(b, prefix_size);
    });
    for (std::size_t i = 0; i + KEPT_BACKUPS < names.size(); ++i) {
        if (_files.remove(names[i]))
            _log.infof("SaveManager: 已删除较早的坏档备份 %s", names[i].c_str());
    }
}

void SaveManager::write_failed(const char* operation, const char* file) {
    const int code = _files.last_error();
    const std::string step = _files.last_error_step();
    _log.errorf("SaveManager.%s: 无法写入 %s（%s%s%s，err=%d）", operation,
                _files.absolute(file).string().c_str(), step.c_str(), step.empty() ? "" : "：",
                error_text(code).c_str(), code);
    _notices.write_failed(code);
}

bool SaveManager::claim_data_dir() {
    _instance_lock = _files.lock(INSTANCE_LOCK_FILE, false);
    if (_instance_lock != nullptr) return true;
    const int code = _files.last_error();
    if (code != EWOULDBLOCK) {
        _log.warnf("SaveManager: 无法锁定 %s（%s，err=%d）",
                   _files.absolute(INSTANCE_LOCK_FILE).string().c_str(), error_text(code).c_str(),
                   code);
        // A directory that cannot take a lock file cannot take a save either: say so now,
        // not at the first save a day later. Locks merely unsupported there stay quiet.
        if (code == ENOSPC || code == EDQUOT || code == EROFS || code == EACCES ||
            code == EPERM || code == ENOENT || code == ENOTDIR)
            _notices.write_failed(code);
        return true;
    }
    _log.warn("SaveManager: 另一个游戏窗口正在使用同一个存档目录");
    _notices.tell_once("second_window",
                       "另一个游戏窗口正在使用同一存档：图鉴进度会合并保存，对局存档以最后保存的为准");
    return false;
}

}  // namespace deskfish
