#pragma once

#include <string>
#include <vector>

#include "screens/UIHelper.h"

namespace deskfish {

// One card of a grid.
struct GalleryCard {
    std::string id;
    bool is_ending = false;
    std::string title;
    Rgb tint;  // the rarity or category colour (the border and title when unlocked)
    bool unlocked = false;
    std::string art;           // resource path; empty when locked or when no picture exists
    std::string tile_art;      // the same picture drawn for the grid's card (see ArtShapes.h)
    bool missing_art = false;  // the entry has no picture of its own ("缺图")
    std::string badge;         // mode tags of an ending, "初·中·王"; empty for none
    std::string description;   // what the detail view shows
    std::string rarity;        // rarity of an achievement, category of an ending
};

// A big header ("A. 成就") opening one half of the list.
struct GalleryHeader {
    std::string icon;
    std::string text;
    Rgb color;
};

// One group: its sub-header and its grid, added to the list in one frame.
struct GalleryGroup {
    int index = 0;            // position among all groups, for card presses
    bool has_header = false;  // a big header goes in front of this group
    GalleryHeader header;
    std::string label;
    Rgb color;
    std::string count;  // "%d / %d", unlocked and all
    std::vector<GalleryCard> cards;
};

// The detail view of one unlocked card.
struct GalleryDetail {
    std::string title;
    std::string description;  // empty hides the description panel
    std::string art;
    Rgb color;
    std::string plaque_label;  // "[%s]"; empty hides it
    Rgb title_color;
    int border_width = 1;
    double glow_opacity = 0.0;  // 0 means no glow
    int glow_size = 0;
};

class GalleryView {
public:
    virtual ~GalleryView() = default;
    virtual void show_progress(const std::string& line) = 0;
    virtual void add_group(const GalleryGroup& group) = 0;
    virtual void show_detail(const GalleryDetail& detail) = 0;
    virtual void hide_detail() = 0;
    // True when the switch will happen; false leaves this screen in charge.
    virtual bool switch_screen(const std::string& name) = 0;
};

}  // namespace deskfish
