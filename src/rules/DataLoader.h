#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Json.h"
#include "rules/OrderedMap.h"
#include "rules/StatLabels.h"

namespace deskfish {

class Files;
class Log;

// Id to whole record, in file order (a repeated id keeps its first place, takes the later record).
using RecordMap = OrderedMap<Json>;

// An action record read once at load into what every turn needs, so a turn reads no JSON.
// Each member is what the reader below of the same name gives for the record.
struct ActionInfo {
    std::string id;
    std::string name;         // action_name
    std::string description;  // action_description
    Effects effects;          // action_effects
    std::vector<StatId> effect_stats;  // the stat of each entry of `effects`, in its order
    bool has_difficulty = false;       // whether `difficulty` is a list
    std::vector<std::string> difficulty;  // its text entries
    // offered_in for easy, normal and hard, worked out at load: the option pool asks it for
    // every unlocked action on every turn.
    std::array<bool, 3> offered_in_known{};

    // action_offered_in
    bool offered_in(std::string_view short_mode) const;
    // The same worked out from `difficulty` itself.
    bool offered_in_list(std::string_view short_mode) const;
};

// Reads the game's JSON tables from the resource directory once, at construction, and answers
// lookups by id. A broken file empties only its own table; nothing here throws.
class DataLoader {
public:
    static constexpr const char* ACTIONS_PATH = "data/actions/action_config.json";
    static constexpr const char* EVENTS_PATH = "data/events/event_config.json";
    static constexpr const char* STATES_PATH = "data/states/state_config.json";
    static constexpr const char* ENDINGS_PATH = "data/endings/ending_config.json";
    static constexpr const char* OPTION_GENERATION_PATH = "data/option_generation.json";
    // Deeper documents are refused as a parse error, so no file can exhaust the stack.
    static constexpr int MAX_JSON_DEPTH = 64;

    DataLoader(const Files& resources, Log& log);

    // Loads the five files; the constructor calls it. Calling it again reloads from scratch.
    void load_all_data();
    // The parsed file, or nothing (with an error line) when it is missing, unreadable or bad.
    std::optional<Json> load_json_file(const std::string& path) const;

    // The record, or nullptr with a not-found warning. Pointers stay valid until a reload.
    const Json* get_action_config(std::string_view id) const;
    const Json* get_event_config(std::string_view id) const;
    const Json* get_state_config(std::string_view id) const;
    const Json* get_ending_config(std::string_view id) const;
    // The parsed action record, or nullptr with the same warning as get_action_config.
    // Pointers stay valid until a reload.
    const ActionInfo* get_action_info(std::string_view id) const;
    // The same without the warning, for a caller that reports a missing record itself.
    const ActionInfo* find_action_info(std::string_view id) const;
    // Goes up with every load: a parsed record kept from an earlier count is gone.
    int load_count() const { return _load_count; }
    // The whole option-generation object; an empty object when the file did not load.
    const Json& get_option_generation_rules() const { return _option_rules; }
    const RecordMap& get_all_actions() const { return _actions; }
    const RecordMap& get_all_endings() const { return _endings; }
    const RecordMap& get_all_events() const { return _events; }
    const RecordMap& get_all_states() const { return _states; }

private:
    void load_table(const std::string& path, const char* list_name, RecordMap& target);
    const Json* lookup(const RecordMap& table, std::string_view id, const char* kind) const;

    const Files* _resources;
    Log* _log;
    RecordMap _actions;
    std::vector<ActionInfo> _action_infos;  // one per record of _actions, in its order
    int _load_count = 0;
    RecordMap _events;
    RecordMap _states;
    RecordMap _endings;
    Json _option_rules = Json::object();
};

// Readers of the action record's members, with the defaults every caller shares.
std::string action_name(const Json* record, const std::string& action_id);
std::string action_description(const Json* record);
// The record's `effects` as whole-number deltas in file order; empty when missing.
Effects action_effects(const Json* record);
// Whether the record's `difficulty` (default easy and normal) lists the short mode key.
bool action_offered_in(const Json* record, std::string_view short_mode);

}  // namespace deskfish
