#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "rules/OrderedMap.h"

namespace deskfish {

// Maps keep insertion order: effects are applied, and conditions listed, in the order given.
using Json = nlohmann::ordered_json;

// Stat id to signed delta.
using Effects = OrderedMap<int>;
// Day-modifier key to value; whole-number keys are read with `as_whole`.
using NumberMap = OrderedMap<double>;

// Readers that never throw: a wrong type gives the default. Numbers out of the int range
// are clamped and NaN gives the default, so no conversion is undefined.
int json_to_int(const Json& value, int fallback);
double json_to_double(const Json& value, double fallback);
bool json_to_bool(const Json& value, bool fallback);
std::string json_to_string(const Json& value, const std::string& fallback);

int json_int(const Json& object, std::string_view key, int fallback);
double json_double(const Json& object, std::string_view key, double fallback);
bool json_bool(const Json& object, std::string_view key, bool fallback);
std::string json_string(const Json& object, std::string_view key, const std::string& fallback);
// The member, or nullptr when `object` is no object or lacks it.
const Json* json_member(const Json& object, std::string_view key);

// A double cut to a whole number (fraction dropped), clamped to the int range; NaN gives 0.
int as_whole(double value);

// Tab-indented text with object keys in ascending order, as every file on disk is written.
// Invalid UTF-8 in a string throws nlohmann's type_error unless `invalid_utf8` says otherwise.
std::string dump_sorted(const Json& value, nlohmann::json::error_handler_t invalid_utf8 =
                                               nlohmann::json::error_handler_t::strict);
// dump_sorted for a save or meta file: bytes that are not UTF-8 are replaced rather than thrown
// over, as a mangled flag text or id is better than a lost file. False when no text was made.
bool dump_sorted_for_file(const Json& value, std::string& out);

Json effects_to_json(const Effects& effects);
Effects effects_from_json(const Json& value);
Json numbers_to_json(const NumberMap& numbers);
NumberMap numbers_from_json(const Json& value);

}  // namespace deskfish
