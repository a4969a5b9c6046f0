// Portrait achievement cards: a medallion with the feat's motif, framed by rarity.

#include "Job.h"
#include "Paint.h"
#include "Palette.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <string_view>

namespace assetgen {
namespace {

constexpr int W = 720;
constexpr int H = 1280;
constexpr QPointF CENTRE{360, 620};
constexpr double MEDAL_R = 232;

// A smaller emoji placed around the main motif, offset from the medallion centre.
struct Satellite {
    const char* emoji;
    double dx, dy, size, rotation;
};

struct Look {
    std::string_view id;
    std::string_view rarity;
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

const std::vector<Look>& looks() {
    static const std::vector<Look> table{
        {.id = "common_work_hard_t1", .rarity = "common", .top = "#7d9fd4", .bottom = "#34467a", .main = "🔋",
         .satellites = {{"💼", 165, 150, 130, -12}}, .pattern = "⚡", .tier = 1},
        {.id = "common_work_hard_t2", .rarity = "rare", WORK, .main = "🧪",
         .satellites = {{"💪", 170, 145, 140, 10}, {"📈", -175, -150, 110, -10}}, .pattern = "📄", .tier = 2},
        {.id = "common_work_hard_t3", .rarity = "epic", .top = "#4d6fb0", .bottom = "#141c3a", .main = "🚗",
         .satellites = {{"💰", -170, -160, 110, -8}}, .pattern = "💵", .tier = 3, .extra = "car_progress"},
        {.id = "common_fake_work_t1", .rarity = "common", .top = "#74c1bc", .bottom = "#2a5a60", .main = "⌨️",
         .satellites = {{"😶", 165, 150, 120, 8}}, .pattern = "…", .tier = 1},
        {.id = "common_fake_work_t2", .rarity = "rare", FAKE, .main = "📊",
         .satellites = {{"👀", 170, 150, 130, -6}, {"🖱️", -170, 150, 100, 14}}, .pattern = "📎", .tier = 2},
        {.id = "common_fake_work_t3", .rarity = "epic", .top = "#3b8c8a", .bottom = "#10262d", .main = "🎭",
         .satellites = {{"📊", 175, 150, 120, 12}, {"⌨️", -175, 150, 110, -12}}, .pattern = "🎭", .tier = 3},
        {.id = "common_chat_coworker_t1", .rarity = "common", .top = "#f6c08a", .bottom = "#9a5a34", .main = "☕",
         .satellites = {{"💬", 160, -150, 120, 8}}, .pattern = "☕", .tier = 1},
        {.id = "common_chat_coworker_t2", .rarity = "rare", COWORK, .main = "🗣️",
         .satellites = {{"👂", 175, 120, 120, 0}, {"🍉", -170, 160, 110, -12}}, .pattern = "💬", .tier = 2},
        {.id = "common_chat_coworker_t3", .rarity = "epic", .top = "#e08a3c", .bottom = "#4e2416", .main = "🤝",
         .satellites = {{"🍉", -175, -150, 110, -10}, {"☕", 175, 150, 110, 10}, {"💬", 170, -160, 100, 8}},
         .pattern = "🍉", .tier = 3},
        {.id = "common_chat_friend_t1", .rarity = "common", .top = "#f7b3c9", .bottom = "#8e4466", .main = "👋",
         .satellites = {{"📱", 165, 140, 120, 12}, {"💌", -160, -150, 90, -10}}, .pattern = "💗", .tier = 1},
        {.id = "common_chat_friend_t2", .rarity = "rare", FRIEND, .main = "😂",
         .satellites = {{"💬", 170, -150, 120, 6}, {"📱", -170, 150, 110, -14}}, .pattern = "😂", .tier = 2},
        {.id = "common_chat_friend_t3", .rarity = "epic", .top = "#e0628f", .bottom = "#3e1230", .main = "💞",
         .satellites = {{"🌐", -175, -150, 110, 0}, {"📱", 175, 150, 110, 12}}, .pattern = "💕", .tier = 3},
        {.id = "common_browse_phone_t1", .rarity = "common", .top = "#b1a6f5", .bottom = "#3e3680", .main = "📱",
         .satellites = {{"👆", 160, 150, 120, -10}}, .pattern = "📰", .tier = 1},
        {.id = "common_browse_phone_t2", .rarity = "rare", PHONE, .main = "📰",
         .satellites = {{"🔥", 170, 150, 120, 8}, {"👍", -170, 150, 100, -10}}, .pattern = "❤️", .tier = 2},
        {.id = "common_browse_phone_t3", .rarity = "epic", .top = "#6a58e0", .bottom = "#140f3a", .main = "🌀",
         .satellites = {{"📱", 0, 0, 170, 0}, {"👆", 175, 160, 100, -10}}, .pattern = "🌀", .tier = 3},
        {.id = "common_toilet_t1", .rarity = "common", .top = "#a3e3ee", .bottom = "#2d7088", .main = "🚽",
         .satellites = {{"🧻", 165, 150, 120, 10}}, .pattern = "💧", .tier = 1},
        {.id = "common_toilet_t2", .rarity = "rare", TOILET, .main = "🚻",
         .satellites = {{"⏱️", 170, 150, 120, 10}, {"🧻", -170, 150, 100, -12}}, .pattern = "🫧", .tier = 2},
        {.id = "common_toilet_t3", .rarity = "epic", .top = "#4bb6cc", .bottom = "#0f2f44", .main = "🚽",
         .satellites = {{"👑", 0, -190, 140, -8}, {"🧻", 175, 150, 100, 12}}, .pattern = "🧻", .tier = 3},
        {.id = "common_watch_video_t1", .rarity = "common", .top = "#f59a9a", .bottom = "#7c2a3e", .main = "📺",
         .satellites = {{"🍿", 165, 150, 120, 10}}, .pattern = "▶️", .tier = 1},
        {.id = "common_watch_video_t2", .rarity = "rare", VIDEO, .main = "🎬",
         .satellites = {{"🎧", 170, 150, 120, 10}, {"🍿", -170, 150, 100, -10}}, .pattern = "🎞️", .tier = 2},
        {.id = "common_watch_video_t3", .rarity = "epic", .top = "#d94b5a", .bottom = "#2e0a18", .main = "📽️",
         .satellites = {{"🛋️", 175, 150, 120, 0}, {"🍿", -175, 150, 110, -10}}, .pattern = "🎬", .tier = 3},
        {.id = "common_play_game_t1", .rarity = "common", .top = "#b6e69a", .bottom = "#3b6e34", .main = "🎮",
         .satellites = {{"🕹️", 165, 150, 120, -10}}, .pattern = "⭐", .tier = 1},
        {.id = "common_play_game_t2", .rarity = "rare", GAME, .main = "👾",
         .satellites = {{"🎮", 170, 150, 120, 10}, {"⭐", -170, -150, 100, 12}}, .pattern = "👾", .tier = 2},
        {.id = "common_play_game_t3", .rarity = "epic", .top = "#62b84a", .bottom = "#0f2b12", .main = "🏆",
         .satellites = {{"🎮", 175, 150, 120, 10}, {"👾", -175, 150, 110, -10}}, .pattern = "🎮", .tier = 3},
        {.id = "rare_unlock_chat_friend", .rarity = "rare", UNLOCK, .main = "💬",
         .satellites = {{"🔓", 170, 150, 130, 10}}, .pattern = "🔑"},
        {.id = "rare_unlock_video", .rarity = "rare", .top = "#a9d8f0", .bottom = "#2a4f7a", .main = "📺",
         .satellites = {{"🔓", 170, 150, 130, 10}}, .pattern = "🔑"},
        {.id = "rare_unlock_play_game", .rarity = "rare", .top = "#c6e59a", .bottom = "#3a5f2a", .main = "🎮",
         .satellites = {{"🔓", 170, 150, 130, 10}}, .pattern = "🔑"},
        {.id = "rare_unlock_sick_leave", .rarity = "rare", .top = "#ffe1a1", .bottom = "#8a5a20", .main = "🤒",
         .satellites = {{"🔓", -170, -150, 110, -10}}, .pattern = "💡", .extra = "lit_button"},
        {.id = "rare_hemorrhoids", .rarity = "rare", .top = "#ffb3a8", .bottom = "#8a3a3a", .main = "🍑",
         .satellites = {{"⚠️", 170, -150, 110, 10}, {"🪑", -170, 150, 110, 0}}, .pattern = "💢"},
        {.id = "rare_high_stress_qte_win", .rarity = "rare", .top = "#9fb8ff", .bottom = "#2b3570", .main = "😰",
         .satellites = {{"✅", 170, 150, 130, 0}, {"💦", -150, -160, 100, 0}}, .pattern = "💦"},
        {.id = "rare_day1_fail_saved", .rarity = "rare", .top = "#fff0a8", .bottom = "#8a7a2a", .main = "🐣",
         .satellites = {{"🛟", 170, 150, 140, 10}, {"1️⃣", -170, -160, 100, -8}}, .pattern = "🪶"},
        {.id = "epic_four_slack_one_day", .rarity = "epic", .top = "#6fd0ff", .bottom = "#10336a", .main = "",
         .satellites = {{"🐟", -95, -95, 170, -15}, {"🐠", 95, -95, 170, 15}, {"🐡", -95, 95, 170, 15},
                        {"🐟", 95, 95, 170, -15}},
         .pattern = "🫧"},
        {.id = "epic_swing_route", .rarity = "epic", .top = "#ffd1a1", .bottom = "#5a2f6e", .main = "⚖️",
         .satellites = {{"😇", -175, 150, 120, -12}, {"😈", 175, 150, 120, 12}}, .pattern = "↔️"},
        {.id = "epic_overheated_trigger", .rarity = "epic", HEAT, .main = "🥵",
         .satellites = {{"🔥", 170, 150, 140, 10}, {"🌡️", -170, -150, 120, -12}}, .pattern = "🔥"},
        {.id = "legend_overheated_content", .rarity = "legendary", .top = "#ff8a5c", .bottom = "#3a0a22", .main = "🔁",
         .satellites = {{"📱", 0, 0, 150, 0}, {"🔥", 175, 160, 120, 10}, {"🔥", -175, 160, 100, -10}},
         .pattern = "🔥"},
        {.id = "legend_hemorrhoids_toilet", .rarity = "legendary", GOLDEN, .main = "🚽",
         .satellites = {{"🍑", 175, 150, 130, 12}, {"👑", 0, -200, 130, 0}}, .pattern = "🧻"},
        {.id = "legend_breakdown_sick_leave", .rarity = "legendary", .top = "#ffb0b0", .bottom = "#4a0f1e", .main = "🆘",
         .satellites = {{"🛌", 170, 160, 140, 0}, {"😵‍💫", -175, -150, 110, 0}}, .pattern = "🩹"},
        {.id = "legend_reliable_sneaky_slack", .rarity = "legendary", ROYAL, .main = "",
         .satellites = {{"😇", -95, -20, 210, -8}, {"😈", 95, 40, 210, 8}, {"🐟", 0, 175, 110, 0}},
         .pattern = "🎭"},
        {.id = "legend_overheated_qte_fail", .rarity = "legendary", .top = "#ff9a3c", .bottom = "#40080a", .main = "💥",
         .satellites = {{"🤯", 0, 0, 180, 0}, {"🚨", 175, -160, 110, 10}}, .pattern = "💢"},
        {.id = "legend_high_sus_survivor", .rarity = "legendary", .top = "#9ad6ff", .bottom = "#0d1d3a", .main = "🐟",
         .satellites = {{"🔪", 0, -175, 150, -35}, {"👁️", -175, 150, 110, 0}, {"👁️", 175, 150, 110, 0}},
         .pattern = "⚠️"},
        {.id = "rare_shop_snack_addict", .rarity = "rare", NIGHT, .main = "",
         .satellites = {{"🍪", -110, -60, 170, -12}, {"🍫", 110, -60, 170, 12}, {"🍬", 0, 110, 170, 0}},
         .pattern = "🏮"},
        {.id = "rare_shop_noise_cancel_fan", .rarity = "rare", .top = "#4a5a9a", .bottom = "#121633", .main = "",
         .satellites = {{"🎧", -90, -50, 210, -14}, {"🎧", 95, 60, 210, 14}, {"🔇", 175, -170, 90, 0}},
         .pattern = "🎵"},
        {.id = "rare_shop_stress_toy_fan", .rarity = "rare", .top = "#5b4a8a", .bottom = "#1a1233", .main = "🎯",
         .satellites = {{"🧸", 170, 150, 130, 10}, {"💢", -170, -150, 90, 0}}, .pattern = "🎯"},
        {.id = "rare_shop_bubble_tea_fan", .rarity = "rare", .top = "#a0785a", .bottom = "#2a1a12", .main = "🧋",
         .satellites = {{"🧋", -175, 150, 110, -14}, {"🧋", 175, 150, 110, 14}}, .pattern = "⚫"},
        {.id = "rare_shop_offline_habit", .rarity = "rare", .top = "#2f4a6e", .bottom = "#0a1020", .main = "📵",
         .satellites = {{"🌙", 170, -160, 120, 0}, {"😴", -170, 150, 120, 0}}, .pattern = "✨"},
        {.id = "rare_shop_late_dinner_regular", .rarity = "rare", .top = "#4d3a6e", .bottom = "#140c22", .main = "🍱",
         .satellites = {{"🌙", 170, -160, 110, 0}, {"🏪", -170, 150, 120, 0}}, .pattern = "🏮"},
        {.id = "rare_shop_fake_overtime", .rarity = "rare", .top = "#27305a", .bottom = "#05070f", .main = "🌃",
         .satellites = {{"💡", 0, -175, 120, 0}, {"🧥", 170, 150, 120, 8}, {"📝", -170, 150, 110, -8}},
         .pattern = "⭐"},
        {.id = "epic_shop_recovery_all", .rarity = "epic", .top = "#6ad0b0", .bottom = "#123a3a", .main = "🧘",
         .satellites = {{"💊", -175, -150, 100, -10}, {"🍵", 175, -150, 100, 10}, {"❤️", 0, 185, 110, 0}},
         .pattern = "🌿"},
        {.id = "epic_shop_big_spender", .rarity = "epic", .top = "#e0a0ff", .bottom = "#2a0a4a", .main = "🛍️",
         .satellites = {{"💸", 170, 150, 130, 10}, {"💳", -170, -150, 110, -12}}, .pattern = "💸"},
        {.id = "epic_shop_daily_buyer", .rarity = "epic", .top = "#7a8aff", .bottom = "#161a4a", .main = "📅",
         .satellites = {{"🛒", 170, 150, 130, 8}, {"✔️", -170, -150, 100, 0}}, .pattern = "🛒"},
        {.id = "legend_shop_completionist", .rarity = "legendary", .top = "#ff7a5a", .bottom = "#2a0a18", .main = "🏮",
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

void draw_extra(QPainter& p, std::string_view extra) {
    if (extra == "car_progress") {
        // The boss's new car, paid for one overtime at a time.
        const QRectF bar(CENTRE.x() - 210, CENTRE.y() + MEDAL_R + 60, 420, 46);
        progress_bar(p, bar, 0.78, QColor(0, 0, 0, 110), palette("sunny"));
    } else if (extra == "lit_button") {
        // A big round button that has just lit up.
        const QPointF c(CENTRE.x() + 160, CENTRE.y() + 160);
        glow(p, c, 150, QColor(255, 240, 150, 200));
        p.save();
        p.setPen(QPen(QColor("#8a5a20"), 8));
        p.setBrush(QColor("#ffd24a"));
        p.drawEllipse(c, 70, 70);
        p.setBrush(QColor("#fff3b0"));
        p.drawEllipse(c, 44, 44);
        p.restore();
    }
}

// The night-shop family hangs a string of lanterns above its medallion.
void draw_lanterns(QPainter& p) {
    QPainterPath wire;
    wire.moveTo(30, 250);
    wire.quadTo(360, 390, 690, 250);
    p.save();
    p.setPen(QPen(QColor(255, 230, 180, 160), 4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wire);
    p.restore();
    for (int i = 0; i < 5; ++i) {
        const QPointF at = wire.pointAtPercent(0.1 + i * 0.2);
        glow(p, at + QPointF(0, 34), 60, QColor(255, 150, 80, 120));
        emoji(p, at + QPointF(0, 34), 62, QStringLiteral("🏮"), (i - 2) * 4.0);
    }
}

void draw_frame(QPainter& p, std::string_view rarity, Rng& rng) {
    const QColor tint = rarity_colour(rarity);
    p.save();
    p.setBrush(Qt::NoBrush);
    const QRectF outer(18, 18, W - 36, H - 36);
    if (rarity == "common") {
        p.setPen(QPen(tint, 6));
        p.drawRoundedRect(outer, 30, 30);
    } else if (rarity == "rare") {
        p.setPen(QPen(tint, 8));
        p.drawRoundedRect(outer, 30, 30);
        QColor thin = tint;
        thin.setAlphaF(0.55f);
        p.setPen(QPen(thin, 3));
        p.drawRoundedRect(outer.adjusted(16, 16, -16, -16), 20, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        for (QPointF c : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
            const QPointF in = c + QPointF(c.x() < W / 2 ? 34 : -34, c.y() < H / 2 ? 34 : -34);
            p.drawEllipse(in, 10, 10);
        }
    } else {
        const bool legend = rarity == "legendary";
        QColor deep = tint.darker(160);
        p.setPen(QPen(deep, legend ? 22 : 16));
        p.drawRoundedRect(outer, 34, 34);
        p.setPen(QPen(tint, legend ? 10 : 7));
        p.drawRoundedRect(outer, 34, 34);
        p.setPen(QPen(tint, 3));
        p.drawRoundedRect(outer.adjusted(22, 22, -22, -22), 22, 22);
        // Corner ornaments: diamonds for epic, crowned gems for legendary.
        for (QPointF c : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
            const QPointF in = c + QPointF(c.x() < W / 2 ? 40 : -40, c.y() < H / 2 ? 40 : -40);
            QPainterPath d;
            const double r = legend ? 30 : 22;
            d.moveTo(in + QPointF(0, -r));
            d.lineTo(in + QPointF(r, 0));
            d.lineTo(in + QPointF(0, r));
            d.lineTo(in + QPointF(-r, 0));
            d.closeSubpath();
            p.setPen(QPen(deep, 4));
            p.setBrush(tint);
            p.drawPath(d);
        }
        if (legend) sparkles(p, rng, QRectF(40, 40, W - 80, H - 80), 26, QColor(255, 240, 180, 230), 22);
    }
    p.restore();
}

void draw_tier_pips(QPainter& p, int tier) {
    if (tier <= 0) return;
    const double y = CENTRE.y() + MEDAL_R + 150;
    const double gap = 70;
    const double x0 = CENTRE.x() - gap * (3 - 1) / 2.0;
    p.save();
    for (int i = 0; i < 3; ++i) {
        const QPointF c(x0 + i * gap, y);
        QPainterPath s;
        for (int k = 0; k < 10; ++k) {
            const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
            const double r = k % 2 == 0 ? 26 : 11;
            const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * r;
            if (k == 0) s.moveTo(pt);
            else s.lineTo(pt);
        }
        s.closeSubpath();
        p.setPen(QPen(QColor(0, 0, 0, 90), 3));
        p.setBrush(i < tier ? palette("sunny") : QColor(255, 255, 255, 50));
        p.drawPath(s);
    }
    p.restore();
}

QImage render(const Look& look) {
    QImage img = new_canvas(W, H, Qt::black);
    QPainter p(&img);
    set_quality(p);
    Rng rng(QString::fromLatin1(look.id.data(), qsizetype(look.id.size())));
    const QColor tint = rarity_colour(look.rarity);

    three_stop_gradient(p, QRectF(0, 0, W, H), QColor(look.top), QColor(look.top).darker(135),
                        QColor(look.bottom));
    bokeh(p, rng, QRectF(0, 0, W, H), 18, QColor(255, 255, 255, 28), 70);
    emoji_pattern(p, rng, QRectF(40, 60, W - 80, H - 120), QString::fromUtf8(look.pattern), 22, 70, 0.13);

    if (look.rarity == "epic" || look.rarity == "legendary") {
        QColor r = tint;
        r.setAlpha(look.rarity == "legendary" ? 110 : 70);
        rays(p, CENTRE, 560, look.rarity == "legendary" ? 18 : 12, r, rng.range(0, 1));
    }
    glow(p, CENTRE, MEDAL_R * 1.6, QColor(255, 255, 255, 70));
    if (look.id.find("_shop_") != std::string_view::npos) draw_lanterns(p);

    // The medallion: a lighter disc with a rim in the rarity colour.
    p.save();
    QRadialGradient disc(CENTRE - QPointF(60, 80), MEDAL_R * 1.3);
    disc.setColorAt(0, QColor(look.top).lighter(150));
    disc.setColorAt(1, QColor(look.top).darker(110));
    p.setBrush(QColor(0, 0, 0, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(CENTRE + QPointF(0, 14), MEDAL_R + 6, MEDAL_R + 6);
    p.setBrush(disc);
    p.setPen(QPen(tint, look.rarity == "common" ? 10 : 16));
    p.drawEllipse(CENTRE, MEDAL_R, MEDAL_R);
    p.restore();

    if (*look.main) {
        ground_shadow(p, CENTRE + QPointF(0, 150), 260, 50, 0.25);
        emoji(p, CENTRE, 270, QString::fromUtf8(look.main));
    }
    for (const Satellite& s : look.satellites)
        emoji(p, CENTRE + QPointF(s.dx, s.dy) * 1.08, s.size * 1.3, QString::fromUtf8(s.emoji), s.rotation);
    draw_extra(p, look.extra);
    draw_tier_pips(p, look.tier);
    draw_frame(p, look.rarity, rng);
    p.end();
    return img;
}

}  // namespace

Jobs achievement_jobs() {
    Jobs jobs;
    for (const Look& look : looks()) {
        jobs.push_back({.path = QStringLiteral("assets/achievement_art/popup/%1.webp")
                                    .arg(QString::fromLatin1(look.id.data(), qsizetype(look.id.size()))),
                        .image = [&look] { return render(look); },
                        .bytes = {}});
    }
    return jobs;
}

}  // namespace assetgen
