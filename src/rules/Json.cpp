#include "rules/Json.h"

#include <cmath>
#include <limits>

namespace deskfish {

int as_whole(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    if (value <= lo) return std::numeric_limits<int>::min();
    if (value >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(value);  // truncates toward zero
}

int json_to_int(const Json& value, int fallback) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            return u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? std::numeric_limits<int>::max()
                       : static_cast<int>(u);
        }
        const auto i = value.get<std::int64_t>();
        if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(i);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        return std::isnan(d) ? fallback : as_whole(d);
    }
    return fallback;
}

double json_to_double(const Json& value, double fallback) {
    if (!value.is_number()) return fallback;
    const double d = value.get<double>();
    return std::isfinite(d) ? d : fallback;
}

bool json_to_bool(const Json& value, bool fallback) {
    return value.is_boolean() ? value.get<bool>() : fallback;
}

std::string json_to_string(const Json& value, const std::string& fallback) {
    return value.is_string() ? value.get<std::string>() : fallback;
}

const Json* json_member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

int json_int(const Json& object, std::string_view key, int fallback) {
    const Json* v = json_member(object, key);
    return v ? json_to_int(*v, fallback) : fallback;
}

double json_double(const Json& object, std::string_view key, double fallback) {
    const Json* v = json_member(object, key);
    return v ? json_to_double(*v, fallback) : fallback;
}

bool json_bool(const Json& object, std::string_view key, bool fallback) {
    const Json* v = json_member(object, key);
    return v ? json_to_bool(*v, fallback) : fallback;
}

std::string json_string(const Json& object, std::string_view key, const std::string& fallback) {
    const Json* v = json_member(object, key);
    return v ? json_to_string(*v, fallback) : fallback;
}

std::string dump_sorted(const Json& value) {
    // nlohmann::json keeps objects in a std::map, so converting sorts every level.
    const nlohmann::json sorted = nlohmann::json::parse(value.dump());
    return sorted.dump(1, '\t');
}

Json effects_to_json(const Effects& effects) {
    Json out = Json::object();
    for (const auto& [key, delta] : effects) out[key] = delta;
    return out;
}

Effects effects_from_json(const Json& value) {
    Effects out;
    if (!value.is_object()) return out;
    for (const auto& [key, v] : value.items()) out[key] = json_to_int(v, 0);
    return out;
}

Json numbers_to_json(const NumberMap& numbers) {
    Json out = Json::object();
    for (const auto& [key, v] : numbers) {
        // Whole values stay JSON integers; fractions (qte_time_bonus) stay decimals.
        if (std::floor(v) == v && std::fabs(v) < 1e9)
            out[key] = static_cast<std::int64_t>(v);
        else
            out[key] = v;
    }
    return out;
}

NumberMap numbers_from_json(const Json& value) {
    NumberMap out;
    if (!value.is_object()) return out;
    for (const auto& [key, v] : value.items()) out[key] = json_to_double(v, 0.0);
    return out;
}

}  // namespace deskfish
