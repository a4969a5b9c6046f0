#pragma once

// How the texts of the screens are put on a label: stat changes coloured by whether they are
// good for the player and never broken across lines, and no line left with one character.
// One rule for every screen; the views only show what comes out.

#include <string>
#include <string_view>
#include <vector>

#include "screens/UIHelper.h"

namespace deskfish {

enum class Tone { Plain, Good, Bad };

// A run of a text: one stat change ("压力 +6", "乐+10", "检查率-3%") or the text between two.
struct TextPiece {
    std::string text;
    bool change = false;
    Tone tone = Tone::Plain;  // Plain for text between changes and for a stat nobody names
    bool operator==(const TextPiece&) const = default;
};

// Whether a stat named by `label` (a full label such as "压力" or a short one such as "压",
// possibly with words before it, "开局压") moving up or down is good for the player. Stress,
// suspicion, their gains, the check rate and a health loss are bad when they rise.
Tone tone_of_change(std::string_view label, bool rises);

// Splits a text into its stat changes and what lies between them, in order.
std::vector<TextPiece> split_changes(std::string_view text);

// The run with a word joiner between its characters and its spaces made non-breaking, so a
// line break never falls inside it.
std::string unbreakable(std::string_view run);

// Each line's last two characters glued together (punctuation after them too), so a wrapped
// title or sentence never leaves one character alone on its last line.
std::string without_orphans(std::string_view text);

// The colours a surface shows good and bad changes in.
struct TonePalette {
    Rgb good;
    Rgb bad;
};
// On the dark panels of the night shop and the weekend.
inline constexpr TonePalette DARK_PANEL_TONES{.good = UIHelper::TXT_GREEN, .bad = UIHelper::TXT_RED};
// On the paper of the turn result.
inline constexpr TonePalette PAPER_TONES{.good = {0.176, 0.545, 0.290}, .bad = {0.800, 0.216, 0.227}};

// The text as Qt styled text: each change in its tone's colour (plain ones in the label's own
// colour) and unbreakable, the rest escaped and without orphans, line breaks as <br>.
std::string styled_changes(std::string_view text, const TonePalette& palette);

}  // namespace deskfish
