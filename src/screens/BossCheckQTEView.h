#pragma once

#include <array>
#include <string>

namespace deskfish {

// A colour with components in 0..1.
struct Rgba {
    double r = 1.0;
    double g = 1.0;
    double b = 1.0;
    double a = 1.0;
    bool operator==(const Rgba&) const = default;
};

// Straight linear blend from `from` (t = 0) to `to` (t = 1); t is clamped.
Rgba mix(const Rgba& from, const Rgba& to, double t);

// How the mash button, the card border and the result text look after the end.
enum class QteOutcomeLook { none, success, fail };

// The mash button and its progress bar.
struct QteTapView {
    std::string button_text;
    bool enabled = false;
    QteOutcomeLook result = QteOutcomeLook::none;  // the green / red result panel after the end
    int count = 0;
    int target = 0;
    // Red while empty, greener with every press.
    static constexpr Rgba PROGRESS_EMPTY{0.9, 0.3, 0.3, 1};
    static constexpr Rgba PROGRESS_FULL{0.3, 0.76, 0.42, 1};
    Rgba progress_color = PROGRESS_EMPTY;
};

enum class QteChoiceMark { none, right, wrong };

// One image button of the choice grid (grid order: top row left to right, then bottom row).
struct QteChoiceButtonView {
    std::string key;    // "Excel", "外卖", "视频", "游戏"
    std::string image;  // resource path; empty when the image is missing (the button stays blank)
    bool enabled = false;
    bool dimmed = false;
    bool pressed = false;
    QteChoiceMark mark = QteChoiceMark::none;
};

// The drag-hide desk, in desk pixels from its top-left corner.
struct QteDeskView {
    bool visible = false;
    double width = 0, height = 0;
    double item_x = 0, item_y = 0, item_w = 0, item_h = 0;
    double target_x = 0, target_y = 0, target_w = 0, target_h = 0;
    std::string item_name, target_name;
    std::string item_image, target_image;  // empty when missing; the name label shows instead
    bool item_label_visible = false;
    bool target_label_visible = false;
    Rgba item_tint, zone_tint;
    bool dragging = false;
    bool over_target = false;
    double target_glow_opacity = 0;
    bool target_glow_solid = false;  // solid bright green while the item is over the target
    double item_glow_opacity = 0;    // 0 while dragging
    std::string hint;                // the desk's hint line: how to play it by keyboard
};

enum class QteJudge { idle, active, hit, miss };

// The rhythm hit area, in pixels of the hit area, everything centred on (80, 80).
struct QteRhythmView {
    bool visible = false;
    std::string hint, status, progress, dots;
    double ring_size = 150, ring_pos = 5;
    Rgba ring_border;
    double dot_size = 24, dot_pos = 68;
    double dot_opacity = 0.45;
    Rgba dot_color;
    QteJudge judge = QteJudge::idle;
    Rgba judge_color;
};

// Everything the overlay shows; the view renders it as given.
struct QteScreenView {
    bool visible = false;
    bool active = false;
    std::string mode;  // the mini-game's id
    std::string title;
    std::string countdown_text;  // "2.8s"
    double time_limit = 0;
    double time_left = 0;
    std::string tag_text;
    bool tag_visible = false;
    Rgba alert_color;      // card border and pill: normal red, deepening with urgency, then green/red
    Rgba countdown_color;  // the countdown text
    double countdown_opacity = 1.0;
    QteOutcomeLook outcome = QteOutcomeLook::none;
    bool interaction_visible = false;  // hidden in drag_hide
    std::string feedback_title;
    bool feedback_title_visible = false;
    std::string result_line;
    Rgba result_color;
    std::string how_to_play;     // for a screen reader at the start: the keys of this game
    bool arrow_keys = false;     // the arrows play the game instead of moving the focus
    bool press_anywhere = false; // a press anywhere on the overlay is the game's press

    QteTapView tap;
    std::array<QteChoiceButtonView, 4> choices;
    std::array<std::string, 3> answers;
    bool answers_enabled = false;
    int answer_pressed = -1;
    // After a pick: the pressed answer right or wrong, and on a wrong pick the right one.
    std::array<QteChoiceMark, 3> answer_marks{};
    QteDeskView desk;
    QteRhythmView rhythm;
};

// What BossCheckQTE asks of its view. Looks that only animate (the press flash, the rhythm
// hit burst) are separate calls; everything else is in the screen handed to render().
class BossCheckQTEView {
public:
    virtual ~BossCheckQTEView() = default;
    // The whole overlay as it is now; called after every change and every frame.
    virtual void render(const QteScreenView& screen) = 0;
    // The mash button: scaled to 0.965 and brightened at once, back over 0.1 s / 0.16 s.
    virtual void flash_mash_button() = 0;
    // The rhythm hit: dot pops to its hit size and colour and eases back, judge ring flashes.
    virtual void rhythm_hit_effect() = 0;
};

}  // namespace deskfish
