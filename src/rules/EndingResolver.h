#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "rules/EndingCatalog.h"

namespace deskfish {

class Files;
class GameState;
class Log;

// The ending a finished run gets, as the ending screens show it.
struct EndingRecord {
    std::string id;
    std::string title;
    std::string description;  // two lines joined by '\n'
    std::string rarity;
    std::string art_id;  // key for get_ending_art: the id, except "rare_4" for speedrun_fired
};

// Decides which ending a finished run gets, and holds the ending catalogue and its art lookup.
// Keeps no state: every answer is a pure function of what it is given.
class EndingResolver {
public:
    explicit EndingResolver(Log& log) : _log(&log) {}

    // The catalogue in gallery order.
    static const std::array<EndingDef, ENDING_COUNT> ALL_ENDINGS;
    // Rows for easy_7d, normal_15d, hard_30d.
    static const std::array<EndingThresholds, 3> THRESHOLDS_BY_MODE;

    // The ending of the run as it stands; reads only, same answer every time.
    EndingRecord resolve_ending(const GameState& state) const;
    // True exactly for fired, collapsed and speedrun_fired.
    static bool is_game_over(std::string_view ending_id);
    // Resource path of the art for `art_key` after the fallback chain, or nothing when no
    // candidate file exists.
    std::optional<std::string> get_ending_art(const Files& resources, std::string_view art_key) const;

    // The catalogue row of an id, or nullptr.
    static const EndingDef* find_ending(std::string_view ending_id);
    // The thresholds of a mode (normal_15d for an unknown one).
    static const EndingThresholds& thresholds_for(std::string_view mode);

private:
    Log* _log;
};

}  // namespace deskfish
