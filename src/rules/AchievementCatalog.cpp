// The achievement catalogue and the tables the detection rules read.
#include <algorithm>

#include "rules/AchievementResolver.h"
#include "rules/Files.h"
#include "rules/Log.h"

namespace deskfish {

// The initialiser is constexpr so that the checks below can walk the rows at compile time. The
// header fixes the size with ACHIEVEMENT_COUNT, which comes from the same table, so a new row
// needs no edit here.
constexpr std::array<AchievementDef, ACHIEVEMENT_COUNT> AchievementResolver::ACHIEVEMENTS = ACHIEVEMENT_TABLE;

// The easy_7d row must stay first, because common_tiers_for falls back to index 0. For example, in
// normal_15d 14 uses of an action meet the second tier from day 5, while on day 4 the same 14 meet
// just the first.
constexpr std::array<ModeTiers, 3> AchievementResolver::COMMON_TIERS_BY_MODE = {{
    {.mode = "easy_7d", .tiers = {{{.streak = 3, .total = 4, .min_day = 1},
                                   {.streak = 5, .total = 9, .min_day = 2},
                                   {.streak = 8, .total = 14, .min_day = 4}}}},
    {.mode = "normal_15d", .tiers = {{{.streak = 4, .total = 6, .min_day = 2},
                                      {.streak = 7, .total = 14, .min_day = 5},
                                      {.streak = 10, .total = 26, .min_day = 10}}}},
    {.mode = "hard_30d", .tiers = {{{.streak = 5, .total = 10, .min_day = 3},
                                    {.streak = 9, .total = 24, .min_day = 10},
                                    {.streak = 14, .total = 45, .min_day = 20}}}},
}};

namespace {

using R = AchievementResolver;

// An index rather than a pointer: sanitizer builds cannot compare addresses at compile time.
constexpr std::size_t index_of(std::string_view id) {
    for (std::size_t i = 0; i < R::ACHIEVEMENTS.size(); ++i) {
        if (R::ACHIEVEMENTS[i].id == id) return i;
    }
    // The size stands for "not found", so callers must compare with it before they index.
    return R::ACHIEVEMENTS.size();
}

constexpr bool achievement_rows_are_sound() {
    for (std::size_t i = 0; i < R::ACHIEVEMENTS.size(); ++i) {
        const AchievementDef& a = R::ACHIEVEMENTS[i];
        if (a.id.empty() || a.title.empty() || a.desc.empty()) return false;
        // Looking back over earlier rows meets each pair once. A repeated id would leave the later
        // row unreachable, since index_of stops at the first match.
        for (std::size_t j = 0; j < i; ++j) {
            if (R::ACHIEVEMENTS[j].id == a.id || R::ACHIEVEMENTS[j].title == a.title) return false;
        }
    }
    return true;
}

constexpr bool tier_table_matches_catalogue() {
    constexpr std::array<Rarity, 3> tier_rarity = {Rarity::common, Rarity::rare, Rarity::epic};
    for (const ActionRow& row : ACTION_ROWS) {
        // Rows without a first tier id have no tiered achievements and are skipped. Once the first
        // is set, all three must resolve.
        if (row.tiers[0].empty()) continue;
        for (std::size_t t = 0; t < 3; ++t) {
            const std::size_t i = index_of(row.tiers[t]);
            // The bounds test has to come first: for a missing id, i is one past the last row.
            if (i == R::ACHIEVEMENTS.size() || R::ACHIEVEMENTS[i].rarity != tier_rarity[t]) return false;
        }
    }
    return true;
}

static_assert(achievement_rows_are_sound(), "every achievement needs texts, a unique id and title");
static_assert(tier_table_matches_catalogue(), "each tier id must be catalogued with its tier's rarity");

// An id becomes part of a resource path; anything that could leave the art folder is refused.
bool is_safe_art_key(std::string_view key) {
    return !key.empty() && key.find('/') == std::string_view::npos && key.find('\\') == std::string_view::npos &&
           key.find("..") == std::string_view::npos;
}

}  // namespace

const AchievementDef* AchievementResolver::find_achievement(std::string_view id) {
    const std::size_t i = index_of(id);
    // The pointer leads into static storage, so it stays valid for the life of the process.
    return i == ACHIEVEMENTS.size() ? nullptr : &ACHIEVEMENTS[i];
}

std::optional<AchievementDef> AchievementResolver::get_achievement_def(std::string_view id) const {
    if (const AchievementDef* def = find_achievement(id)) return *def;
    // A string_view need not end in a null character, so it is copied into a string before it goes
    // to %s.
    _log->warnf("AchievementResolver: 找不到成就 id='%s'", std::string(id).c_str());
    return std::nullopt;
}

std::optional<std::string> AchievementResolver::get_achievement_art(const Files& resources,
                                                                     std::string_view id) const {
    // A refused key is not an error; it gets the default picture, just as an id without its own
    // art does.
    if (is_safe_art_key(id)) {
        std::string own = "assets/achievement_art/popup/" + std::string(id) + ".webp";
        if (resources.exists(own)) return own;
    }
    const std::string fallback = "assets/achievement_art/popup/default.webp";
    if (resources.exists(fallback)) return fallback;
    return std::nullopt;
}

const std::array<TierThreshold, 3>& AchievementResolver::common_tiers_for(std::string_view mode) {
    for (const ModeTiers& row : COMMON_TIERS_BY_MODE) {
        if (row.mode == mode) return row.tiers;
    }
    // An unrecognised mode still gets thresholds, so the caller has no empty case to handle.
    return COMMON_TIERS_BY_MODE[0].tiers;
}

}  // namespace deskfish
