#include "rules/RunStateWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "rules/GameState.h"
#include "rules/Json.h"

namespace deskfish {

namespace {

using Serializer = nlohmann::detail::serializer<Json>;

// True when nlohmann would copy the text unchanged between its quotes: well-formed UTF-8
// with no control character, quote or backslash. Everything else goes through its own
// serializer, which does the escapes and the replacement of bad bytes.
bool is_verbatim(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\') return false;
            ++p;
            continue;
        }
        // Only the shortest form of each code point, no surrogates, nothing past U+10FFFF.
        std::size_t tail = 2;
        unsigned lo = 0x80;
        unsigned hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            tail = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            tail = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (static_cast<std::size_t>(end - p) <= tail) return false;
        if (p[1] < lo || p[1] > hi) return false;
        for (std::size_t i = 2; i <= tail; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += tail + 1;
    }
    return true;
}

// The same layout as dump_sorted: "{" or "[", one member per line indented one tab deeper,
// ",\n" between members, the closing bracket back at the container's own depth, and empty
// containers as {} and []. `depth` is always the depth of the value being written.
class Writer {
public:
    // Writes over `out` from its start; save() leaves it exactly as long as the text.
    explicit Writer(std::string& out) : _out(out), _p(out.data()), _end(out.data() + out.size()) {}

    void save(const GameState& s, std::string_view saved_at, int version) {
        put("{\n");
        field(0, "day", true);
        number(s.current_day);
        field(0, "mode");
        text(s.mode);
        field(0, "saved_at");
        text(saved_at);
        field(0, "state");
        state(s, 1);
        field(0, "version");
        number(version);
        close(0, '}');
        _out.resize(static_cast<std::size_t>(_p - _out.data()));
    }

private:
    // The members of GameState::to_dict in byte order of their keys. A field added there
    // must be added here too; rules.RunStateWriterTest compares the two on every test state.
    void state(const GameState& s, unsigned d) {
        put("{\n");
        field(d, "achievements", true);
        strings(s.achievements, d + 1);
        field(d, "action_streak_counts");
        ints(s.action_streak_counts, d + 1);
        field(d, "action_total_counts");
        ints(s.action_total_counts, d + 1);
        field(d, "active_day_mods");
        decimals(s.active_day_mods, d + 1);
        field(d, "active_states");
        strings(s.active_states, d + 1);
        field(d, "coworker_affinity");
        number(s.coworker_affinity);
        field(d, "current_day");
        number(s.current_day);
        field(d, "current_hour");
        number(s.current_hour);
        field(d, "daily_action_counts");
        ints(s.daily_action_counts, d + 1);
        field(d, "fish_proficiency");
        number(s.fish_proficiency);
        field(d, "flags");
        json(s.flags, d + 1);
        field(d, "friend_affinity");
        number(s.friend_affinity);
        field(d, "happiness");
        number(s.happiness);
        field(d, "health");
        number(s.health);
        field(d, "inventory");
        json(s.inventory, d + 1);
        field(d, "is_weekend");
        boolean(s.is_weekend);
        field(d, "max_days");
        number(s.max_days);
        field(d, "mode");
        text(s.mode);
        field(d, "money");
        number(s.money);
        field(d, "near_miss_count");
        number(s.near_miss_count);
        field(d, "night_shop_next_day_bonus");
        ints(s.night_shop_next_day_bonus, d + 1);
        field(d, "night_shop_next_day_mods");
        decimals(s.night_shop_next_day_mods, d + 1);
        field(d, "qte_fail_count");
        number(s.qte_fail_count);
        field(d, "qte_success_count");
        number(s.qte_success_count);
        field(d, "recent_actions");
        strings(s.recent_actions, d + 1);
        field(d, "recent_option_history");
        json(s.recent_option_history, d + 1);
        field(d, "shop_purchase_counts");
        ints(s.shop_purchase_counts, d + 1);
        field(d, "stat_history");
        history(s.stat_history, d + 1);
        field(d, "states");
        sorted_map(s.states, d + 1, [this](bool on, unsigned) { boolean(on); });
        field(d, "stress");
        number(s.stress);
        field(d, "suspicion");
        number(s.suspicion);
        field(d, "timed_buffs");
        sorted_map(s.timed_buffs, d + 1, [this](const TimedBuff& b, unsigned bd) { buff(b, bd); });
        field(d, "unlocked_actions");
        strings(s.unlocked_actions, d + 1);
        field(d, "week_qte_fail_count");
        number(s.week_qte_fail_count);
        close(d, '}');
    }

    void buff(const TimedBuff& b, unsigned d) {
        put("{\n");
        field(d, "days", true);
        number(b.days);
        field(d, "mods");
        decimals(b.mods, d + 1);
        field(d, "name");
        text(b.name);
        field(d, "start_effects");
        ints(b.start_effects, d + 1);
        close(d, '}');
    }

    // The largest part of a save: one small object per action taken.
    void history(const std::vector<StatPoint>& points, unsigned d) {
        if (points.empty()) {
            put("[]");
            return;
        }
        put("[\n");
        for (std::size_t i = 0; i < points.size(); ++i) {
            const StatPoint& p = points[i];
            if (i > 0) put(",\n");
            tabs(d + 1);
            put("{\n");
            field(d + 1, "day", true);
            number(p.day);
            field(d + 1, "happiness");
            number(p.happiness);
            field(d + 1, "health");
            number(p.health);
            field(d + 1, "hour");
            number(p.hour);
            field(d + 1, "money");
            number(p.money);
            field(d + 1, "stress");
            number(p.stress);
            field(d + 1, "suspicion");
            number(p.suspicion);
            close(d + 1, '}');
        }
        close(d, ']');
    }

    void strings(const std::vector<std::string>& list, unsigned d) {
        items(list, d, [this](const std::string& item, unsigned) { text(item); });
    }

    // A list, one item a line.
    template <typename List, typename WriteItem>
    void items(const List& list, unsigned d, WriteItem&& item) {
        if (list.empty()) {
            put("[]");
            return;
        }
        put("[\n");
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) put(",\n");
            tabs(d + 1);
            item(list[i], d + 1);
        }
        close(d, ']');
    }

    void ints(const OrderedMap<int>& map, unsigned d) {
        sorted_map(map, d, [this](int n, unsigned) { number(n); });
    }

    void decimals(const NumberMap& map, unsigned d) {
        sorted_map(map, d, [this](double v, unsigned) { decimal(v); });
    }

    // An insertion-ordered map (an OrderedMap or a JSON object) written with its keys in byte
    // order. Its entries go on the end of the shared scratch while it is written, above those
    // of any map it sits in.
    template <typename Map, typename WriteValue>
    void sorted_map(const Map& map, unsigned d, WriteValue&& value) {
        using V = std::remove_cvref_t<decltype(map.begin()->second)>;
        if (map.empty()) {
            put("{}");
            return;
        }
        const std::size_t first = _scratch.size();
        for (const auto& [key, v] : map) _scratch.push_back({&key, &v});
        sort_from(first);
        put("{\n");
        for (std::size_t i = first; i < _scratch.size(); ++i) {
            if (i > first) put(",\n");
            tabs(d + 1);
            text(*_scratch[i].key);
            put(": ");
            value(*static_cast<const V*>(_scratch[i].value), d + 1);
        }
        _scratch.resize(first);
        close(d, '}');
    }

    // Free-form values (flags, inventory, the option history), as dump_sorted walks them.
    void json(const Json& v, unsigned d) {
        switch (v.type()) {
            case nlohmann::detail::value_t::object:
                sorted_map(*v.get_ptr<const Json::object_t*>(), d,
                           [this](const Json& member, unsigned md) { json(member, md); });
                return;
            case nlohmann::detail::value_t::array:
                items(*v.get_ptr<const Json::array_t*>(), d,
                      [this](const Json& item, unsigned id) { json(item, id); });
                return;
            case nlohmann::detail::value_t::string: {
                const auto& text = *v.get_ptr<const std::string*>();
                if (is_verbatim(text)) quoted(text);
                else scalar(v);
                return;
            }
            case nlohmann::detail::value_t::boolean:
                boolean(*v.get_ptr<const bool*>());
                return;
            case nlohmann::detail::value_t::number_integer:
                number(*v.get_ptr<const Json::number_integer_t*>());
                return;
            case nlohmann::detail::value_t::number_unsigned:
                number(*v.get_ptr<const Json::number_unsigned_t*>());
                return;
            case nlohmann::detail::value_t::null:
                put("null");
                return;
            default:  // doubles, and the types no file holds
                scalar(v);
                return;
        }
    }

    // `"name": ` as a member of the object at depth `d`, after the separator unless first.
    void field(unsigned d, std::string_view name, bool first = false) {
        if (!first) put(",\n");
        tabs(d + 1);
        put('"');
        put(name);
        put("\": ");
    }

    void close(unsigned d, char bracket) {
        put('\n');
        tabs(d);
        put(bracket);
    }

    void quoted(std::string_view s) {
        put('"');
        put(s);
        put('"');
    }

    void text(std::string_view s) {
        if (is_verbatim(s)) quoted(s);
        else scalar(Json(s));
    }

    void boolean(bool on) { put(on ? std::string_view("true") : std::string_view("false")); }

    // Whole numbers print the same through to_chars as through nlohmann's serializer.
    template <typename Int>
    void number(Int n) {
        room(24);
        _p = std::to_chars(_p, _end, n).ptr;
    }

    // As numbers_to_json stores a day modifier: whole values as integers, the rest (fractions,
    // huge values, NaN and infinities) as doubles in nlohmann's own shortest form.
    void decimal(double v) {
        if (std::floor(v) == v && std::fabs(v) < 1e9) number(static_cast<std::int64_t>(v));
        else scalar(Json(v));
    }

    // A scalar through nlohmann's serializer, which is made on first use: most saves need it
    // for a fraction or two at most, and it costs an indent buffer and a locale query.
    void scalar(const Json& v) {
        if (!_scalars)
            _scalars.emplace(nlohmann::detail::output_adapter<char, std::string>(_scalar_text),
                             '\t', nlohmann::json::error_handler_t::replace);
        _scalar_text.clear();
        _scalars->dump(v, false, false, 0);
        put(_scalar_text);
    }

    // The text goes through a raw pointer into `_out`, which is sized ahead and cut to what was
    // written at the end: a save is hundreds of short pieces, and std::string's append
    // checked and measured each one.
    void room(std::size_t n) {
        if (static_cast<std::size_t>(_end - _p) < n) grow(n);
    }

    void grow(std::size_t n) {
        const auto used = static_cast<std::size_t>(_p - _out.data());
        _out.resize(std::max(2 * _out.size(), used + n));
        _p = _out.data() + used;
        _end = _out.data() + _out.size();
    }

    void put(std::string_view s) {
        if (s.empty()) return;
        room(s.size());
        std::memcpy(_p, s.data(), s.size());
        _p += s.size();
    }

    void put(char c) {
        room(1);
        *_p++ = c;
    }

    void tabs(unsigned n) {
        room(n);
        std::memset(_p, '\t', n);
        _p += n;
    }

    struct Entry {
        const std::string* key;
        const void* value;
    };

    void sort_from(std::size_t first) {
        std::sort(_scratch.begin() + static_cast<std::ptrdiff_t>(first), _scratch.end(),
                  [](const Entry& a, const Entry& b) { return *a.key < *b.key; });
    }

    std::string& _out;
    char* _p;
    char* _end;
    std::string _scalar_text;
    std::optional<Serializer> _scalars;
    std::vector<Entry> _scratch;
};

}  // namespace

std::string RunStateWriter::save_text(const GameState& state, std::string_view saved_at,
                                      int version) {
    std::string out(8 * 1024, '\0');  // a mid-run save is a few KB; a late one grows once
    Writer(out).save(state, saved_at, version);
    return out;
}

}  // namespace deskfish
