#include "rules/StatLabels.h"

#include <algorithm>

namespace deskfish {

namespace {

std::string_view label_of(std::string_view stat) { return stat_label(stat_id(stat), stat); }

}  // namespace

bool is_clampable_stat(std::string_view stat) { return is_clampable(stat_id(stat)); }

std::string stat_label(std::string_view stat) { return std::string(label_of(stat)); }

std::string_view headline_label(std::string_view stat) {
    const StatId id = stat_id(stat);
    return id != StatId::unknown && stat_row(id).headline ? stat_row(id).label : std::string_view();
}

std::string format_effects(const OrderedMap<int>& effects) {
    std::string out;
    for (const auto& [key, value] : effects) {
        if (!out.empty()) out += "  ";
        const std::string_view label = headline_label(key);
        out += label.empty() ? std::string_view(key) : label;
        if (value > 0) out += '+';
        out += std::to_string(value);
    }
    return out;
}

std::string stat_delta_text(std::string_view stat, int delta) {
    std::string out;
    append_stat_delta_text(out, stat, delta);
    return out;
}

void append_stat_delta_text(std::string& out, std::string_view stat, int delta) {
    append_labelled_delta(out, label_of(stat), delta);
}

void append_labelled_delta(std::string& out, std::string_view label, int delta) {
    // The piece is put together here and appended once: one capacity check and one copy
    // instead of four appends, for pieces written several times a turn. A label too long
    // for the buffer (a stat key from the data) goes in by itself first.
    char piece[40];
    if (label.size() > sizeof piece - DELTA_NUMBER_ROOM) {
        out += label;
        label = {};
    }
    char* const number = std::copy(label.begin(), label.end(), piece);
    out.append(piece, write_delta_number(number, delta));
}

}  // namespace deskfish
