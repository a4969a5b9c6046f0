/*
 * Turns the achievement and ending catalogues into cards, sorts them into coloured groups and
 * answers presses on them. start() must run first: it builds all groups at once and sends the view
 * only the progress line. Repeated add_next_group() calls then hand the groups over one by one,
 * and _next_group marks how far that has come. press_card() accepts only groups already handed
 * over, and shows a detail for unlocked cards. Two flags steer the input: _detail_open decides
 * what cancel does, and _left shuts off card presses and the back button once a screen switch is
 * accepted.
 */
#include "screens/Gallery.h"

#include "rules/Modes.h"

#include "screens/ArtShapes.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "rules/AchievementResolver.h"
#include "rules/AudioManager.h"
#include "rules/EndingResolver.h"
#include "rules/Modes.h"
#include "rules/Files.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"

namespace deskfish {

namespace {

constexpr Rgb WHITE{1.0, 1.0, 1.0};
constexpr Rgb NEAR_WHITE{0.95, 0.95, 0.95};

// Returns a pointer into the table itself, so the table must outlive the result; the callers pass
// only static tables. Null means that no row has this id.
template <std::size_t N>
const GalleryLabel* find_label(const std::array<GalleryLabel, N>& table, std::string_view id) {
    for (const GalleryLabel& row : table)
        if (row.id == id) return &row;
    return nullptr;
}

std::string or_default(std::string_view value, std::string_view fallback) {
    return std::string(value.empty() ? fallback : value);
}

}  // namespace

// Sorts a copy of the rarity rows by descending weight and joins each with its colour by the enum
// value. The static local is built on the first call only, so the returned reference, and pointers
// into it, stay valid.
const std::array<GalleryLabel, 4>& Gallery::rarity_labels() {
    static const std::array<GalleryLabel, 4> labels = [] {
        std::array<RarityRow, 4> rarest_first = RARITY_ROWS;
        std::ranges::sort(rarest_first, std::greater{}, &RarityRow::weight);
        std::array<GalleryLabel, 4> rows{};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const RarityRow& rarity = rarest_first[i];
            const auto color =
                std::ranges::find(RARITY_COLORS, rarity.rarity, &RarityColor::rarity);
            // A rarity without a colour entry falls back to white.
            rows[i] = {.id = rarity.id, .label = rarity.label,
                       .color = color == RARITY_COLORS.end() ? WHITE : color->color};
        }
        return rows;
    }();
    return labels;
}

Gallery::Gallery(const Services& services, GalleryView& view, bool unlock_all)
    : _services(services), _view(view), _unlock_all(unlock_all) {}

// Looks for one "<mode id>:<ending id>" key per playable mode. Looping over the modes, not over
// the seen list, fixes the order of the marks and keeps a repeated key from adding a second mark.
std::string Gallery::mode_tags(const std::vector<std::string>& endings_seen,
                               std::string_view ending_id) {
    std::string tags;
    for (const Mode mode : PLAYABLE_MODES) {
        const ModeRow& tag = mode_row(mode);
        const std::string key = std::string(tag.id) + ":" + std::string(ending_id);
        if (std::find(endings_seen.begin(), endings_seen.end(), key) == endings_seen.end())
            continue;
        // The dot goes in only before a second or later mark, so two hits give "初·王" with no dot
        // at either end.
        if (!tags.empty()) tags += "·";
        tags += tag.mark;
    }
    return tags;
}

GalleryCard Gallery::achievement_card(std::string_view id, std::string_view title,
                                      std::string_view desc, Rarity rarity) const {
    GalleryCard card;
    card.id = id;
    card.title = or_default(title, id);
    card.rarity = rarity_id(rarity);
    const GalleryLabel* label = find_label(rarity_labels(), card.rarity);
    card.tint = label ? label->color : WHITE;
    // The development switch is tested first, so it also unlocks when there are no saves; without
    // either the card stays locked.
    card.unlocked = _unlock_all ||
                    (_services.saves != nullptr && _services.saves->meta_has_achievement(card.id));
    // A locked card leaves with its title, rarity and tint only; description and art stay empty
    // and missing_art stays false.
    if (!card.unlocked) return card;
    card.description = desc;
    // The resolver's text replaces the passed one, which remains when there is no resolver or it
    // has no such entry.
    if (_services.achievements != nullptr) {
        if (auto def = _services.achievements->get_achievement_def(id))
            card.description = def->desc;
    }
    if (_services.resources != nullptr) {
        if (_services.achievements != nullptr) {
            if (auto art = _services.achievements->get_achievement_art(*_services.resources, id)) {
                card.art = *art;
                card.tile_art = shaped_art(*_services.resources, card.art, ArtShape::Tile);
            }
        }
        // Tests for the entry's own file whatever the lookup above returned, so a card can carry
        // art and still be marked as missing its own.
        card.missing_art =
            !_services.resources->exists("assets/achievement_art/popup/" + card.id + ".webp");
    }
    return card;
}

GalleryCard Gallery::ending_card(std::string_view id, std::string_view title,
                                 std::string_view short_text, std::string_view category,
                                 const std::vector<std::string>& seen) const {
    GalleryCard card;
    card.id = id;
    card.is_ending = true;
    card.title = or_default(title, id);
    // start() groups cards by comparing this field with the table's ids, so an empty category has
    // to become "normal" to land in a group.
    card.rarity = or_default(category, "normal");
    const GalleryLabel* label = find_label(ENDING_CATEGORY_LABEL, card.rarity);
    card.tint = label ? label->color : WHITE;
    card.unlocked =
        _unlock_all || (_services.saves != nullptr && _services.saves->meta_has_ending(card.id));
    if (!card.unlocked) return card;
    card.description = short_text;
    card.badge = mode_tags(seen, id);
    if (_services.resources != nullptr) {
        // By the ending's own id, also where the ending card uses another art key.
        if (_services.endings != nullptr) {
            if (auto art = _services.endings->get_ending_art(*_services.resources, id)) {
                card.art = *art;
                card.tile_art = shaped_art(*_services.resources, card.art, ArtShape::Tile);
            }
        }
        card.missing_art = !_services.resources->exists("assets/ending_art/" + card.id + ".webp");
    }
    return card;
}

// Cards are built in full before grouping, because the progress line needs the totals of both
// catalogues.
void Gallery::start() {
    _groups.clear();
    _next_group = 0;
    const std::vector<std::string> seen = _services.saves != nullptr
                                              ? _services.saves->meta_get_endings_seen()
                                              : std::vector<std::string>{};

    int achievements_unlocked = 0;
    std::vector<GalleryCard> achievements;
    for (const AchievementDef& def : AchievementResolver::ACHIEVEMENTS) {
        achievements.push_back(achievement_card(def.id, def.title, def.desc, def.rarity));
        if (achievements.back().unlocked) ++achievements_unlocked;
    }
    int endings_unlocked = 0;
    std::vector<GalleryCard> endings;
    for (const EndingDef& def : EndingResolver::ALL_ENDINGS) {
        endings.push_back(ending_card(def.id, def.title, def.short_text, def.category, seen));
        if (endings.back().unlocked) ++endings_unlocked;
    }
    _progress = fmt::format("成就 {}/{} · 结局 {}/{}", achievements_unlocked, achievements.size(),
                            endings_unlocked, endings.size());
    _view.show_progress(_progress);

    // Walks the table rather than the cards, so groups follow the table's order while cards keep
    // their catalogue order inside a group.
    const auto add_groups = [this](const auto& table, const std::vector<GalleryCard>& cards,
                                   GalleryHeader header) {
        bool first = true;
        for (const GalleryLabel& row : table) {
            GalleryGroup group;
            int unlocked = 0;
            for (const GalleryCard& card : cards) {
                if (card.rarity != row.id) continue;
                group.cards.push_back(card);
                if (card.unlocked) ++unlocked;
            }
            // Skipping here, before `first` is cleared, moves the big header on to the first group
            // that has cards.
            if (group.cards.empty()) continue;
            // Taken before the push, so it equals the group's position in _groups, which
            // press_card() uses as its subscript. Skipped groups leave no gap.
            group.index = static_cast<int>(_groups.size());
            group.has_header = first;
            group.header = header;
            group.label = row.label;
            group.color = row.color;
            group.count = fmt::format("{} / {}", unlocked, group.cards.size());
            _groups.push_back(std::move(group));
            first = false;
        }
    };
    // Both calls append to the same list, so ending indexes continue after the achievements':
    // after four achievement groups the first ending group has index 4.
    add_groups(rarity_labels(), achievements,
               {.icon = "🏆", .text = "A. 成就", .color = ACHIEVEMENT_HEADER_COLOR});
    add_groups(ENDING_CATEGORY_LABEL, endings,
               {.icon = "🎬", .text = "B. 结局", .color = ENDING_HEADER_COLOR});
}

bool Gallery::add_next_group() {
    if (complete()) return false;
    _view.add_group(_groups[_next_group]);
    // Moves on after the view has the group; until then press_card() rejects its index.
    ++_next_group;
    return true;
}

GalleryDetail Gallery::detail_for(const GalleryCard& card) {
    GalleryDetail detail;
    detail.title = card.title;
    detail.description = card.description;
    detail.art = card.art;
    const GalleryLabel* label = find_label(rarity_labels(), card.rarity);
    if (label == nullptr) label = find_label(ENDING_CATEGORY_LABEL, card.rarity);
    // An id found in neither table gets white and an empty plaque.
    detail.color = label ? label->color : WHITE;
    if (label != nullptr) detail.plaque_label = "[" + std::string(label->label) + "]";
    // Only legendary titles take the label's colour. Rarities not named below keep the struct's
    // defaults: border 1 and no glow.
    const bool legendary = card.rarity == "legendary";
    detail.title_color = legendary ? detail.color : NEAR_WHITE;
    if (legendary) {
        detail.border_width = 3;
        detail.glow_opacity = 0.45;
        detail.glow_size = 16;
    } else if (card.rarity == "epic") {
        detail.border_width = 2;
        detail.glow_opacity = 0.28;
        detail.glow_size = 8;
    } else if (card.rarity == "rare") {
        detail.border_width = 2;
    }
    return detail;
}

void Gallery::press_card(int group, int card) {
    // The bound is _next_group, not _groups.size(), since the groups beyond it are prepared but
    // not yet in the view.
    if (_left || group < 0 || group >= static_cast<int>(_next_group)) return;
    const std::vector<GalleryCard>& cards = _groups[static_cast<std::size_t>(group)].cards;
    if (card < 0 || card >= static_cast<int>(cards.size())) return;
    const GalleryCard& pressed = cards[static_cast<std::size_t>(card)];
    if (!pressed.unlocked) return;
    _detail_open = true;
    _view.show_detail(detail_for(pressed));
}

void Gallery::close_detail() {
    // Makes a repeated close harmless: the view is told to hide once per opening.
    if (!_detail_open) return;
    _detail_open = false;
    _view.hide_detail();
}

void Gallery::back_pressed() {
    if (_left) return;
    if (_services.audio != nullptr) _services.audio->play_sfx("ui_click");
    // _left is set only if the view accepts the switch; after a refusal the screen keeps working
    // and back can be pressed again.
    if (_view.switch_screen("MainMenu")) _left = true;
}

bool Gallery::cancel_input() {
    // One press undoes one step: with a detail open the first cancel closes it and the second
    // leaves.
    if (_detail_open) {
        close_detail();
    } else {
        back_pressed();
    }
    return true;
}

}  // namespace deskfish
