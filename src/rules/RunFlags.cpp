#include "rules/RunFlags.h"

#include <algorithm>
#include <type_traits>

namespace deskfish {

namespace {

struct Write {
    Json& out;
    void operator()(const char* key, bool on) const {
        if (on) out[key] = true;
    }
    void operator()(const char* key, const std::optional<int>& n) const {
        if (n) out[key] = *n;
    }
    void operator()(const char* key, const std::string& text) const {
        if (!text.empty()) out[key] = text;
    }
    void operator()(const char* key, const Json& value) const {
        if (!value.is_null()) out[key] = value;
    }
};

// Takes `value` into the field when it has the field's type; false leaves it for `other`.
struct Take {
    const Json& value;
    bool operator()(bool& on) const {
        if (!value.is_boolean()) return false;
        on = value.get<bool>();
        return true;
    }
    // Any number, read as the rules always read these: a fraction drops, the range clamps.
    bool operator()(std::optional<int>& n) const {
        if (!value.is_number()) return false;
        n = json_to_int(value, 0);
        return true;
    }
    bool operator()(std::string& text) const {
        if (!value.is_string()) return false;
        text = value.get<std::string>();
        return true;
    }
    bool operator()(Json& free_form) const {
        if (value.is_null()) return false;
        free_form = value;
        return true;
    }
};

void bound_json(Json& value, int limit, int depth = 0) {
    // SaveManager refuses files nested deeper than this, so only a state built in code gets here.
    constexpr int MAX_DEPTH = 64;
    if (value.is_number_integer()) {
        value = std::clamp(json_to_int(value, 0), -limit, limit);
    } else if (value.is_number_float()) {
        value = std::clamp(value.get<double>(), -static_cast<double>(limit),
                           static_cast<double>(limit));
    } else if ((value.is_object() || value.is_array()) && depth < MAX_DEPTH) {
        for (Json& child : value) bound_json(child, limit, depth + 1);
    }
}

}  // namespace

Json RunFlags::to_json() const {
    // What we do not know first, so a known flag that was set since wins over its old text.
    Json out = other.is_object() ? other : Json::object();
    for_each(*this, Write{out});
    return out;
}

RunFlags RunFlags::from_json(const Json& flags) {
    RunFlags out;
    if (!flags.is_object()) return out;
    for (const auto& item : flags.items()) {
        // Named copies of the key and value: clang 14 cannot capture structured bindings.
        const std::string& key = item.key();
        const Json& value = item.value();
        bool taken = false;
        for_each(out, [&](const char* name, auto& field) {
            if (!taken && key == name) taken = Take{value}(field);
        });
        if (!taken) out.other[key] = value;
    }
    return out;
}

void RunFlags::bound_numbers(int limit) {
    for_each(*this, [limit](const char*, auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, std::optional<int>>) {
            if (field) *field = std::clamp(*field, -limit, limit);
        } else if constexpr (std::is_same_v<T, Json>) {
            bound_json(field, limit);
        }
    });
    bound_json(other, limit);
}

}  // namespace deskfish
