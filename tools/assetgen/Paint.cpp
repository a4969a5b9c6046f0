/*
 * Drawing primitives shared by the generated pictures: random numbers, gradients, light effects,
 * emoji, text and simple office furniture. The shapes paint through a QPainter supplied by the
 * caller and, where they change its pen, brush or transform, put the old state back, so they can
 * be called in any sequence. That sequence still decides what covers what. Random effects draw
 * from the caller's Rng, so equal keys and equal calls give equal pictures.
 */
#include "Paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace assetgen {

// The delegated constructor only supplies a starting value; the hash of the key replaces it at the
// end.
Rng::Rng(const QString& key) : Rng(std::uint64_t{1469598103934665603ULL}) {
    // FNV-1a over the key: every picture gets its own stable stream.
    std::uint64_t h = 1469598103934665603ULL;
    // Mixes in whole UTF-16 units, not bytes. For ASCII keys that gives the same result as hashing
    // the bytes.
    for (const QChar c : key) {
        h ^= c.unicode();
        h *= 1099511628211ULL;
    }
    _state = h;
}

// Each call moves the state on by a fixed odd step and scrambles a copy of it. The state thus
// visits all 64-bit values before repeating, even when it starts at zero.
std::uint64_t Rng::next() {
    // splitmix64
    std::uint64_t z = (_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd. The
// result can be 0 but never 1.
double Rng::uniform() { return double(next() >> 11) * 0x1.0p-53; }

double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

QImage new_canvas(int width, int height, QColor fill) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill is needed even where a scene covers
    // everything.
    img.fill(fill);
    return img;
}

void set_quality(QPainter& p) {
    // Smooth transformation matters for emoji(), which scales a fixed-size bitmap to the wanted
    // size.
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                     QPainter::TextAntialiasing);
}

void vertical_gradient(QPainter& p, const QRectF& r, QColor top, QColor bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void three_stop_gradient(QPainter& p, const QRectF& r, QColor top, QColor mid, QColor bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    // The middle colour sits slightly below half height, giving the upper blend a little more
    // room.
    g.setColorAt(0.55, mid);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// Fades from the full colour through 35 percent of its opacity at half the radius to nothing at
// the rim. The rim keeps the same hue with zero alpha, so the fade only gets thinner and does not
// shift towards black. An alpha of 200 becomes 70 halfway out.
void glow(QPainter& p, QPointF centre, double radius, QColor colour) {
    QRadialGradient g(centre, radius);
    QColor edge = colour;
    edge.setAlpha(0);
    QColor half = colour;
    half.setAlphaF(colour.alphaF() * 0.35f);
    g.setColorAt(0, colour);
    g.setColorAt(0.5, half);
    g.setColorAt(1, edge);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

// Each ray is a triangle covering 0.44 of its step, so the gaps are wider than the rays. With 20
// rays the step is 18 degrees and a ray takes about 7.9 of them. `turn` rotates the set in
// radians, and `count` has to be positive.
void rays(QPainter& p, QPointF centre, double radius, int count, QColor colour, double turn) {
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient g(centre, radius);
    QColor edge = colour;
    edge.setAlpha(0);
    g.setColorAt(0, colour);
    g.setColorAt(1, edge);
    p.setBrush(g);
    const double step = 2 * std::numbers::pi / count;
    for (int i = 0; i < count; ++i) {
        const double a = turn + i * step;
        QPainterPath path;
        path.moveTo(centre);
        path.lineTo(centre + QPointF(std::cos(a - step * 0.22), std::sin(a - step * 0.22)) * radius);
        path.lineTo(centre + QPointF(std::cos(a + step * 0.22), std::sin(a + step * 0.22)) * radius);
        path.closeSubpath();
        p.drawPath(path);
    }
    p.restore();
}

// Four points joined by curves whose control point is the centre, which pulls the sides inwards.
// It uses the brush and pen already set by the caller.
static void star(QPainter& p, QPointF c, double r) {
    QPainterPath path;
    path.moveTo(c.x(), c.y() - r);
    path.quadTo(c, QPointF(c.x() + r, c.y()));
    path.quadTo(c, QPointF(c.x(), c.y() + r));
    path.quadTo(c, QPointF(c.x() - r, c.y()));
    path.quadTo(c, QPointF(c.x(), c.y() - r));
    p.drawPath(path);
}

void sparkles(QPainter& p, Rng& rng, const QRectF& area, int count, QColor colour, double size) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        QColor c = colour;
        // Varies the opacity between 45 and 100 percent of the given colour, so an alpha of 240
        // ends up between 108 and 240.
        c.setAlphaF(float(colour.alphaF() * rng.range(0.45, 1.0)));
        p.setBrush(c);
        star(p, QPointF(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom())),
             size * rng.range(0.4, 1.0));
    }
    p.restore();
}

void bokeh(QPainter& p, Rng& rng, const QRectF& area, int count, QColor colour, double max_radius) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        QColor c = colour;
        c.setAlphaF(float(colour.alphaF() * rng.range(0.3, 1.0)));
        p.setBrush(c);
        const double r = max_radius * rng.range(0.3, 1.0);
        p.drawEllipse(QPointF(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom())),
                      r, r);
    }
    p.restore();
}

namespace {

// Colour emoji come from a bitmap strike of this size; rendering at exactly it, untransformed,
// gives the same pixels whatever the thread's glyph cache already holds.
constexpr int EMOJI_STRIKE = 109;

// Renders the text once at the strike size on a transparent image; emoji() does all scaling and
// turning afterwards. A first character missing from the font only causes a warning, and drawing
// goes on.
QImage emoji_image(const QString& s) {
    QFont f(QString::fromLatin1(EMOJI_FAMILY));
    f.setPixelSize(EMOJI_STRIKE);
    const QFontMetricsF fm(f);
    const QList<uint> codes = s.toUcs4();
    if (!codes.isEmpty() && !fm.inFontUcs4(codes.first()))
        std::fprintf(stderr, "assetgen: warning: U+%04X is not in %s\n", codes.first(), EMOJI_FAMILY);
    // The extra 16 leaves 8 on each side for ink that reaches beyond the measured advance.
    const int w = int(std::ceil(fm.horizontalAdvance(s))) + 16;
    const int h = int(std::ceil(fm.height())) + 16;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter q(&img);
    q.setFont(f);
    q.setPen(Qt::black);  // text is skipped entirely under a null pen, colour glyphs included
    q.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, s);
    q.end();
    return img;
}

}  // namespace

void emoji(QPainter& p, QPointF centre, double size, const QString& s, double rotation,
           double opacity) {
    // A full-square glyph covers about 0.93 of its pixel size, so `size` is the pixel size.
    const QImage img = emoji_image(s);
    const double k = size / EMOJI_STRIKE;
    p.save();
    // Multiplies with the opacity already set, so a caller can fade a whole group.
    p.setOpacity(p.opacity() * opacity);
    p.translate(centre);
    p.rotate(rotation);
    p.scale(k, k);
    // Puts the image's middle on the origin, which the translation moved to `centre`, so the
    // rotation turns it in place.
    p.drawImage(QPointF(-img.width() / 2.0, -img.height() / 2.0), img);
    p.restore();
}

void emoji_pattern(QPainter& p, Rng& rng, const QRectF& area, const QString& s, int count,
                   double size, double opacity) {
    for (int i = 0; i < count; ++i) {
        const QPointF c(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
        emoji(p, c, size * rng.range(0.7, 1.2), s, rng.range(-25, 25), opacity);
    }
}

void panel(QPainter& p, const QRectF& r, double radius, QColor fill, QColor border, double border_width) {
    p.save();
    p.setBrush(fill);
    // A pen of width 0 would still draw a one-pixel line in Qt, so no border means no pen at all.
    // A real border lies half outside `r`.
    if (border_width > 0) p.setPen(QPen(border, border_width));
    else p.setPen(Qt::NoPen);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

void drop_shadow(QPainter& p, const QRectF& r, double radius, double spread, QColor colour) {
    // Layered translucent rounded rects: a cheap, soft and deterministic blur.
    p.save();
    p.setPen(Qt::NoPen);
    const int layers = 8;
    // Every layer has an eighth of the opacity. The middle is covered by all eight and the
    // outermost rim by one, which makes the edge fade. A spread of 10 grows the layers by 10, 8.75
    // and so on down to 1.25.
    for (int i = layers; i >= 1; --i) {
        QColor c = colour;
        c.setAlphaF(colour.alphaF() / layers);
        p.setBrush(c);
        const double grow = spread * i / layers;
        p.drawRoundedRect(r.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
    p.restore();
}

void ground_shadow(QPainter& p, QPointF centre, double width, double height, double alpha) {
    p.save();
    QRadialGradient g(centre, width / 2);
    g.setColorAt(0, QColor(0, 0, 0, int(alpha * 255)));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.translate(centre);
    p.scale(1.0, height / width);
    p.drawEllipse(QPointF(0, 0), width / 2, width / 2);
    p.restore();
}

void text(QPainter& p, const QRectF& r, const QString& s, double pixel_size, QColor colour, int flags,
          bool bold, const char* family) {
    // Drawn as outlines, not cached glyphs, so threads cannot change a single pixel.
    QFont f(QString::fromUtf8(family));
    f.setPixelSize(int(std::lround(pixel_size)));
    f.setBold(bold);
    const QFontMetricsF fm(f);
    const double w = fm.horizontalAdvance(s);
    // Of the flags, only left and right alignment count; anything else is centred, and the
    // vertical position is always the middle. Text wider than `r` runs over its sides.
    double x = r.center().x() - w / 2;
    if (flags & Qt::AlignLeft) x = r.left();
    else if (flags & Qt::AlignRight) x = r.right() - w;
    // Centres the line by its ascent and descent. With the middle at 100, an ascent of 80 and a
    // descent of 20, the baseline is 130 and the line spans 50 to 150.
    const double baseline = r.center().y() + (fm.ascent() - fm.descent()) / 2;
    QPainterPath path;
    path.addText(QPointF(x, baseline), f, s);
    p.save();
    p.setPen(Qt::NoPen);
    p.fillPath(path, colour);
    p.restore();
}

void desk(QPainter& p, const QRectF& top, QColor wood) {
    p.save();
    p.setPen(Qt::NoPen);
    // Front of the desk, then the top with a lighter lip.
    QRectF front(top.left() + 12, top.bottom(), top.width() - 24, top.height() * 2.4);
    vertical_gradient(p, front, wood.darker(125), wood.darker(170));
    QLinearGradient g(top.topLeft(), top.bottomLeft());
    g.setColorAt(0, wood.lighter(118));
    g.setColorAt(1, wood);
    p.setBrush(g);
    p.drawRoundedRect(top, 10, 10);
    p.restore();
}

// `screen` is the glass itself; the casing reaches 14 beyond it. The stand is painted first so
// that the casing hides where they join.
void monitor(QPainter& p, const QRectF& screen, QColor frame, QColor glow_colour) {
    p.save();
    p.setPen(Qt::NoPen);
    const QPointF base(screen.center().x(), screen.bottom());
    p.setBrush(frame.darker(115));
    p.drawRect(QRectF(base.x() - screen.width() * 0.05, base.y(), screen.width() * 0.1, screen.height() * 0.22));
    p.drawRoundedRect(QRectF(base.x() - screen.width() * 0.22, base.y() + screen.height() * 0.2,
                             screen.width() * 0.44, screen.height() * 0.07), 6, 6);
    p.setBrush(frame);
    p.drawRoundedRect(screen.adjusted(-14, -14, 14, 14), 16, 16);
    QLinearGradient g(screen.topLeft(), screen.bottomRight());
    g.setColorAt(0, glow_colour.lighter(130));
    g.setColorAt(1, glow_colour);
    p.setBrush(g);
    p.drawRoundedRect(screen, 6, 6);
    p.restore();
}

void window_frame(QPainter& p, const QRectF& r, QColor sky_top, QColor sky_bottom, QColor frame) {
    p.save();
    vertical_gradient(p, r, sky_top, sky_bottom);
    p.setPen(QPen(frame, 14));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setPen(QPen(frame, 8));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.restore();
}

void clock_face(QPainter& p, QPointF c, double radius, int hour, int minute, QColor face, QColor hands) {
    p.save();
    p.setPen(QPen(hands, radius * 0.09));
    p.setBrush(face);
    p.drawEllipse(c, radius, radius);
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        // Sine for x and minus cosine for y make angle 0 point up and run clockwise, as on a
        // clock.
        const QPointF d(std::sin(a), -std::cos(a));
        p.setPen(QPen(hands, radius * (i % 3 == 0 ? 0.07 : 0.035), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + d * radius * 0.78, c + d * radius * 0.9);
    }
    // The hour hand moves on with the minutes: 11:40 gives 350 degrees, two thirds of the way from
    // 11 to 12.
    const double ha = ((hour % 12) + minute / 60.0) * std::numbers::pi / 6;
    const double ma = minute * std::numbers::pi / 30;
    p.setPen(QPen(hands, radius * 0.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(std::sin(ha), -std::cos(ha)) * radius * 0.5);
    p.setPen(QPen(hands, radius * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(std::sin(ma), -std::cos(ma)) * radius * 0.75);
    p.setPen(Qt::NoPen);
    p.setBrush(hands);
    p.drawEllipse(c, radius * 0.08, radius * 0.08);
    p.restore();
}

void progress_bar(QPainter& p, const QRectF& r, double fraction, QColor back, QColor fill) {
    const double radius = r.height() / 2;
    panel(p, r, radius, back);
    if (fraction > 0) {
        QRectF f = r.adjusted(4, 4, -4, -4);
        // The fill is never narrower than it is high, so a tiny fraction still shows as a full
        // circle, and fractions above 1 stop at the end of the track. Zero or less leaves the
        // track empty.
        f.setWidth(std::max(f.height(), f.width() * std::min(1.0, fraction)));
        panel(p, f, f.height() / 2, fill);
    }
}

}  // namespace assetgen
