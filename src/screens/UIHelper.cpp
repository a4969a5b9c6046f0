/*
 * Looks up category colours and turns colours held as 0..1 fractions into lighter or darker blends
 * and hex strings.
 */
#include "screens/UIHelper.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "rules/Log.h"

namespace deskfish {

namespace {

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Clamps before scaling and rounds to nearest: 0.52 * 255 = 132.6 becomes 133, hex 85.
int byte_of(double v) {
    return static_cast<int>(std::lround(clamp01(v) * 255.0));
}

}  // namespace

Rgb UIHelper::cat_color(std::string_view cat) {
    const auto find = [](std::string_view id) {
        return std::find_if(CAT_COLORS.begin(), CAT_COLORS.end(),
                            [id](const CategoryColor& c) { return c.id == id; });
    };
    // The fallback's result is dereferenced unchecked, so CAT_COLORS must keep its "neutral"
    // entry.
    auto it = find(cat);
    if (it == CAT_COLORS.end()) it = find("neutral");
    return it->color;
}

Rgb lighten(const Rgb& c, double t) {
    t = clamp01(t);
    return {c.r + (1.0 - c.r) * t, c.g + (1.0 - c.g) * t, c.b + (1.0 - c.b) * t};
}

Rgb darken(const Rgb& c, double t) {
    t = clamp01(t);
    return {c.r * (1.0 - t), c.g * (1.0 - t), c.b * (1.0 - t)};
}

// An alpha of 0.999 still takes the eight-digit form, although it rounds to ff.
std::string to_hex(const Rgb& c, double alpha) {
    if (alpha >= 1.0) return fmt::format("#{:02x}{:02x}{:02x}", byte_of(c.r), byte_of(c.g), byte_of(c.b));
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte_of(alpha), byte_of(c.r), byte_of(c.g), byte_of(c.b));
}

}  // namespace deskfish
