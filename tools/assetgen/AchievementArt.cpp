// Achievement cards. Each family has its own centrepiece, so the set does not read as one
// template: a shield for hard work, a monitor for fake work, a speech bubble, a heart, a phone,
// a cubicle door, a television, a game screen, a padlock for the unlocks, a receipt under the
// night shop's awning, and for the special feats a badge, a snapshot or a starburst by rarity.
// Every card is drawn at each shape it is shown in (see ArtShapes.h).

#include "ArtShapes.h"
#include "Job.h"
#include "Paint.h"
#include "Palette.h"
#include "rules/AchievementCatalog.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

namespace assetgen {
namespace {

// The motif cluster is laid out in a 720 x 640 box around its centre; smaller shapes scale it.
constexpr double CLUSTER_W = 720;
constexpr double CLUSTER_H = 640;

// A smaller emoji placed around the main motif, offset from the medallion centre.
struct Satellite {
    const char* emoji;
    // Measured in cluster units from the cluster's origin, with y pointing down, not from the
    // motif: in a padlock the motif sits at y 90 while its satellites keep their places. render
    // multiplies the offsets by 1.08 and the size by 1.2.
    double dx, dy, size, rotation;
};

// One card's recipe. The id does more than find the row: holder_of reads it to choose the
// centrepiece and render seeds the random numbers with it, so another id also changes the card's
// look. The table uses designated initialisers, which must follow the order of these members.
struct Look {
    std::string_view id;
    std::string_view rarity = {};  // the catalogue's; only the fallback picture names its own
    const char* top;      // background gradient
    const char* bottom;
    const char* main;     // the motif, drawn large in the medallion
    std::vector<Satellite> satellites;
    const char* pattern;  // faint wallpaper emoji
    int tier = 0;         // 1..3 for the tiered family, drawn as pips
    const char* extra = "";  // a named flourish drawn by code (see draw_extra)
};

// Colour families, one per action, so a tier reads as part of its set.
#define WORK .top = "#5d86c4", .bottom = "#26365e"
// These macros expand to .top and .bottom together, so in a row they stand after .id and before
// .main to keep Look's member order.
#define FAKE .top = "#4fa3a0", .bottom = "#1f4650"
#define COWORK .top = "#f2a65a", .bottom = "#8a4a2a"
#define FRIEND .top = "#f08fb0", .bottom = "#7a3457"
#define PHONE .top = "#8d7cf0", .bottom = "#2f2a6b"
#define TOILET .top = "#72d0e0", .bottom = "#24607a"
#define VIDEO .top = "#ef6f6f", .bottom = "#6b1f35"
#define GAME .top = "#8fd36a", .bottom = "#2d5a2a"
#define UNLOCK .top = "#9be0c2", .bottom = "#2b6a62"
#define NIGHT .top = "#3b3f78", .bottom = "#141631"
#define HEAT .top = "#ffb347", .bottom = "#a3281e"
#define ROYAL .top = "#c8a2ff", .bottom = "#3b1d6e"
#define GOLDEN .top = "#ffd877", .bottom = "#7a4a12"

// Built once, on the first call, and const from then on; achievement_jobs copies a row before it
// sets the rarity. A row with an empty main has no central motif, and its satellites, placed near
// the middle, take over that part.
const std::vector<Look>& looks() {
    static const std::vector<Look> table{
        {.id = "common_work_hard_t1", .top = "#7d9fd4", .bottom = "#34467a", .main = "🔋",
         .satellites = {{"💼", 165, 150, 130, -12}}, .pattern = "⚡", .tier = 1},
        {.id = "common_work_hard_t2", WORK, .main = "🧪",
         .satellites = {{"💪", 170, 145, 140, 10}, {"📈", -175, -150, 110, -10}}, .pattern = "📄", .tier = 2},
        {.id = "common_work_hard_t3", .top = "#4d6fb0", .bottom = "#141c3a", .main = "🚗",
         .satellites = {{"💰", -170, -160, 110, -8}}, .pattern = "💵", .tier = 3, .extra = "car_progress"},
        {.id = "common_fake_work_t1", .top = "#74c1bc", .bottom = "#2a5a60", .main = "⌨️",
         .satellites = {{"😶", 165, 150, 120, 8}}, .pattern = "…", .tier = 1},
        {.id = "common_fake_work_t2", FAKE, .main = "📊",
         .satellites = {{"👀", 170, 150, 130, -6}, {"🖱️", -170, 150, 100, 14}}, .pattern = "📎", .tier = 2},
        {.id = "common_fake_work_t3", .top = "#3b8c8a", .bottom = "#10262d", .main = "🎭",
         .satellites = {{"📊", 175, 150, 120, 12}, {"⌨️", -175, 150, 110, -12}}, .pattern = "🎭", .tier = 3},
        {.id = "common_chat_coworker_t1", .top = "#f6c08a", .bottom = "#9a5a34", .main = "☕",
         .satellites = {{"💬", 160, -150, 120, 8}}, .pattern = "☕", .tier = 1},
        {.id = "common_chat_coworker_t2", COWORK, .main = "🗣️",
         .satellites = {{"👂", 175, 120, 120, 0}, {"🍉", -170, 160, 110, -12}}, .pattern = "💬", .tier = 2},
        {.id = "common_chat_coworker_t3", .top = "#e08a3c", .bottom = "#4e2416", .main = "🤝",
         .satellites = {{"🍉", -175, -150, 110, -10}, {"☕", 175, 150, 110, 10}, {"💬", 170, -160, 100, 8}},
         .pattern = "🍉", .tier = 3},
        {.id = "common_chat_friend_t1", .top = "#f7b3c9", .bottom = "#8e4466", .main = "👋",
         .satellites = {{"📱", 165, 140, 120, 12}, {"💌", -160, -150, 90, -10}}, .pattern = "💗", .tier = 1},
        {.id = "common_chat_friend_t2", FRIEND, .main = "😂",
         .satellites = {{"💬", 170, -150, 120, 6}, {"📱", -170, 150, 110, -14}}, .pattern = "😂", .tier = 2},
        {.id = "common_chat_friend_t3", .top = "#e0628f", .bottom = "#3e1230", .main = "💞",
         .satellites = {{"🌐", -175, -150, 110, 0}, {"📱", 175, 150, 110, 12}}, .pattern = "💕", .tier = 3},
        {.id = "common_browse_phone_t1", .top = "#b1a6f5", .bottom = "#3e3680", .main = "📱",
         .satellites = {{"👆", 160, 150, 120, -10}}, .pattern = "📰", .tier = 1},
        {.id = "common_browse_phone_t2", PHONE, .main = "📰",
         .satellites = {{"🔥", 170, 150, 120, 8}, {"👍", -170, 150, 100, -10}}, .pattern = "❤️", .tier = 2},
        {.id = "common_browse_phone_t3", .top = "#6a58e0", .bottom = "#140f3a", .main = "🌀",
         .satellites = {{"📱", 0, 0, 170, 0}, {"👆", 175, 160, 100, -10}}, .pattern = "🌀", .tier = 3},
        {.id = "common_toilet_t1", .top = "#a3e3ee", .bottom = "#2d7088", .main = "🚽",
         .satellites = {{"🧻", 165, 150, 120, 10}}, .pattern = "💧", .tier = 1},
        {.id = "common_toilet_t2", TOILET, .main = "🚻",
         .satellites = {{"⏱️", 170, 150, 120, 10}, {"🧻", -170, 150, 100, -12}}, .pattern = "🫧", .tier = 2},
        {.id = "common_toilet_t3", .top = "#4bb6cc", .bottom = "#0f2f44", .main = "🚽",
         .satellites = {{"👑", 0, -190, 140, -8}, {"🧻", 175, 150, 100, 12}}, .pattern = "🧻", .tier = 3},
        {.id = "common_watch_video_t1", .top = "#f59a9a", .bottom = "#7c2a3e", .main = "📺",
         .satellites = {{"🍿", 165, 150, 120, 10}}, .pattern = "▶️", .tier = 1},
        {.id = "common_watch_video_t2", VIDEO, .main = "🎬",
         .satellites = {{"🎧", 170, 150, 120, 10}, {"🍿", -170, 150, 100, -10}}, .pattern = "🎞️", .tier = 2},
        {.id = "common_watch_video_t3", .top = "#d94b5a", .bottom = "#2e0a18", .main = "📽️",
         .satellites = {{"🛋️", 175, 150, 120, 0}, {"🍿", -175, 150, 110, -10}}, .pattern = "🎬", .tier = 3},
        {.id = "common_play_game_t1", .top = "#b6e69a", .bottom = "#3b6e34", .main = "🎮",
         .satellites = {{"🕹️", 165, 150, 120, -10}}, .pattern = "⭐", .tier = 1},
        {.id = "common_play_game_t2", GAME, .main = "👾",
         .satellites = {{"🎮", 170, 150, 120, 10}, {"⭐", -170, -150, 100, 12}}, .pattern = "👾", .tier = 2},
        {.id = "common_play_game_t3", .top = "#62b84a", .bottom = "#0f2b12", .main = "🏆",
         .satellites = {{"🎮", 175, 150, 120, 10}, {"👾", -175, 150, 110, -10}}, .pattern = "🎮", .tier = 3},
        {.id = "rare_unlock_chat_friend", UNLOCK, .main = "💬",
         .satellites = {{"🔓", 170, 150, 130, 10}}, .pattern = "🔑"},
        {.id = "rare_unlock_video", .top = "#a9d8f0", .bottom = "#2a4f7a", .main = "📺",
         .satellites = {{"🔓", 170, 150, 130, 10}}, .pattern = "🔑"},
        {.id = "rare_unlock_play_game", .top = "#c6e59a", .bottom = "#3a5f2a", .main = "🎮",
         .satellites = {{"🔓", 170, 150, 130, 10}}, .pattern = "🔑"},
        {.id = "rare_unlock_sick_leave", .top = "#ffe1a1", .bottom = "#8a5a20", .main = "🤒",
         .satellites = {{"🔓", -170, -150, 110, -10}}, .pattern = "💡", .extra = "lit_button"},
        {.id = "rare_hemorrhoids", .top = "#ffb3a8", .bottom = "#8a3a3a", .main = "🍑",
         .satellites = {{"⚠️", 170, -150, 110, 10}, {"🪑", -170, 150, 110, 0}}, .pattern = "💢"},
        {.id = "rare_high_stress_qte_win", .top = "#9fb8ff", .bottom = "#2b3570", .main = "😰",
         .satellites = {{"✅", 170, 150, 130, 0}, {"💦", -150, -160, 100, 0}}, .pattern = "💦"},
        {.id = "rare_day1_fail_saved", .top = "#fff0a8", .bottom = "#8a7a2a", .main = "🐣",
         .satellites = {{"🛟", 170, 150, 140, 10}, {"1️⃣", -170, -160, 100, -8}}, .pattern = "🪶"},
        {.id = "epic_four_slack_one_day", .top = "#6fd0ff", .bottom = "#10336a", .main = "",
         .satellites = {{"🐟", -95, -95, 170, -15}, {"🐠", 95, -95, 170, 15}, {"🐡", -95, 95, 170, 15},
                        {"🐟", 95, 95, 170, -15}},
         .pattern = "🫧"},
        {.id = "epic_swing_route", .top = "#ffd1a1", .bottom = "#5a2f6e", .main = "⚖️",
         .satellites = {{"😇", -175, 150, 120, -12}, {"😈", 175, 150, 120, 12}}, .pattern = "↔️"},
        {.id = "epic_overheated_trigger", HEAT, .main = "🥵",
         .satellites = {{"🔥", 170, 150, 140, 10}, {"🌡️", -170, -150, 120, -12}}, .pattern = "🔥"},
        {.id = "legend_overheated_content", .top = "#ff8a5c", .bottom = "#3a0a22", .main = "🔁",
         .satellites = {{"📱", 0, 0, 150, 0}, {"🔥", 175, 160, 120, 10}, {"🔥", -175, 160, 100, -10}},
         .pattern = "🔥"},
        {.id = "legend_hemorrhoids_toilet", GOLDEN, .main = "🚽",
         .satellites = {{"🍑", 175, 150, 130, 12}, {"👑", 0, -200, 130, 0}}, .pattern = "🧻"},
        {.id = "legend_breakdown_sick_leave", .top = "#ffb0b0", .bottom = "#4a0f1e", .main = "🏥",
         .satellites = {{"🛌", 170, 160, 140, 0}, {"😵‍💫", -175, -150, 110, 0}}, .pattern = "🩹"},
        {.id = "legend_reliable_sneaky_slack", ROYAL, .main = "",
         .satellites = {{"😇", -95, -20, 210, -8}, {"😈", 95, 40, 210, 8}, {"🐟", 0, 175, 110, 0}},
         .pattern = "🎭"},
        {.id = "legend_overheated_qte_fail", .top = "#ff9a3c", .bottom = "#40080a", .main = "💥",
         .satellites = {{"🤯", 0, 0, 180, 0}, {"🚨", 175, -160, 110, 10}}, .pattern = "💢"},
        {.id = "legend_high_sus_survivor", .top = "#9ad6ff", .bottom = "#0d1d3a", .main = "🐟",
         .satellites = {{"🔪", 0, -175, 150, -35}, {"👁️", -175, 150, 110, 0}, {"👁️", 175, 150, 110, 0}},
         .pattern = "⚠️"},
        {.id = "rare_shop_snack_addict", NIGHT, .main = "",
         .satellites = {{"🍪", -110, -60, 170, -12}, {"🍫", 110, -60, 170, 12}, {"🍬", 0, 110, 170, 0}},
         .pattern = "🏮"},
        {.id = "rare_shop_noise_cancel_fan", .top = "#4a5a9a", .bottom = "#121633", .main = "",
         .satellites = {{"🎧", -90, -50, 210, -14}, {"🎧", 95, 60, 210, 14}, {"🔇", 175, -170, 90, 0}},
         .pattern = "🎵"},
        {.id = "rare_shop_stress_toy_fan", .top = "#5b4a8a", .bottom = "#1a1233", .main = "🎯",
         .satellites = {{"🧸", 170, 150, 130, 10}, {"💢", -170, -150, 90, 0}}, .pattern = "🎯"},
        {.id = "rare_shop_bubble_tea_fan", .top = "#a0785a", .bottom = "#2a1a12", .main = "🧋",
         .satellites = {{"🧋", -175, 150, 110, -14}, {"🧋", 175, 150, 110, 14}}, .pattern = "⚫"},
        {.id = "rare_shop_offline_habit", .top = "#2f4a6e", .bottom = "#0a1020", .main = "📵",
         .satellites = {{"🌙", 170, -160, 120, 0}, {"😴", -170, 150, 120, 0}}, .pattern = "✨"},
        {.id = "rare_shop_late_dinner_regular", .top = "#4d3a6e", .bottom = "#140c22", .main = "🍱",
         .satellites = {{"🌙", 170, -160, 110, 0}, {"🏪", -170, 150, 120, 0}}, .pattern = "🏮"},
        {.id = "rare_shop_fake_overtime", .top = "#27305a", .bottom = "#05070f", .main = "🌃",
         .satellites = {{"💡", 0, -175, 120, 0}, {"🧥", 170, 150, 120, 8}, {"📝", -170, 150, 110, -8}},
         .pattern = "⭐"},
        {.id = "epic_shop_recovery_all", .top = "#6ad0b0", .bottom = "#123a3a", .main = "🧘",
         .satellites = {{"💊", -175, -150, 100, -10}, {"🍵", 175, -150, 100, 10}, {"❤️", 0, 185, 110, 0}},
         .pattern = "🌿"},
        {.id = "epic_shop_big_spender", .top = "#e0a0ff", .bottom = "#2a0a4a", .main = "🛍️",
         .satellites = {{"💸", 170, 150, 130, 10}, {"💳", -170, -150, 110, -12}}, .pattern = "💸"},
        {.id = "epic_shop_daily_buyer", .top = "#7a8aff", .bottom = "#161a4a", .main = "🛒",
         .satellites = {{"🌙", 170, -150, 110, 8}, {"✔️", -170, 150, 110, 0}}, .pattern = "🛒"},
        {.id = "legend_shop_completionist", .top = "#ff7a5a", .bottom = "#2a0a18", .main = "🏮",
         .satellites = {{"🏅", 170, 150, 140, 10}, {"🏮", -175, -160, 90, -10}, {"🏮", 175, -160, 90, 10}},
         .pattern = "🏮"},
        {.id = "default", .rarity = "common", .top = "#d8c8b0", .bottom = "#6a5a48", .main = "🏆",
         .satellites = {{"❔", 165, 150, 110, 10}}, .pattern = "🐟"},
    };
    return table;
}

#undef WORK
#undef FAKE
#undef COWORK
#undef FRIEND
#undef PHONE
#undef TOILET
#undef VIDEO
#undef GAME
#undef UNLOCK
#undef NIGHT
#undef HEAT
#undef ROYAL
#undef GOLDEN


// backdrop and centrepiece both switch on this. A value added here needs a case in each: without
// them the card gets only the gradient and the wallpaper emoji, and its motif floats at the origin
// with nothing behind it.
enum class Holder { Shield, Monitor, Bubble, Heart, Phone, Stall, Tv, Arcade, Padlock, Receipt, Badge, Snapshot, Burst };

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Tries the id's prefix, then "_shop_" anywhere in the id, then the rarity, so the rarity must be
// set before this is called. "rare_unlock_video" becomes a Padlock and "epic_shop_big_spender" a
// Receipt whatever their rarity; "default", which is common, falls through to Snapshot.
Holder holder_of(const Look& look) {
    struct Family {
        std::string_view prefix;
        Holder holder;
    };
    static constexpr Family FAMILIES[] = {
        {"common_work_hard", Holder::Shield},   {"common_fake_work", Holder::Monitor},
        {"common_chat_coworker", Holder::Bubble}, {"common_chat_friend", Holder::Heart},
        {"common_browse_phone", Holder::Phone}, {"common_toilet", Holder::Stall},
        {"common_watch_video", Holder::Tv},     {"common_play_game", Holder::Arcade},
        {"rare_unlock", Holder::Padlock},
    };
    for (const Family& f : FAMILIES)
        if (starts_with(look.id, f.prefix)) return f.holder;
    if (look.id.find("_shop_") != std::string_view::npos) return Holder::Receipt;
    if (look.rarity == "legendary") return Holder::Burst;
    if (look.rarity == "epic") return Holder::Snapshot;
    return look.rarity == "rare" ? Holder::Badge : Holder::Snapshot;
}

QColor with_alpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// ---- backdrops, in canvas coordinates; k is the cluster's scale ----

void stripes(QPainter& p, const QRectF& r, double k, QColor colour) {
    p.save();
    p.setClipRect(r);
    p.setPen(QPen(colour, 26 * k));
    // Each line moves right by the full height while it climbs the full height, so it runs at 45
    // degrees. Starting one height to the left is what fills the upper left corner: in a 720 x 640
    // box with k = 1 the first line begins at x = -640 and ends exactly at the top of the left
    // edge. The clip trims the overhanging parts.
    for (double x = -r.height(); x < r.width(); x += 90 * k)
        p.drawLine(QPointF(r.left() + x, r.bottom()), QPointF(r.left() + x + r.height(), r.top()));
    p.restore();
}

void tiles(QPainter& p, const QRectF& r, double k, QColor grout) {
    p.save();
    p.setPen(QPen(grout, 3 * k));
    const double step = 72 * k;
    // The first upright stands half a step in and the first level line a third of a step down, 36
    // and 24 at k = 1, so the grid does not start with a line along the edge.
    for (double x = r.left() + step / 2; x < r.right(); x += step) p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    for (double y = r.top() + step / 3; y < r.bottom(); y += step) p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    p.restore();
}

void pixels(QPainter& p, Rng& rng, const QRectF& r, double k, QColor colour) {
    p.save();
    p.setPen(Qt::NoPen);
    const double cell = 36 * k;
    for (double y = r.top(); y < r.bottom(); y += cell)
        for (double x = r.left(); x < r.right(); x += cell)
            if (rng.uniform() < 0.16) p.fillRect(QRectF(x, y, cell - 4 * k, cell - 4 * k), colour);
    p.restore();
}

void film_strips(QPainter& p, const QRectF& r, double k) {
    const double band = 70 * k;
    for (double y : {r.top() + 24 * k, r.bottom() - 24 * k - band}) {
        p.fillRect(QRectF(r.left(), y, r.width(), band), QColor(10, 8, 12, 150));
        for (double x = r.left() + 14 * k; x < r.right(); x += 46 * k)
            panel(p, QRectF(x, y + 16 * k, 24 * k, band - 32 * k), 4 * k, QColor(255, 255, 255, 70));
    }
}

void notification_pills(QPainter& p, Rng& rng, const QRectF& r, double k) {
    for (int i = 0; i < 7; ++i) {
        // The ranges let a pill stick out by up to 40 on the left and begin as late as 120 before
        // the right edge, so with k = 1 even the shortest, 150 wide, can be cut there by 30.
        const QRectF pill(rng.range(r.left() - 40 * k, r.right() - 120 * k), rng.range(r.top(), r.bottom() - 50 * k),
                          rng.range(150, 240) * k, 46 * k);
        panel(p, pill, 23 * k, QColor(255, 255, 255, 34));
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(QPointF(pill.left() + 24 * k, pill.center().y()), 12 * k, 12 * k);
        p.restore();
        panel(p, QRectF(pill.left() + 46 * k, pill.center().y() - 5 * k, pill.width() * 0.55, 10 * k), 5 * k,
              QColor(255, 255, 255, 48));
    }
}

void honeycomb(QPainter& p, const QRectF& r, double k, QColor colour) {
    p.save();
    p.setPen(QPen(colour, 3 * k));
    p.setBrush(Qt::NoBrush);
    const double s = 54 * k;
    const double h = std::sqrt(3.0) * s;
    int row = 0;
    // Rows are half a hexagon apart, and odd rows shift by 1.5 sides; with 3 sides between centres
    // in a row, neighbours then meet edge to edge. The loops begin one hexagon outside the
    // rectangle so that cut cells fill its borders.
    for (double y = r.top() - h; y < r.bottom() + h; y += h / 2, ++row)
        for (double x = r.left() - s + (row % 2 ? 1.5 * s : 0); x < r.right() + s; x += 3 * s) {
            QPainterPath hex;
            for (int i = 0; i < 6; ++i) {
                const double a = i * std::numbers::pi / 3;
                const QPointF pt(x + s * std::cos(a), y + s * std::sin(a));
                if (i == 0) hex.moveTo(pt);
                else hex.lineTo(pt);
            }
            hex.closeSubpath();
            p.drawPath(hex);
        }
    p.restore();
}

void cork(QPainter& p, Rng& rng, const QRectF& r, double k) {
    p.save();
    p.setPen(Qt::NoPen);
    // The number of specks is fixed and their size follows k, so a shape scaled down in proportion
    // keeps the same density.
    for (int i = 0; i < 260; ++i) {
        p.setBrush(QColor(rng.uniform() < 0.5 ? QColor(60, 30, 10, 40) : QColor(255, 230, 190, 36)));
        p.drawEllipse(QPointF(rng.range(r.left(), r.right()), rng.range(r.top(), r.bottom())), 4 * k, 3 * k);
    }
    p.restore();
}

// The night shop's striped awning across the top, scalloped along its edge.
void awning(QPainter& p, const QRectF& r, double k, QColor stripe) {
    const double depth = 92 * k;
    // At least five stripes, however narrow the shape; 720 wide at k = 1 gives eight, each 90.
    // Dividing the width by the count afterwards makes them fill it without a remainder.
    const int count = std::max(5, int(r.width() / (90 * k)));
    const double w = r.width() / count;
    p.save();
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), depth * 0.5), QColor(20, 14, 30, 140));
    for (int i = 0; i < count; ++i) {
        QPainterPath s;
        const double x = r.left() + i * w;
        s.moveTo(x, r.top());
        s.lineTo(x + w, r.top());
        s.lineTo(x + w, r.top() + depth);
        // Qt counts angles anticlockwise from three o'clock, so -180 runs from the right end down
        // and round to the left, which makes the scallop hang. The circle's centre is at the
        // stripe's lower edge, where the previous line stopped.
        s.arcTo(QRectF(x, r.top() + depth - w / 2, w, w), 0, -180);
        s.closeSubpath();
        p.setBrush(i % 2 ? QColor("#fff3e0") : stripe);
        p.drawPath(s);
    }
    p.restore();
}

void string_lights(QPainter& p, const QRectF& r, double k) {
    QPainterPath wire;
    // Low enough to clear the awning that backdrop paints last: with stripes 90 wide at k = 1 the
    // scallops end at 92 + 45 = 137, and the wire starts at 150.
    const double y = r.top() + 150 * k;
    wire.moveTo(r.left(), y);
    // A quadratic curve reaches half way to its control point, so the wire sags 45 at the middle,
    // not 90.
    wire.quadTo(r.center().x(), y + 90 * k, r.right(), y);
    p.save();
    p.setPen(QPen(QColor(255, 230, 180, 130), 3 * k));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wire);
    p.setPen(Qt::NoPen);
    // Nine bulbs, from 10 % to 90 % of the wire; leaving out 0 and 10 keeps them off the picture's
    // edges.
    for (int i = 1; i < 10; ++i) {
        const QPointF at = wire.pointAtPercent(i / 10.0);
        glow(p, at + QPointF(0, 10 * k), 30 * k, QColor(255, 200, 110, 150));
        p.setBrush(QColor(255, 226, 150));
        p.drawEllipse(at + QPointF(0, 10 * k), 7 * k, 9 * k);
    }
    p.restore();
}

// Paints from back to front: gradient, the holder's own decoration, the faint emoji, and for a
// receipt the awning on top. The decorations draw from rng in differing amounts, so adding or
// removing a random step in one of them moves the emoji scattered after it, and whatever is random
// later in the card.
void backdrop(QPainter& p, Rng& rng, const Look& look, Holder holder, const QRectF& r, double k) {
    const QColor top(look.top);
    three_stop_gradient(p, r, top, top.darker(135), QColor(look.bottom));
    switch (holder) {
        case Holder::Shield: stripes(p, r, k, QColor(255, 255, 255, 16)); break;
        case Holder::Monitor: {
            const QRectF wood(r.left(), r.bottom() - 110 * k, r.width(), 110 * k);
            vertical_gradient(p, wood, palette("wood").darker(130), palette("wood").darker(220));
            break;
        }
        case Holder::Bubble:
        case Holder::Heart: bokeh(p, rng, r, 22, QColor(255, 255, 255, 34), 80 * k); break;
        case Holder::Phone: notification_pills(p, rng, r, k); break;
        case Holder::Stall: tiles(p, r, k, QColor(255, 255, 255, 44)); break;
        case Holder::Tv: film_strips(p, r, k); break;
        case Holder::Arcade: pixels(p, rng, r, k, QColor(255, 255, 255, 26)); break;
        case Holder::Padlock:
            // The longer side is a long enough radius, as the corners are nearer than that: in a
            // 720 x 1280 canvas they are about 734 from the centre.
            rays(p, r.center(), std::max(r.width(), r.height()), 14, QColor(255, 255, 255, 40), rng.range(0, 1));
            break;
        case Holder::Receipt:
            string_lights(p, r, k);
            bokeh(p, rng, r, 14, QColor(255, 190, 120, 30), 60 * k);
            break;
        case Holder::Badge: honeycomb(p, r, k, QColor(255, 255, 255, 22)); break;
        case Holder::Snapshot: cork(p, rng, r, k); break;
        case Holder::Burst:
            rays(p, r.center(), std::max(r.width(), r.height()), 18, with_alpha(rarity_colour(look.rarity), 120),
                 rng.range(0, 1));
            break;
    }
    emoji_pattern(p, rng, r.adjusted(30 * k, 40 * k, -30 * k, -40 * k), QString::fromUtf8(look.pattern), 14, 64 * k, 0.1);
    // After the lights and the emoji, so the awning covers those that reach the top edge.
    if (holder == Holder::Receipt) awning(p, r, k, QColor(look.top).darker(120));
}

// ---- centrepieces, in cluster coordinates (origin at the centre, 720 x 640 box) ----

QPainterPath rounded(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Without inner it gives a regular polygon; with it the corners double and every second one moves
// in to inner, a star. polygon(16, 265, 0, 215) has 32 points, 11.25 degrees apart. As y points
// down, a positive turn goes clockwise: the hexagon turned by 30 degrees has a corner at the
// bottom and one at the top.
QPainterPath polygon(int corners, double radius, double turn, double inner = 0) {
    QPainterPath path;
    const int points = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
        const double a = turn + i * 2 * std::numbers::pi / points;
        const double r = inner > 0 && i % 2 ? inner : radius;
        const QPointF pt(r * std::cos(a), r * std::sin(a));
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QPainterPath shield_path() {
    QPainterPath s;
    s.moveTo(-190, -215);
    s.quadTo(0, -250, 190, -215);
    s.lineTo(200, 10);
    s.cubicTo(200, 140, 90, 210, 0, 250);
    s.cubicTo(-90, 210, -200, 140, -200, 10);
    s.closeSubpath();
    return s;
}

// Runs from the bottom tip up the left lobe to the notch and down the right one. The right half
// mirrors the left with its points in reverse order, so a control point changed on one side needs
// its twin changed too.
QPainterPath heart_path() {
    QPainterPath h;
    h.moveTo(0, 230);
    h.cubicTo(-120, 150, -270, 40, -250, -90);
    h.cubicTo(-235, -200, -90, -250, 0, -130);
    h.cubicTo(90, -250, 235, -200, 250, -90);
    h.cubicTo(270, 40, 120, 150, 0, 230);
    h.closeSubpath();
    return h;
}

QPainterPath bubble_path() {
    QPainterPath b = rounded(QRectF(-240, -190, 480, 330), 130);
    QPainterPath tail;
    tail.moveTo(-120, 110);
    tail.lineTo(-200, 225);
    tail.lineTo(-20, 130);
    tail.closeSubpath();
    // United rather than added as a second subpath, so plate strokes one outline; the tail's upper
    // corners, at y 110 and 130, lie inside the body, which ends at 140, and no line shows between
    // them.
    return b.united(tail);
}

QPainterPath receipt_path() {
    QPainterPath r;
    r.moveTo(-170, -230);
    r.lineTo(170, -230);
    r.lineTo(170, 200);
    // Eight points, 340 / 8 = 42.5 apart, make the torn edge from right to left: the first is at x
    // = 148.75 and y = 228, the next at 106.25 and 200, and so on, which gives four teeth.
    for (int i = 0; i < 8; ++i) {
        const double x = 170 - (i + 0.5) * 42.5;
        r.lineTo(x, i % 2 ? 200 : 228);
    }
    r.lineTo(-170, 200);
    r.closeSubpath();
    return r;
}

// Fills a holder's outline with the family's light colour and rims it in the rarity colour.
void plate(QPainter& p, const QPainterPath& path, const Look& look, double rim, QColor fill_top = {}) {
    const QColor tint = rarity_colour(look.rarity);
    // An invalid colour, the default argument, means the family's own lightened top colour.
    const QColor light = fill_top.isValid() ? fill_top : QColor(look.top).lighter(145);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(path.translated(0, 16));
    QLinearGradient g(path.boundingRect().topLeft(), path.boundingRect().bottomRight());
    g.setColorAt(0, light);
    g.setColorAt(1, light.darker(125));
    p.setBrush(g);
    p.setPen(QPen(tint, rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

// Draws the centrepiece and returns where the main motif sits and how large it is drawn.
std::pair<QPointF, double> centrepiece(QPainter& p, const Look& look, Holder holder) {
    const QColor tint = rarity_colour(look.rarity);
    const double rim = look.rarity == "common" ? 9 : 14;
    switch (holder) {
        case Holder::Shield:
            plate(p, shield_path(), look, rim);
            p.save();
            p.setPen(QPen(with_alpha(tint, 140), 4));
            p.setBrush(Qt::NoBrush);
            // The path is moved first and scaled after, so the shift shrinks too: the bottom tip
            // goes from 250 to 254 and then to about 208, inside the rim.
            p.drawPath(shield_path().translated(0, 4) * QTransform::fromScale(0.82, 0.82));
            p.restore();
            return {{0, -10}, 250};
        case Holder::Monitor: {
            const QRectF screen(-230, -200, 460, 300);
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor("#2b2e3a"));
            // The stand starts at y 100 while the case reaches down to 118, so painting the case
            // after it hides the joint.
            p.drawRect(QRectF(-26, 100, 52, 70));
            p.drawRoundedRect(QRectF(-110, 160, 220, 26), 10, 10);
            p.restore();
            plate(p, rounded(screen.adjusted(-18, -18, 18, 18), 24), look, rim, QColor("#3a3e4e"));
            panel(p, screen, 10, QColor(look.top).lighter(150));
            // The middle of the glass, which spans y from -200 to 100; move the screen and this
            // has to follow.
            return {{0, -50}, 230};
        }
        case Holder::Bubble: plate(p, bubble_path(), look, rim, QColor("#fffaf2")); return {{0, -25}, 240};
        case Holder::Heart: plate(p, heart_path(), look, rim, QColor(look.top).lighter(130)); return {{0, -20}, 230};
        case Holder::Phone: {
            plate(p, rounded(QRectF(-150, -250, 300, 500), 52), look, rim, QColor("#22243a"));
            panel(p, QRectF(-128, -212, 256, 420), 26, QColor(look.top).lighter(140));
            panel(p, QRectF(-44, -238, 88, 16), 8, QColor("#11121e"));
            panel(p, QRectF(-50, 222, 100, 10), 5, QColor(255, 255, 255, 160));
            return {{0, -6}, 220};
        }
        case Holder::Stall: {
            QPainterPath door = rounded(QRectF(-200, -240, 400, 500), 24);
            plate(p, door, look, rim, QColor(look.top).lighter(120));
            p.save();
            p.setPen(QPen(with_alpha(QColor(look.bottom), 120), 5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(-160, -200, 320, 420), 14, 14);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor("#e8463c"));  // occupied
            p.drawRoundedRect(QRectF(110, -10, 56, 26), 13, 13);
            p.restore();
            return {{-10, -30}, 240};
        }
        case Holder::Tv: {
            p.save();
            p.setPen(QPen(QColor("#3a3440"), 10, Qt::SolidLine, Qt::RoundCap));
            // The aerials are drawn before the case, which then covers their feet at y = -200.
            p.drawLine(QPointF(-20, -200), QPointF(-110, -290));
            p.drawLine(QPointF(20, -200), QPointF(110, -285));
            p.restore();
            plate(p, rounded(QRectF(-250, -200, 500, 370), 60), look, rim, QColor("#5a4a58"));
            // The glass stops at x = 130, which leaves the case's right side free for four knobs
            // at x = 185. Its centre, (-40, -15), is the point returned for the motif.
            panel(p, QRectF(-210, -165, 340, 300), 46, QColor(look.top).lighter(140));
            for (int i = 0; i < 4; ++i) {
                p.save();
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, 120));
                p.drawEllipse(QPointF(185, -110 + i * 50), 11, 11);
                p.restore();
            }
            return {{-40, -15}, 220};
        }
        case Holder::Arcade: {
            QPainterPath body;  // stepped corners, like pixels
            body.moveTo(-210, -230);
            body.lineTo(210, -230);
            body.lineTo(210, -200);
            body.lineTo(240, -200);
            body.lineTo(240, 200);
            body.lineTo(210, 200);
            body.lineTo(210, 230);
            body.lineTo(-210, 230);
            body.lineTo(-210, 200);
            body.lineTo(-240, 200);
            body.lineTo(-240, -200);
            body.lineTo(-210, -200);
            body.closeSubpath();
            plate(p, body, look, rim, QColor("#2c2a3a"));
            panel(p, QRectF(-190, -200, 380, 290), 6, QColor(look.top).lighter(135));
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor("#ff5a6a"));
            p.drawEllipse(QPointF(120, 160), 26, 26);
            p.setBrush(QColor("#ffd24a"));
            p.drawEllipse(QPointF(180, 140), 26, 26);
            p.setBrush(QColor(255, 255, 255, 170));
            p.drawRect(QRectF(-175, 148, 90, 26));
            p.drawRect(QRectF(-143, 116, 26, 90));
            p.restore();
            return {{0, -55}, 230};
        }
        case Holder::Padlock: {
            p.save();
            // Flat caps cut the free end off square. The body, painted later, covers the end of
            // the left leg, which stops at y = -40, 20 below the body's top edge.
            p.setPen(QPen(QColor("#dfe3ea"), 44, Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
            // The shackle is out of its right-hand hole: unlocked.
            QPainterPath shackle;
            shackle.moveTo(-110, -40);
            shackle.lineTo(-110, -150);
            // From nine o'clock, -180 goes clockwise over the top to (110, -150). The right leg
            // then stops at -125, 65 above the body.
            shackle.arcTo(QRectF(-110, -260, 220, 220), 180, -180);
            shackle.lineTo(110, -125);
            p.drawPath(shackle);
            p.restore();
            plate(p, rounded(QRectF(-210, -60, 420, 310), 48), look, rim, QColor("#ffd86a"));
            return {{0, 90}, 220};
        }
        case Holder::Receipt: {
            p.save();
            // The tilt ends with the restore, so the motif and the satellites, drawn by render
            // afterwards, stand upright on the slanted paper.
            p.rotate(-3);
            // A width of 0 would make Qt draw a one-pixel line at any scale, so the rim is made
            // too thin to notice instead.
            plate(p, receipt_path(), look, 0.01, QColor("#fffdf6"));
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 3; ++i)
                p.fillRect(QRectF(-120, 110 + i * 28, i == 2 ? 140 : 240, 10), QColor("#d2ccc0"));
            p.fillRect(QRectF(-150, 90, 300, 4), with_alpha(tint, 200));
            p.restore();
            return {{0, -60}, 230};
        }
        case Holder::Badge:
            plate(p, polygon(6, 245, std::numbers::pi / 6), look, rim);
            p.save();
            p.setPen(QPen(with_alpha(QColor(255, 255, 255), 110), 4));
            p.setBrush(Qt::NoBrush);
            p.drawPath(polygon(6, 205, std::numbers::pi / 6));
            p.restore();
            return {{0, 0}, 250};
        case Holder::Snapshot: {
            p.save();
            p.rotate(-5);
            drop_shadow(p, QRectF(-210, -245, 420, 490), 8, 14, QColor(0, 0, 0, 90));
            panel(p, QRectF(-210, -245, 420, 490), 8, QColor("#fbf8f2"), tint, 6);
            QLinearGradient g(QPointF(0, -215), QPointF(0, 150));
            g.setColorAt(0, QColor(look.top).lighter(130));
            g.setColorAt(1, QColor(look.bottom).lighter(120));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            // A 360 square on paper 420 x 490: it leaves 30 at the top and sides and 100 below,
            // the wide lower border of an instant photo.
            p.drawRect(QRectF(-180, -215, 360, 360));
            panel(p, QRectF(-70, -275, 140, 52), 4, QColor(255, 240, 180, 190));  // tape
            p.restore();
            return {{0, -40}, 250};
        }
        case Holder::Burst:
            // The glow reaches 330, beyond the star's points at 265, so a halo stays visible once
            // the plate covers its middle.
            glow(p, QPointF(0, 0), 330, QColor(255, 245, 210, 150));
            plate(p, polygon(16, 265, 0, 215), look, rim, QColor(look.top).lighter(135));
            p.save();
            p.setPen(QPen(QColor(255, 255, 255, 150), 5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(0, 0), 175, 175);
            p.restore();
            return {{0, 0}, 250};
    }
    // Each case returns, so this is reached only if holder has a value outside the enumerators.
    return {{0, 0}, 250};
}

// Names are matched as text, and one that is not listed here draws nothing, like the empty
// default.
void draw_extra(QPainter& p, std::string_view extra) {
    if (extra == "car_progress") {
        // The boss's new car, paid for one overtime at a time.
        progress_bar(p, QRectF(-150, 130, 300, 36), 0.78, QColor(0, 0, 0, 110), palette("sunny"));
    } else if (extra == "lit_button") {
        // A big round button that has just lit up.
        const QPointF c(175, -150);
        // Painted before the button, so the light spreads from behind it; the button stands to the
        // upper right, since the only card that names it has its satellite in the upper left.
        glow(p, c, 130, QColor(255, 240, 150, 200));
        p.save();
        p.setPen(QPen(QColor("#8a5a20"), 8));
        p.setBrush(QColor("#ffd24a"));
        p.drawEllipse(c, 62, 62);
        p.setBrush(QColor("#fff3b0"));
        p.drawEllipse(c, 38, 38);
        p.restore();
    }
}

// Draws all three stars for a tiered card and colours the first tier of them: tier 2 gives two
// sunny ones and a faint one. Tier 0, the default, draws none, so untiered cards show no empty
// stars.
void draw_tier_pips(QPainter& p, int tier, double y) {
    if (tier <= 0) return;
    const double gap = 62;
    p.save();
    for (int i = 0; i < 3; ++i) {
        const QPointF c((i - 1) * gap, y);
        QPainterPath s;
        for (int n = 0; n < 10; ++n) {
            // Starts straight up and steps by 36 degrees; with ten points and radii alternating
            // between 26 and 11 this is a five-pointed star.
            const double a = -std::numbers::pi / 2 + n * std::numbers::pi / 5;
            const double r = n % 2 == 0 ? 26 : 11;
            const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * r;
            if (n == 0) s.moveTo(pt);
            else s.lineTo(pt);
        }
        s.closeSubpath();
        p.setPen(QPen(QColor(0, 0, 0, 110), 3));
        p.setBrush(i < tier ? palette("sunny") : QColor(255, 255, 255, 70));
        p.drawPath(s);
    }
    p.restore();
}

// Works in canvas pixels, without k, so the frame has the same thickness on a small shape as on a
// large one. The last branch serves every rarity that is neither common nor rare; only the exact
// text "legendary" gets the heavier strokes, bigger gems and sparkles.
void draw_frame(QPainter& p, std::string_view rarity, Rng& rng, double W, double H) {
    const QColor tint = rarity_colour(rarity);
    p.save();
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its line, so the widest one, 22, reaches 11 outwards and ends 7 from the
    // canvas edge.
    const QRectF outer(18, 18, W - 36, H - 36);
    if (rarity == "common") {
        p.setPen(QPen(tint, 6));
        p.drawRoundedRect(outer, 30, 30);
    } else if (rarity == "rare") {
        p.setPen(QPen(tint, 8));
        p.drawRoundedRect(outer, 30, 30);
        p.setPen(QPen(with_alpha(tint, 140), 3));
        p.drawRoundedRect(outer.adjusted(16, 16, -16, -16), 20, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        for (QPointF c : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
            // The comparisons pick the sign, so each corner moves towards the middle: (18, 18)
            // becomes (52, 52).
            const QPointF in = c + QPointF(c.x() < W / 2 ? 34 : -34, c.y() < H / 2 ? 34 : -34);
            p.drawEllipse(in, 10, 10);
        }
    } else {
        const bool legend = rarity == "legendary";
        const QColor deep = tint.darker(160);
        // The dark stroke goes under a narrower bright one on the same line and shows as an edge
        // on both sides, 6 wide for legendary, (22 - 10) / 2, and 4.5 for epic.
        p.setPen(QPen(deep, legend ? 22 : 16));
        p.drawRoundedRect(outer, 34, 34);
        p.setPen(QPen(tint, legend ? 10 : 7));
        p.drawRoundedRect(outer, 34, 34);
        p.setPen(QPen(tint, 3));
        p.drawRoundedRect(outer.adjusted(22, 22, -22, -22), 22, 22);
        // Corner ornaments: diamonds for epic, larger gems for legendary.
        for (QPointF c : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
            const QPointF in = c + QPointF(c.x() < W / 2 ? 40 : -40, c.y() < H / 2 ? 40 : -40);
            p.setPen(QPen(deep, 4));
            p.setBrush(tint);
            // Four corners from a start of -90 degrees give a diamond standing on its tip; with
            // radius 30 around (58, 58) it spans 28 to 88 and stays on the canvas.
            p.drawPath(polygon(4, legend ? 30 : 22, -std::numbers::pi / 2).translated(in));
        }
        if (legend) sparkles(p, rng, QRectF(40, 40, W - 80, H - 80), 26, QColor(255, 240, 180, 230), 22);
    }
    p.restore();
}

// Draws one card at one shape, back to front: backdrop, legendary rays, the cluster under a moved
// and scaled painter, then the frame in canvas pixels. The rng is shared by backdrop, rays and
// frame, so their order also fixes what is scattered where.
QImage render(const Look& look, const ArtShape& shape) {
    const double W = shape.width, H = shape.height;
    QImage img = new_canvas(shape.width, shape.height, Qt::black);
    QPainter p(&img);
    set_quality(p);
    // The same seed for every shape, so the scattered decoration is the card's own everywhere.
    Rng rng(QString::fromLatin1(look.id.data(), qsizetype(look.id.size())));
    const Holder holder = holder_of(look);
    const bool tall = H / W > 1.4;
    // The largest scale at which the box fits. For a tall shape the width is the tighter side: 720
    // x 1280 gives 1, a 360 x 320 one gives 0.5, and 1280 x 640 is held to 1 by its height.
    const double k = tall ? W / CLUSTER_W : std::min(W / CLUSTER_W, H / CLUSTER_H);
    // Under the shop's awning the cluster sits a little lower.
    const double drop = holder == Holder::Receipt ? 40 * k : 0;
    // Slightly above the middle on a tall shape, where the pips go further down: 1280 high puts
    // the centre at 601.6 instead of 640.
    const QPointF centre(W / 2, (tall ? H * 0.47 : H / 2) + drop);

    backdrop(p, rng, look, holder, QRectF(0, 0, W, H), k);
    // A Burst already has its rays from the backdrop; this gives them to legendary cards with
    // another holder, such as a receipt.
    if (look.rarity == "legendary" && holder != Holder::Burst)
        rays(p, centre, 560 * k, 16, with_alpha(rarity_colour(look.rarity), 90), rng.range(0, 1));

    p.save();
    // Move first, then scale, so the cluster's origin lands on centre and its units become k
    // pixels. On a 360 x 320 shape with no drop, a satellite at (165, 150) is drawn at (178.2,
    // 162) in the cluster, which is (269.1, 241) on the canvas.
    p.translate(centre);
    p.scale(k, k);
    const auto [motif_at, motif_size] = centrepiece(p, look, holder);
    // The look's main may be the empty string, which starts with its null byte; then the
    // satellites are the motif.
    if (*look.main) emoji(p, motif_at, motif_size, QString::fromUtf8(look.main));
    for (const Satellite& s : look.satellites)
        emoji(p, QPointF(s.dx, s.dy) * 1.08, s.size * 1.2, QString::fromUtf8(s.emoji), s.rotation);
    draw_extra(p, look.extra);
    // On a tall card the pips go to 330, below the box's half height of 320, as there is room;
    // otherwise 262 plus the star's 26 ends at 288, inside the box.
    draw_tier_pips(p, look.tier, tall ? 330 : 262);
    p.restore();

    if (shape.framed) draw_frame(p, look.rarity, rng, W, H);
    p.end();
    return img;
}

}  // namespace

// The catalogue says which pictures there are and the rarity each is framed in; the looks give
// them their colours and motifs. An achievement without a look makes its files fail to write,
// so the run fails instead of the game showing it without a picture.
Jobs achievement_jobs() {
    struct Picture {
        std::string_view id;
        std::optional<Look> look;
    };
    // Static because the jobs keep references into it and may run after this function has
    // returned; a local vector would leave them dangling. Filled once and not changed later, so
    // its elements do not move.
    static const std::vector<Picture> pictures = [] {
        // Returns a copy of the first matching row, so the rarity can be set without touching the
        // shared table.
        const auto look_of = [](std::string_view id) -> std::optional<Look> {
            for (const Look& look : looks())
                if (look.id == id) return look;
            return std::nullopt;
        };
        std::vector<Picture> out;
        for (const deskfish::AchievementDef& a : deskfish::ACHIEVEMENT_TABLE) {
            std::optional<Look> look = look_of(a.id);
            // Look keeps only a view, so the text that rarity_id returns has to live as long as
            // these pictures.
            if (look) look->rarity = deskfish::rarity_id(a.rarity);
            out.push_back({a.id, std::move(look)});
        }
        // Not part of the catalogue loop, so it keeps the rarity "common" written in its own row.
        out.push_back({"default", look_of("default")});
        return out;
    }();
    Jobs jobs;
    for (const Picture& picture : pictures) {
        const QString id = QString::fromLatin1(picture.id.data(), qsizetype(picture.id.size()));
        for (const ArtShape& shape : ACHIEVEMENT_SHAPES) {
            // An empty folder name stands for the popup shape, so "default" goes to
            // assets/achievement_art/popup/default.webp. The first character is read to tell, so
            // the folder must not be null.
            const QString folder = *shape.folder ? QStringLiteral("assets/achievement_art/%1/").arg(QLatin1String(shape.folder))
                                                 : QStringLiteral("assets/achievement_art/popup/");
            // The picture is drawn only when the job's image function is called; building the list
            // paints nothing.
            jobs.push_back({.path = folder + id + QStringLiteral(".webp"),
                            .image = [&picture, &shape] { return picture.look ? render(*picture.look, shape) : QImage(); },
                            .bytes = {}});
        }
    }
    return jobs;
}

}  // namespace assetgen
