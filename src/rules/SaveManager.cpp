#include "rules/SaveManager.h"

#include <algorithm>
#include <array>

#include "rules/Clock.h"
#include "rules/Files.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/ProgressCatalog.h"

namespace deskfish {

namespace {

// Used only when no catalogue has been handed in.
constexpr std::array<std::string_view, 3> GAME_OVER_ENDINGS = {"fired", "collapsed",
                                                               "speedrun_fired"};

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void append_unique(std::vector<std::string>& list, const std::string& id) {
    if (!contains(list, id)) list.push_back(id);
}

// A list member of the meta file; a missing or mistyped list reads as empty, and entries
// that are not text can never match an id, so they are left out.
std::vector<std::string> string_list(const Json& object, std::string_view key) {
    std::vector<std::string> out;
    const Json* list = json_member(object, key);
    if (list == nullptr || !list->is_array()) return out;
    for (const Json& entry : *list)
        if (entry.is_string()) out.push_back(entry.get<std::string>());
    return out;
}

// Tab-indented text with sorted keys. Bytes that are not UTF-8 are replaced rather than
// thrown over: a mangled flag text is better than a lost save.
bool to_file_text(const Json& value, std::string& out) {
    try {
        out = dump_sorted(value, nlohmann::json::error_handler_t::replace);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The run save: the state's map form with what the menu shows before loading it.
bool run_file_text(const GameState& state, const std::string& saved_at, std::string& out) {
    Json doc = Json::object();
    doc["version"] = SaveManager::SAVE_VERSION;
    doc["saved_at"] = saved_at;
    doc["mode"] = state.mode;
    doc["day"] = state.current_day;
    doc["state"] = state.to_dict();
    return to_file_text(doc, out);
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

bool SaveManager::parse_document(std::string_view text, Json& out, std::string* error) {
    if (text.size() > MAX_FILE_BYTES) {
        if (error) *error = strfmt("larger than %zu bytes", MAX_FILE_BYTES);
        return false;
    }
    // The parser itself does not recurse, but copying, printing and freeing a value do:
    // refuse absurd nesting before anything else touches it. Once a bound is hit every
    // later value is discarded, so the rest of the text costs next to nothing.
    std::array<int, MAX_JSON_DEPTH + 2> members{};  // per open object, by depth of its keys
    const char* refused = nullptr;
    const Json::parser_callback_t limit = [&](int depth, Json::parse_event_t event, Json&) {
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
    const bool ok = run_file_text(_state, _clock.local_datetime_text(), text) &&
                    _files.write_text(RUN_FILE, text);
    if (!ok) {
        _log.errorf("SaveManager.save_run: 无法打开 %s（err=%d）",
                    _files.absolute(RUN_FILE).string().c_str(), _files.last_error());
        return false;
    }
    _log.infof("SaveManager: 运行存档已写入（mode=%s, day=%d）", _state.mode.c_str(),
               _state.current_day);
    return true;
}

bool SaveManager::load_run() {
    if (!_files.exists(RUN_FILE)) return false;
    const ReadResult read = _files.read_text(RUN_FILE);
    if (!read.ok) {
        _log.errorf("SaveManager.load_run: 无法打开 %s",
                    _files.absolute(RUN_FILE).string().c_str());
        return false;
    }
    Json doc;
    if (!parse_document(read.text, doc) || !doc.is_object()) {
        back_up_broken(RUN_FILE, RUN_BACKUP_FILE, "运行存档 JSON 解析失败");
        return false;
    }
    const int version = json_int(doc, "version", 0);
    if (version <= 0 || version > SAVE_VERSION) {
        back_up_broken(RUN_FILE, RUN_BACKUP_FILE,
                       strfmt("运行存档版本不兼容（存档 v%d / 当前 v%d）", version, SAVE_VERSION));
        return false;
    }
    const Json* state = json_member(doc, "state");
    if (state == nullptr || !state->is_object()) {
        back_up_broken(RUN_FILE, RUN_BACKUP_FILE, "运行存档缺少 state 字段");
        return false;
    }
    _state.from_dict(*state);
    _state.bound_restored_fields();
    if (_state.mode.empty()) {
        back_up_broken(RUN_FILE, RUN_BACKUP_FILE, "运行存档 mode 字段异常");
        return false;
    }
    _log.infof("SaveManager: 运行存档读取成功（mode=%s, day=%d）", _state.mode.c_str(),
               _state.current_day);
    return true;
}

void SaveManager::delete_run() {
    if (!has_run()) return;
    if (!_files.remove(RUN_FILE)) {
        _log.errorf("SaveManager.delete_run: 无法删除 %s（err=%d）",
                    _files.absolute(RUN_FILE).string().c_str(), _files.last_error());
        return;
    }
    _log.info("SaveManager: 运行存档已删除");
}

void SaveManager::back_up_broken(const char* source, const char* backup,
                                 const std::string& reason) {
    _log.warnf("SaveManager: %s，坏档将备份到 %s", reason.c_str(),
               _files.absolute(backup).string().c_str());
    if (_files.exists(backup)) _files.remove(backup);
    if (_files.exists(source) && !_files.rename(source, backup))
        _log.errorf("SaveManager: 坏档备份失败，%s 留在原处（err=%d）",
                    _files.absolute(source).string().c_str(), _files.last_error());
}

void SaveManager::load_meta() {
    _meta = MetaRecord{};
    if (!_files.exists(META_FILE)) return;
    const ReadResult read = _files.read_text(META_FILE);
    if (!read.ok) {
        // The next unlock would write over progress we merely failed to read: set it aside.
        back_up_broken(META_FILE, META_BACKUP_FILE,
                       strfmt("元数据文件无法读取（err=%d）", read.error_code));
        return;
    }
    Json doc;
    if (!parse_document(read.text, doc) || !doc.is_object()) {
        _log.warn("SaveManager.load_meta: meta.json 解析失败，重置为默认值");
        back_up_broken(META_FILE, META_BACKUP_FILE, "元数据 JSON 解析失败");
        return;
    }
    _meta.version = json_int(doc, "version", 1);
    _meta.achievements = string_list(doc, "achievements");
    _meta.cleared_modes = string_list(doc, "cleared_modes");
    _meta.endings_seen = string_list(doc, "endings_seen");
}

bool SaveManager::save_meta() {
    _meta.version = SAVE_VERSION;
    _meta.saved_at = _clock.local_datetime_text();
    Json doc = Json::object();
    doc["achievements"] = _meta.achievements;
    doc["cleared_modes"] = _meta.cleared_modes;
    doc["endings_seen"] = _meta.endings_seen;
    doc["saved_at"] = _meta.saved_at;
    doc["version"] = _meta.version;

    std::string text;
    if (!to_file_text(doc, text) || !_files.write_text(META_FILE, text)) {
        _log.errorf("SaveManager.save_meta: 无法打开 %s",
                    _files.absolute(META_FILE).string().c_str());
        return false;
    }
    return true;
}

bool SaveManager::meta_unlock_achievement(const std::string& achievement_id) {
    if (achievement_id.empty() || contains(_meta.achievements, achievement_id)) return false;
    _meta.achievements.push_back(achievement_id);
    save_meta();
    return true;
}

bool SaveManager::meta_has_achievement(const std::string& achievement_id) const {
    if (_catalog == nullptr) {
        if (!_warned_no_catalog) {
            _log.warn("SaveManager: 未设置成就目录，所有成就按未解锁处理");
            _warned_no_catalog = true;
        }
        return false;
    }
    return _catalog->is_achievement_id(achievement_id) &&
           contains(_meta.achievements, achievement_id);
}

bool SaveManager::is_game_over(const std::string& ending_id) const {
    if (_catalog != nullptr) return _catalog->is_game_over_ending(ending_id);
    return std::find(GAME_OVER_ENDINGS.begin(), GAME_OVER_ENDINGS.end(), ending_id) !=
           GAME_OVER_ENDINGS.end();
}

void SaveManager::meta_record_ending(const std::string& mode, const std::string& ending_id) {
    if (mode.empty() || ending_id.empty()) return;
    if (!is_game_over(ending_id)) append_unique(_meta.cleared_modes, mode);
    append_unique(_meta.endings_seen, mode + ":" + ending_id);
    append_unique(_meta.endings_seen, ending_id);
    save_meta();
}

bool SaveManager::meta_has_ending(const std::string& ending_id) const {
    return !ending_id.empty() && contains(_meta.endings_seen, ending_id);
}

std::vector<std::string> SaveManager::meta_get_endings_seen() const {
    return _meta.endings_seen;
}

bool SaveManager::meta_has_cleared_mode(const std::string& mode) const {
    return !mode.empty() && contains(_meta.cleared_modes, mode);
}

}  // namespace deskfish
