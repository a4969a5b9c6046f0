/*
 * Turns the JSON files into tables keyed by id and answers lookups from them. A load clears the
 * tables, then takes each file through one path: existence, read, nesting check, parse, with an
 * error logged and nothing returned at the first failure. Tables are filled record by record from
 * the parsed list, and the action records are then read once more into ActionInfo rows. That
 * second step must follow the loading of the actions table, because the rows mirror its records
 * and order.
 */
#include "rules/DataLoader.h"

#include <algorithm>

#include <fmt/format.h>

#include "rules/Files.h"
#include "rules/Log.h"

namespace deskfish {

namespace {

// 1-based line of a byte offset (nlohmann counts the offending byte from 1).
int line_of(const std::string& text, std::size_t byte) {
    const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    int line = 1;
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// The parser's message without its "[json.exception.parse_error.101] " prefix.
std::string parser_message(const char* what) {
    std::string msg = what;
    if (!msg.empty() && msg.front() == '[') {
        const auto close = msg.find("] ");
        if (close != std::string::npos) msg.erase(0, close + 2);
    }
    return msg;
}

// Finds the first bracket that opens level `limit + 1`, outside strings; returns its line,
// or 0 when the text never nests that deep.
int line_of_excess_depth(const std::string& text, int limit) {
    int depth = 0;
    int line = 1;
    // Brackets inside strings are text, not nesting, and an escaped quote must not end the string,
    // or what follows would be counted wrongly.
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        if (c == '\n') ++line;
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64 the 65th open bracket returns. Lines start at 1, so the 0 below
            // cannot be mistaken for a hit.
            if (++depth > limit) return line;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket must not push the depth below 0, or later nesting would be
            // undercounted.
            if (depth > 0) --depth;
        }
    }
    return 0;
}

// The short modes whose offered_in is kept in ActionInfo::offered_in_known, in its order.
constexpr std::array<std::string_view, 3> KNOWN_SHORT_MODES = {"easy", "normal", "hard"};

ActionInfo parse_action(const std::string& id, const Json& record) {
    ActionInfo info;
    info.id = id;
    info.name = action_name(&record, id);
    info.description = action_description(&record);
    info.effects = action_effects(&record);
    for (const auto& [key, value] : info.effects) {
        (void)value;
        // Pushed in the same loop order, so that entry i here belongs to entry i of effects.
        info.effect_stats.push_back(stat_id(key));
    }
    const Json* difficulty = json_member(record, "difficulty");
    info.has_difficulty = difficulty && difficulty->is_array();
    if (info.has_difficulty)
        for (const Json& key : *difficulty)
            if (key.is_string()) info.difficulty.push_back(key.get<std::string>());
    // Needs has_difficulty and difficulty filled in above, since offered_in_list reads them.
    for (std::size_t i = 0; i < KNOWN_SHORT_MODES.size(); ++i)
        info.offered_in_known[i] = info.offered_in_list(KNOWN_SHORT_MODES[i]);
    return info;
}

}  // namespace

bool ActionInfo::offered_in(std::string_view short_mode) const {
    // Other keys fall through to the text comparison, so the answer follows the same rule either
    // way.
    for (std::size_t i = 0; i < KNOWN_SHORT_MODES.size(); ++i)
        if (short_mode == KNOWN_SHORT_MODES[i]) return offered_in_known[i];
    return offered_in_list(short_mode);
}

bool ActionInfo::offered_in_list(std::string_view short_mode) const {
    // No list means easy and normal, while an empty list matches nothing. action_offered_in
    // applies the same rule to the raw record, so change both together.
    if (!has_difficulty) return short_mode == "easy" || short_mode == "normal";
    return std::any_of(difficulty.begin(), difficulty.end(),
                       [short_mode](const std::string& key) { return key == short_mode; });
}

DataLoader::DataLoader(const Files& resources, Log& log) : _resources(&resources), _log(&log) {
    load_all_data();
}

void DataLoader::load_all_data() {
    ++_load_count;
    // Cleared up front because a failed load_table returns without touching its target: a broken
    // file then leaves an empty table rather than the previous load's records.
    _actions.clear();
    _action_infos.clear();
    _events.clear();
    _states.clear();
    _endings.clear();
    _option_rules = Json::object();

    load_table(ACTIONS_PATH, "actions", _actions);
    _action_infos.reserve(_actions.size());
    // Built from the map, not the raw list, so a repeated id yields a single row.
    for (const auto& [id, record] : _actions) _action_infos.push_back(parse_action(id, record));
    load_table(EVENTS_PATH, "events", _events);
    load_table(STATES_PATH, "states", _states);
    load_table(ENDINGS_PATH, "endings", _endings);

    if (std::optional<Json> rules = load_json_file(OPTION_GENERATION_PATH)) {
        // A top level of another type leaves the empty object set above, so readers can rely on an
        // object.
        if (rules->is_object())
            _option_rules = std::move(*rules);
        else
            _log->errorf("DataLoader: '%s' 的顶层不是对象，已忽略", OPTION_GENERATION_PATH);
    }

    _log->infof("DataLoader: 加载完成 — actions=%d, events=%d, states=%d, endings=%d",
                static_cast<int>(_actions.size()), static_cast<int>(_events.size()),
                static_cast<int>(_states.size()), static_cast<int>(_endings.size()));
}

std::optional<Json> DataLoader::load_json_file(const std::string& path) const {
    if (!_resources->exists(path)) {
        _log->errorf("DataLoader: 文件不存在 — %s", path.c_str());
        return std::nullopt;
    }
    const ReadResult read = _resources->read_text(path);
    if (!read.ok) {
        _log->errorf("DataLoader: 无法打开文件 — %s（错误码：%d）", path.c_str(), read.error_code);
        return std::nullopt;
    }
    // Has to run before the parse, since it is the parser's nesting that must be bounded; a
    // non-zero line means refusal.
    if (const int deep_line = line_of_excess_depth(read.text, MAX_JSON_DEPTH)) {
        _log->errorf("DataLoader: JSON 解析失败 — %s（行%d：%s）", path.c_str(), deep_line,
                     fmt::format("嵌套超过 {} 层", MAX_JSON_DEPTH).c_str());
        return std::nullopt;
    }
    try {
        return Json::parse(read.text);
    } catch (const Json::parse_error& e) {
        _log->errorf("DataLoader: JSON 解析失败 — %s（行%d：%s）", path.c_str(),
                     line_of(read.text, e.byte), parser_message(e.what()).c_str());
    } catch (const std::exception& e) {
        // Anything else the parser might raise (bad UTF-8 is a parse_error; this is a guard).
        _log->errorf("DataLoader: JSON 解析失败 — %s（行%d：%s）", path.c_str(), 1,
                     parser_message(e.what()).c_str());
    }
    return std::nullopt;
}

void DataLoader::load_table(const std::string& path, const char* list_name, RecordMap& target) {
    std::optional<Json> parsed = load_json_file(path);
    if (!parsed) return;
    const Json* list = json_member(*parsed, list_name);
    if (!list) {
        _log->errorf("DataLoader: '%s' 中缺少顶层字段 '%s'", path.c_str(), list_name);
        return;
    }
    if (!list->is_array()) {
        _log->errorf("DataLoader: '%s' 中的顶层字段 '%s' 不是列表", path.c_str(), list_name);
        return;
    }
    for (const Json& item : *list) {
        const Json* id = json_member(item, "id");
        // An id that is not text, such as a number, is skipped like a missing one, and the rest of
        // the list still loads.
        if (!id || !id->is_string()) {
            _log->warnf("DataLoader: '%s' 中有条目缺少 'id' 字段，已跳过", path.c_str());
            continue;
        }
        // Copies the record, because the parsed document is destroyed on return.
        target[id->get<std::string>()] = item;
    }
}

const Json* DataLoader::lookup(const RecordMap& table, std::string_view id,
                               const char* kind) const {
    auto it = table.find(id);
    if (it != table.end()) return &it->second;
    // A string_view need not end in a null byte, so its length is passed along.
    _log->warnf("DataLoader: 找不到 %s id='%.*s'", kind, static_cast<int>(id.size()), id.data());
    return nullptr;
}

const Json* DataLoader::get_action_config(std::string_view id) const {
    return lookup(_actions, id, "action");
}

const ActionInfo* DataLoader::get_action_info(std::string_view id) const {
    if (const ActionInfo* info = find_action_info(id)) return info;
    lookup(_actions, id, "action");  // the not-found warning, as get_action_config gives it
    return nullptr;
}

const ActionInfo* DataLoader::find_action_info(std::string_view id) const {
    // A linear scan; ids are unique here because the rows come from a map.
    for (const ActionInfo& info : _action_infos)
        if (info.id == id) return &info;
    return nullptr;
}

const Json* DataLoader::get_event_config(std::string_view id) const {
    return lookup(_events, id, "event");
}

const Json* DataLoader::get_state_config(std::string_view id) const {
    return lookup(_states, id, "state");
}

const Json* DataLoader::get_ending_config(std::string_view id) const {
    return lookup(_endings, id, "ending");
}

std::string action_name(const Json* record, const std::string& action_id) {
    return record ? json_string(*record, "name", action_id) : action_id;
}

std::string action_description(const Json* record) {
    return record ? json_string(*record, "description", "") : std::string();
}

Effects action_effects(const Json* record) {
    Effects out;
    if (!record) return out;
    const Json* effects = json_member(*record, "effects");
    if (!effects || !effects->is_object()) return out;
    // json_to_int drops the fraction, so 2.7 counts as 2 and -2.7 as -2.
    for (const auto& [key, value] : effects->items()) out[key] = json_to_int(value, 0);
    return out;
}

bool action_offered_in(const Json* record, std::string_view short_mode) {
    const Json* difficulty = record ? json_member(*record, "difficulty") : nullptr;
    if (!difficulty || !difficulty->is_array())
        return short_mode == "easy" || short_mode == "normal";
    // Entries that are not text are skipped before get_ref, which would throw on them.
    for (const Json& key : *difficulty)
        if (key.is_string() && key.get_ref<const std::string&>() == short_mode) return true;
    return false;
}

}  // namespace deskfish
