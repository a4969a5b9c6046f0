#pragma once

// Small drawing vocabulary shared by every picture: gradients, glows, emoji, panels.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>

namespace assetgen {

inline constexpr const char* EMOJI_FAMILY = "Noto Color Emoji";
inline constexpr const char* TEXT_FAMILY = "Noto Sans CJK SC";

// A tiny seeded generator, so that scattered decorations land in the same place every build.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed ^ 0x9e3779b97f4a7c15ULL) {}
    explicit Rng(const QString& key);
    std::uint64_t next();
    double uniform();                       // [0, 1)
    double range(double lo, double hi);     // [lo, hi)
private:
    std::uint64_t _state;
};

QImage new_canvas(int width, int height, QColor fill = Qt::transparent);
void set_quality(QPainter& p);

void vertical_gradient(QPainter& p, const QRectF& r, QColor top, QColor bottom);
void three_stop_gradient(QPainter& p, const QRectF& r, QColor top, QColor mid, QColor bottom);
void glow(QPainter& p, QPointF centre, double radius, QColor colour);
void rays(QPainter& p, QPointF centre, double radius, int count, QColor colour, double turn = 0);
void sparkles(QPainter& p, Rng& rng, const QRectF& area, int count, QColor colour, double size);
void bokeh(QPainter& p, Rng& rng, const QRectF& area, int count, QColor colour, double max_radius);

// Draws one emoji (or a short run of them) centred on a point, size in pixels.
void emoji(QPainter& p, QPointF centre, double size, const QString& text, double rotation = 0,
           double opacity = 1.0);
// Scatters faint copies of an emoji as wallpaper.
void emoji_pattern(QPainter& p, Rng& rng, const QRectF& area, const QString& text, int count,
                   double size, double opacity);

void panel(QPainter& p, const QRectF& r, double radius, QColor fill, QColor border = Qt::transparent,
           double border_width = 0);
void drop_shadow(QPainter& p, const QRectF& r, double radius, double spread, QColor colour);
void ground_shadow(QPainter& p, QPointF centre, double width, double height, double alpha);
void text(QPainter& p, const QRectF& r, const QString& s, double pixel_size, QColor colour,
          int flags = Qt::AlignCenter, bool bold = true, const char* family = TEXT_FAMILY);

// Office furniture used by several scenes.
void desk(QPainter& p, const QRectF& top, QColor wood);
void monitor(QPainter& p, const QRectF& screen, QColor frame, QColor glow_colour);
void window_frame(QPainter& p, const QRectF& r, QColor sky_top, QColor sky_bottom, QColor frame);
void clock_face(QPainter& p, QPointF centre, double radius, int hour, int minute, QColor face,
                QColor hands);
void progress_bar(QPainter& p, const QRectF& r, double fraction, QColor back, QColor fill);

}  // namespace assetgen
