/*
 * Reads plain values out of Json with a fallback, converts the ordered maps both ways, and writes
 * Json as text with sorted keys. The by-key readers find the member through json_member and pass
 * it to the matching json_to_ function, so a non-object, a missing key and a wrong type all end in
 * the same fallback. dump_sorted runs the recursive write_sorted over one output string and one
 * scratch list shared by all levels.
 */
#include "rules/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>


namespace deskfish {

// The limits are tested before the cast, because casting a double outside the int range is
// undefined; infinities are caught there too. NaN fails both comparisons, so it needs its own
// test. For example, -2.7 gives -2 and 1e12 gives the largest int.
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
        // nlohmann keeps unsigned integers apart from signed ones. Read as signed, a value such as
        // 2^63 would turn negative and be clamped to the wrong end.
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
        // NaN is tested here because as_whole would turn it into 0 instead of the fallback.
        return std::isnan(d) ? fallback : as_whole(d);
    }
    return fallback;
}

// Unlike json_to_int, which clamps an infinity, this gives the fallback for one.
double json_to_double(const Json& value, double fallback) {
    if (!value.is_number()) return fallback;
    const double d = value.get<double>();
    return std::isfinite(d) ? d : fallback;
}

// Strict: the numbers 0 and 1 are not taken as booleans and give the fallback.
bool json_to_bool(const Json& value, bool fallback) {
    return value.is_boolean() ? value.get<bool>() : fallback;
}

std::string json_to_string(const Json& value, const std::string& fallback) {
    return value.is_string() ? value.get<std::string>() : fallback;
}

// The pointer refers into `object` and must not be used after that object is changed or destroyed.
// If a key occurs twice, the first one wins.
const Json* json_member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    // ordered_json's own find wants a std::string; walking the members saves building one.
    for (const auto& member : *object.get_ptr<const Json::object_t*>())
        if (member.first == key) return &member.second;
    return nullptr;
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

namespace {

using Serializer = nlohmann::detail::serializer<Json>;

// Text that needs no escaping and no UTF-8 check: nearly every key, and most string values.
bool plain_key(const std::string& key) {
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        // Quotes, backslashes and control characters need escapes. Bytes from 0x80 up are left to
        // nlohmann, which checks the UTF-8 and applies the chosen error handler.
        if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') return false;
    }
    return true;
}

// Same layout as nlohmann's dump(1, '\t'): one tab per level, "key": value, empty
// containers as {} and []. Scalars go through nlohmann's own serializer, so numbers and
// escapes come out exactly as it writes them.
void write_sorted(const Json& value, Serializer& scalars, std::string& out, unsigned depth,
                  std::vector<const Json::object_t::value_type*>& scratch) {
    switch (value.type()) {
        case nlohmann::detail::value_t::object: {
            const auto& object = *value.get_ptr<const Json::object_t*>();
            if (object.empty()) {
                out += "{}";
                return;
            }
            // The pointers of this level sit at the end of the shared scratch while its members
            // are written; deeper levels push theirs after them and pop them again.
            const std::size_t first = scratch.size();
            for (const auto& member : object) scratch.push_back(&member);
            // Sorts only this level's tail; the outer levels are still walking the entries before
            // it. The order is by bytes, so "10" comes before "2" and "B" before "a".
            std::sort(scratch.begin() + static_cast<std::ptrdiff_t>(first), scratch.end(),
                      [](const auto* a, const auto* b) { return a->first < b->first; });
            out += "{\n";
            // Walks by index because the recursive call may grow the scratch and move its storage,
            // which would break iterators. `member` stays valid, as it points into the document.
            for (std::size_t i = first; i < first + object.size(); ++i) {
                const auto* member = scratch[i];
                out.append(depth + 1, '\t');
                if (plain_key(member->first)) {
                    out += '"';
                    out += member->first;
                    out += '"';
                } else {
                    // The key is wrapped in a Json string so that the serializer quotes and
                    // escapes it. It appends to the same `out`, so its text falls in the right
                    // place.
                    scalars.dump(Json(member->first), false, false, 0);
                }
                out += ": ";
                write_sorted(member->second, scalars, out, depth + 1, scratch);
                if (i + 1 < first + object.size()) out += ",\n";
            }
            // Drops this level's pointers so that the caller finds its own entries at the end
            // again.
            scratch.resize(first);
            out += '\n';
            out.append(depth, '\t');
            out += '}';
            return;
        }
        // Elements keep their order; only object keys are sorted. An object with "b" as 1 and "a"
        // as an empty array gives four lines: the brace, "a": [], "b": 1 and the closing brace.
        case nlohmann::detail::value_t::array: {
            const auto& array = *value.get_ptr<const Json::array_t*>();
            if (array.empty()) {
                out += "[]";
                return;
            }
            out += "[\n";
            for (std::size_t i = 0; i < array.size(); ++i) {
                out.append(depth + 1, '\t');
                write_sorted(array[i], scalars, out, depth + 1, scratch);
                if (i + 1 < array.size()) out += ",\n";
            }
            out += '\n';
            out.append(depth, '\t');
            out += ']';
            return;
        }
        case nlohmann::detail::value_t::string: {
            // Ids and numbers-as-text make up most of a save; they need no escaping.
            const auto& text = *value.get_ptr<const std::string*>();
            if (plain_key(text)) {
                out += '"';
                out += text;
                out += '"';
            } else {
                scalars.dump(value, false, false, 0);
            }
            return;
        }
        // Numbers, booleans and null end up here.
        default:
            scalars.dump(value, false, false, 0);
            return;
    }
}

}  // namespace

std::string dump_sorted(const Json& value, nlohmann::json::error_handler_t invalid_utf8) {
    // Written directly: going through nlohmann::json's std::map copied the whole document.
    std::string out;
    out.reserve(16 * 1024);  // a mid-run save is about 3 KB; one allocation instead of many
    // The adapter holds a reference to `out`, so the string must be declared first and outlive the
    // serializer.
    Serializer scalars(nlohmann::detail::output_adapter<char, std::string>(out), '\t',
                       invalid_utf8);
    std::vector<const Json::object_t::value_type*> scratch;
    write_sorted(value, scalars, out, 0, scratch);
    return out;
}

// `out` is assigned only after the whole text has been made, so on failure it keeps its former
// content.
bool dump_sorted_for_file(const Json& value, std::string& out) {
    try {
        out = dump_sorted(value, nlohmann::json::error_handler_t::replace);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Json effects_to_json(const Effects& effects) {
    Json out = Json::object();
    for (const auto& [key, delta] : effects) out[key] = delta;
    return out;
}

Effects effects_from_json(const Json& value) {
    Effects out;
    if (!value.is_object()) return out;
    // A delta that is not a number keeps its key with the value 0.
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

// Accepts the integers and the decimals that numbers_to_json writes. Anything that is not a finite
// number keeps its key with 0.0.
NumberMap numbers_from_json(const Json& value) {
    NumberMap out;
    if (!value.is_object()) return out;
    for (const auto& [key, v] : value.items()) out[key] = json_to_double(v, 0.0);
    return out;
}

}  // namespace deskfish
