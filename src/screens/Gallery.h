#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Rarity.h"
#include "screens/GalleryView.h"
#include "screens/Services.h"

namespace deskfish {

struct GalleryLabel {
    std::string_view id;
    std::string_view label;
    Rgb color;
};

// The collection screen: every achievement by rarity and every ending by category, unlocked
// by what the meta progress holds across runs. It only reads.
class Gallery {
public:
    static constexpr int GRID_COLUMNS = 2;
    static constexpr int CARD_MIN_WIDTH = 160;
    static constexpr int CARD_MIN_HEIGHT = 218;
    static constexpr int IMAGE_MIN_WIDTH = 160;
    static constexpr int IMAGE_MIN_HEIGHT = 176;
    static constexpr int TITLE_MIN_HEIGHT = 26;

    // The achievement rarities' colours; their labels and order (rarest first) are the
    // achievement catalogue's.
    struct RarityColor {
        Rarity rarity;
        Rgb color;
    };
    static constexpr std::array<RarityColor, 4> RARITY_COLORS{{
        {.rarity = Rarity::legendary, .color = {1.0, 0.85, 0.2}},
        {.rarity = Rarity::epic, .color = {0.8, 0.5, 1.0}},
        {.rarity = Rarity::rare, .color = {0.4, 0.7, 1.0}},
        {.rarity = Rarity::common, .color = {0.8, 0.8, 0.8}},
    }};
    // The rarities in the order their groups are listed, with label and colour.
    static const std::array<GalleryLabel, 4>& rarity_labels();
    static constexpr std::array<GalleryLabel, 3> ENDING_CATEGORY_LABEL{{
        {.id = "legendary", .label = "传说结局", .color = {0.96, 0.8, 0.42}},
        {.id = "normal", .label = "常规结局", .color = {0.44, 0.65, 0.88}},
        {.id = "game_over", .label = "Game Over", .color = {0.95, 0.4, 0.4}},
    }};
    static constexpr Rgb ACHIEVEMENT_HEADER_COLOR{0.96, 0.8, 0.42};
    static constexpr Rgb ENDING_HEADER_COLOR{0.55, 0.78, 0.95};

    // Needs saves; achievements, endings, resources and audio may be null. `unlock_all` is the
    // development switch that shows every entry as earned.
    Gallery(const Services& services, GalleryView& view, bool unlock_all = false);

    // Counts, sets the progress line and prepares the groups; none is added yet.
    void start();
    // Adds the next group; the view calls it once per frame. False when all are in.
    bool add_next_group();
    bool complete() const { return _next_group >= _groups.size(); }

    // A primary press on a card; locked cards do nothing.
    void press_card(int group, int card);
    void close_detail();
    bool detail_open() const { return _detail_open; }
    void back_pressed();
    // Escape / back: closes the detail view, else leaves. Always consumed.
    bool cancel_input();

    const std::string& progress_line() const { return _progress; }
    const std::vector<GalleryGroup>& groups() const { return _groups; }

    // The detail view's looks for a rarity (an ending passes its category).
    static GalleryDetail detail_for(const GalleryCard& card);
    // "初·中·王" from the endings seen, in mode order.
    static std::string mode_tags(const std::vector<std::string>& endings_seen,
                                 std::string_view ending_id);

private:
    GalleryCard achievement_card(std::string_view id, std::string_view title, std::string_view desc,
                                 Rarity rarity) const;
    GalleryCard ending_card(std::string_view id, std::string_view title,
                            std::string_view short_text, std::string_view category,
                            const std::vector<std::string>& seen) const;

    Services _services;
    GalleryView& _view;
    bool _unlock_all;
    std::string _progress;
    std::vector<GalleryGroup> _groups;
    std::size_t _next_group = 0;
    bool _detail_open = false;
    bool _left = false;
};

}  // namespace deskfish
