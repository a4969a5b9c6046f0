#pragma once

#include <string>

namespace deskfish {

// A colour as red, green and blue fractions (0..1).
struct ModeColour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    friend bool operator==(const ModeColour&, const ModeColour&) = default;
};

// How one of the two highlightable mode buttons looks. When `selected` is false the button
// keeps its layout look and only `text` applies.
struct ModeButtonLook {
    bool selected = false;
    bool mark_visible = false;  // the "selected" mark beside the caption
    ModeColour fill;
    ModeColour border;
    ModeColour text;
    int border_left = 0;
    int border_other = 0;
    int corner_radius = 0;
    int margin_left = 0;
    int margin_right = 0;
    int shadow_size = 0;
    int shadow_offset_y = 0;
};

// What ModeSelect asks of its view. Input comes back through ModeSelect's own operations.
class ModeSelectView {
public:
    virtual ~ModeSelectView() = default;
    // The easy and normal buttons lose their keyboard focus frame.
    virtual void clear_focus_frames() = 0;
    virtual void show_mode_buttons(const ModeButtonLook& easy, const ModeButtonLook& normal) = 0;
    // A short line on screen for a press that leads nowhere yet (the locked hard mode).
    virtual void show_notice(const std::string& text) = 0;
    // True when the switch will happen; false leaves this screen in charge.
    virtual bool switch_screen(const std::string& name) = 0;
};

}  // namespace deskfish
