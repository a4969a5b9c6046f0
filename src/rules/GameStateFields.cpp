// The map form of GameState, both ways, and the bounds of a restore: all three walk the field
// list declared in GameState.h.
#include "rules/GameState.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/Log.h"

namespace deskfish {

namespace {

// Restored numbers stay far beyond anything a run reaches, and far enough from the int limits
// that the rules' sums and counters can never overflow.
constexpr int MAX_RESTORED_MONEY = 1'000'000'000;
constexpr int MAX_RESTORED_WHOLE = 1'000'000;

using Bound = GameState::Bound;
using Whole = GameState::Whole;
using Shape = GameState::Shape;

Json buff_to_json(const TimedBuff& buff) {
    return Json{{"name", buff.name},
                {"days", buff.days},
                {"mods", numbers_to_json(buff.mods)},
                {"start_effects", effects_to_json(buff.start_effects)}};
}

Json point_to_json(const StatPoint& p) {
    return Json{{"day", p.day},         {"hour", p.hour},
                {"money", p.money},     {"happiness", p.happiness},
                {"health", p.health},   {"suspicion", p.suspicion},
                {"stress", p.stress}};
}

// The map form of one field, by its type.
struct ToJson {
    Json operator()(const std::string& v) const { return v; }
    Json operator()(int v) const { return v; }
    Json operator()(bool v) const { return v; }
    Json operator()(const Json& v) const { return v; }
    Json operator()(const RunFlags& flags) const { return flags.to_json(); }
    Json operator()(const std::vector<std::string>& items) const {
        Json out = Json::array();
        for (const auto& id : items) out.push_back(id);
        return out;
    }
    Json operator()(const OrderedMap<int>& counts) const { return effects_to_json(counts); }
    Json operator()(const NumberMap& numbers) const { return numbers_to_json(numbers); }
    Json operator()(const OrderedMap<TimedBuff>& buffs) const {
        Json out = Json::object();
        for (const auto& [id, buff] : buffs) out[id] = buff_to_json(buff);
        return out;
    }
    Json operator()(const OrderedMap<bool>& states) const {
        Json out = Json::object();
        for (const auto& [id, on] : states) out[id] = on;
        return out;
    }
    Json operator()(const std::vector<StatPoint>& points) const {
        Json out = Json::array();
        out.get_ref<Json::array_t&>().reserve(points.size());
        for (const StatPoint& p : points) out.push_back(point_to_json(p));
        return out;
    }
};

const Json& object_or_empty(const Json* value) {
    static const Json empty = Json::object();
    return value && value->is_object() ? *value : empty;
}

// One field read back from its map form; a missing or mistyped value gives the default.
struct FromJson {
    const Json& data;

    void operator()(const char* key, std::string& out) const { out = json_string(data, key, ""); }
    void operator()(const char* key, bool& out) const { out = json_bool(data, key, false); }
    void operator()(const char* key, int& out, Whole rule) const {
        out = json_int(data, key, rule.fallback);
    }
    void operator()(const char* key, RunFlags& out) const {
        out = RunFlags::from_json(object_or_empty(json_member(data, key)));
    }
    void operator()(const char* key, Json& out, Shape shape) const {
        const Json* v = json_member(data, key);
        if (shape == Shape::object)
            out = object_or_empty(v);
        else
            out = v && v->is_array() ? *v : Json::array();
    }
    // Entries that are not text can never match an id, so they are left out.
    void operator()(const char* key, std::vector<std::string>& out) const {
        out.clear();
        const Json* v = json_member(data, key);
        if (!v || !v->is_array()) return;
        for (const auto& item : *v)
            if (item.is_string()) out.push_back(item.get<std::string>());
    }
    void operator()(const char* key, OrderedMap<int>& out, Bound) const {
        out = effects_from_json(object_or_empty(json_member(data, key)));
    }
    void operator()(const char* key, NumberMap& out, Bound) const {
        out = numbers_from_json(object_or_empty(json_member(data, key)));
    }
    void operator()(const char* key, OrderedMap<TimedBuff>& out, Bound) const {
        out.clear();
        for (const auto& [id, b] : object_or_empty(json_member(data, key)).items()) {
            if (!b.is_object()) continue;
            TimedBuff buff;
            buff.name = json_string(b, "name", id);
            buff.days = json_int(b, "days", 0);
            buff.mods = numbers_from_json(object_or_empty(json_member(b, "mods")));
            buff.start_effects = effects_from_json(object_or_empty(json_member(b, "start_effects")));
            out[id] = std::move(buff);
        }
    }
    // Only the conditions that are on are kept.
    void operator()(const char* key, OrderedMap<bool>& out) const {
        out.clear();
        for (const auto& [id, on] : object_or_empty(json_member(data, key)).items())
            if (json_to_bool(on, true)) out[id] = true;
    }
    // Optional: older saves load with no points. Stats are clamped as the chart draws them.
    void operator()(const char* key, std::vector<StatPoint>& out) const {
        out.clear();
        const Json* points = json_member(data, key);
        if (!points || !points->is_array()) return;
        for (const Json& p : *points) {
            if (!p.is_object()) continue;
            out.push_back({json_int(p, "day", 1), json_int(p, "hour", 9), json_int(p, "money", 0),
                           GameState::clamp_stat(json_int(p, "happiness", 0)),
                           GameState::clamp_stat(json_int(p, "health", 0)),
                           GameState::clamp_stat(json_int(p, "suspicion", 0)),
                           GameState::clamp_stat(json_int(p, "stress", 0))});
        }
        const auto excess = static_cast<long>(out.size()) - GameState::STAT_HISTORY_LIMIT;
        if (excess > 0) out.erase(out.begin(), out.begin() + excess);
    }
};

int bounded(int value, int limit) { return std::clamp(value, -limit, limit); }

template <typename Map>
void bound_values(Map& map, int limit) {
    for (auto& entry : map)
        entry.second = std::clamp<decltype(entry.second)>(entry.second, -limit, limit);
}

void bound_numbers(Json& value, int depth = 0) {
    // SaveManager refuses files nested deeper than this, so only a state built in code gets here.
    constexpr int MAX_DEPTH = 64;
    if (value.is_number_integer()) {
        value = bounded(json_to_int(value, 0), MAX_RESTORED_MONEY);
    } else if (value.is_number_float()) {
        value = std::clamp(value.get<double>(), -1e9, 1e9);
    } else if ((value.is_object() || value.is_array()) && depth < MAX_DEPTH) {
        for (Json& child : value) bound_numbers(child, depth + 1);
    }
}

// The restore bounds of one field; fields without any are left alone.
struct Bounder {
    template <typename T>
    void operator()(const char*, T&) const {}
    void operator()(const char*, int& v, Whole rule) const {
        switch (rule.bound) {
            case Bound::stat: v = GameState::clamp_stat(v); break;
            case Bound::whole: v = bounded(v, MAX_RESTORED_WHOLE); break;
            case Bound::money: v = bounded(v, MAX_RESTORED_MONEY); break;
            case Bound::none: break;
        }
    }
    void operator()(const char*, Json& v, Shape) const { bound_numbers(v); }
    void operator()(const char*, RunFlags& flags) const { flags.bound_numbers(MAX_RESTORED_MONEY); }
    template <typename Map>
    void operator()(const char*, Map& map, Bound) const {
        bound_values(map, MAX_RESTORED_WHOLE);
    }
    void operator()(const char*, OrderedMap<TimedBuff>& buffs, Bound) const {
        for (auto& [id, buff] : buffs) {
            buff.days = bounded(buff.days, MAX_RESTORED_WHOLE);
            bound_values(buff.mods, MAX_RESTORED_WHOLE);
            bound_values(buff.start_effects, MAX_RESTORED_WHOLE);
        }
    }
};

}  // namespace

Json GameState::to_dict() const {
    Json d = Json::object();
    // Every key is distinct, so members are appended without the by-key search of operator[].
    Json::object_t& members = d.get_ref<Json::object_t&>();
    for_each_field(*this, [&members](const char* key, const auto& value, auto...) {
        members.emplace_back(key, ToJson{}(value));
    });
    // A key of our own always wins over an unknown member of the same name.
    if (other_fields.is_object())
        for (const auto& item : other_fields.items())
            if (!d.contains(item.key())) members.emplace_back(item.key(), item.value());
    return d;
}

void GameState::from_dict(const Json& data) {
    for_each_field(*this, FromJson{data});
    other_fields = Json::object();
    if (data.is_object()) {
        std::vector<std::string_view> known;
        for_each_field(*this, [&known](const char* key, auto&&...) { known.push_back(key); });
        for (const auto& item : data.items())
            if (std::find(known.begin(), known.end(), item.key()) == known.end())
                other_fields[item.key()] = item.value();
    }
    _log->infof("GameState: 状态已从存档恢复，模式=%s，第%d天", mode.c_str(), current_day);
}

void GameState::bound_restored_fields() { for_each_field(*this, Bounder{}); }

}  // namespace deskfish
