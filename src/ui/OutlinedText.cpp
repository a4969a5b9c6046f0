#include "OutlinedText.h"

#include <QLineF>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <vector>

namespace deskfish {

namespace {

bool whole(qreal v) {
    return std::abs(v - std::round(v)) < 1e-6;
}

qreal fraction(qreal v) {
    return v - std::floor(v);
}

// x * a / 255, rounded as the raster painter rounds it.
inline uint byte_mul(uint x, uint a) {
    const uint t = x * a + 0x80;
    return (t + (t >> 8)) >> 8;
}

// One copy of the text: the mask moved by `offset` pixels, in one colour.
struct Layer {
    QPoint offset;
    QColor colour;
};

// Blends the copies onto `picture` in order, each pixel as a fill of that colour with the
// mask's coverage there would blend it (source over, premultiplied).
void blend(QImage& picture, const QImage& mask, const std::vector<Layer>& layers) {
    const int w = picture.width();
    const int h = picture.height();
    for (const Layer& layer : layers) {
        const QRgb c = layer.colour.rgba();
        const uint a = qAlpha(c);
        const uint r = byte_mul(qRed(c), a), g = byte_mul(qGreen(c), a), b = byte_mul(qBlue(c), a);
        const int dx = layer.offset.x(), dy = layer.offset.y();
        for (int y = std::max(0, dy); y < std::min(h, h + dy); ++y) {
            const uchar* m = mask.constScanLine(y - dy);
            auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = std::max(0, dx); x < std::min(w, w + dx); ++x) {
                const uint cover = m[x - dx];
                if (cover == 0) continue;
                const uint sa = byte_mul(a, cover);
                const uint keep = 255 - sa;
                const QRgb d = out[x];
                out[x] = qRgba(byte_mul(r, cover) + byte_mul(qRed(d), keep),
                               byte_mul(g, cover) + byte_mul(qGreen(d), keep),
                               byte_mul(b, cover) + byte_mul(qBlue(d), keep),
                               sa + byte_mul(qAlpha(d), keep));
            }
        }
    }
}

}  // namespace

OutlinedText::OutlinedText(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

OutlinedText::~OutlinedText() {
    watch_window(nullptr);
}

void OutlinedText::set_text(const QString& text) {
    if (text == _text) return;
    _text = text;
    relayout();
    emit textChanged();
}

void OutlinedText::set_font(const QFont& font) {
    if (font == _font && font.resolveMask() == _font.resolveMask()) return;
    _font = font;
    relayout();
    emit fontChanged();
}

void OutlinedText::set_color(const QColor& color) {
    if (color == _color) return;
    _color = color;
    redraw();
    emit lookChanged();
}

void OutlinedText::set_outline_color(const QColor& color) {
    if (color == _outline_color) return;
    _outline_color = color;
    redraw();
    emit lookChanged();
}

void OutlinedText::set_shadow_color(const QColor& color) {
    if (color == _shadow_color) return;
    _shadow_color = color;
    redraw();
    emit lookChanged();
}

void OutlinedText::set_shadow_offset(qreal offset) {
    if (qFuzzyCompare(offset, _shadow_offset)) return;
    _shadow_offset = offset;
    redraw();
    emit lookChanged();
}

void OutlinedText::componentComplete() {
    QQuickItem::componentComplete();
    relayout();
}

// Laid out as a Text lays out one line: its default rendering uses design metrics. Not before
// the item is complete: each font setting in QML arrives on its own and would load a font.
void OutlinedText::relayout() {
    if (!isComponentComplete()) return;
    QTextLayout layout(_text, _font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(qreal(INT_MAX) / 256);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    _line = line.isValid() ? QRectF(0, 0, line.naturalTextWidth(), line.height()) : QRectF();
    _runs = _text.isEmpty() ? QList<QGlyphRun>() : layout.glyphRuns();
    setImplicitSize(_line.width(), _line.height());
    redraw();
}

void OutlinedText::redraw() {
    _stale = true;
    update();
}

QImage OutlinedText::paint_picture(QPointF origin, qreal scale, qreal ratio, QPoint* where) const {
    // The scene graph's glyph node reaches one device-independent pixel out for the outline.
    const qreal reach = 1.0 / ratio;
    QRectF ink = _line;
    for (const QGlyphRun& run : _runs) ink |= run.boundingRect();
    const QRectF bounds =
        ink.adjusted(-reach, -reach, reach, reach) | ink.translated(0, _shadow_offset);
    // The glyphs' metrics leave out what a synthetic bold adds (about a 24th of the size on
    // each side), and the antialiased edges need a pixel more.
    const int spare =
        int(std::ceil(_font.pixelSize() > 0 ? _font.pixelSize() * scale / 16 : 8 * scale)) + 2;
    const QRectF device(origin + bounds.topLeft() * scale, bounds.size() * scale);
    const QPoint top_left(int(std::floor(device.left())) - spare,
                          int(std::floor(device.top())) - spare);
    const QPoint bottom_right(int(std::ceil(device.right())) + spare,
                              int(std::ceil(device.bottom())) + spare);
    if (where) *where = top_left;
    QImage picture(QSize(bottom_right.x() - top_left.x(), bottom_right.y() - top_left.y()),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    if (_runs.isEmpty()) return picture;

    const QPointF shift = origin - QPointF(top_left);
    const auto draw = [&](QPainter& painter, QPointF at, const QColor& colour) {
        painter.setPen(colour);
        for (const QGlyphRun& run : _runs) painter.drawGlyphRun(at, run);
    };
    // Next to a Text with style Outline, its face comes out filled twice over (the
    // antialiased edges darker than one fill leaves them), so it is filled twice here too.
    const bool shadow = _shadow_offset != 0 && _shadow_color.alpha() > 0;
    const QPointF outline[] = {{0, reach}, {0, -reach}, {reach, 0}, {-reach, 0}};

    if (whole(reach * scale) && whole(_shadow_offset * scale)) {
        // Every copy is a whole number of pixels off the text: fill the glyphs once into a
        // coverage mask and blend the copies from it, as the painter would blend each fill.
        QImage mask(picture.size(), QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter painter(&mask);
            painter.translate(shift);
            painter.scale(scale, scale);
            draw(painter, QPointF(0, 0), Qt::white);
        }
        std::vector<Layer> layers;
        if (shadow)
            layers.push_back({QPoint(0, int(std::round(_shadow_offset * scale))), _shadow_color});
        for (const QPointF& d : outline)
            layers.push_back(
                {QPoint(int(std::round(d.x() * scale)), int(std::round(d.y() * scale))),
                 _outline_color});
        layers.push_back({QPoint(0, 0), _color});
        layers.push_back({QPoint(0, 0), _color});
        blend(picture, mask, layers);
        return picture;
    }
    // Copies between pixels: each one filled where it falls, as the glyph node does.
    QPainter painter(&picture);
    painter.translate(shift);
    painter.scale(scale, scale);
    if (shadow) draw(painter, QPointF(0, _shadow_offset), _shadow_color);
    for (const QPointF& d : outline) draw(painter, d, _outline_color);
    draw(painter, QPointF(0, 0), _color);
    draw(painter, QPointF(0, 0), _color);
    return picture;
}

OutlinedText::Placement OutlinedText::placement() const {
    Placement at;
    const QQuickWindow* w = window();
    if (!w) return at;
    at.ratio = w->effectiveDevicePixelRatio();
    const QPointF origin = mapToScene(QPointF(0, 0)) * at.ratio;
    at.scale = QLineF(origin, mapToScene(QPointF(1, 0)) * at.ratio).length();
    at.origin = origin;
    return at;
}

bool OutlinedText::same_picture(const Placement& a, const Placement& b) {
    const auto near = [](qreal x, qreal y) { return std::abs(x - y) < 1e-6; };
    return near(a.scale, b.scale) && near(a.ratio, b.ratio) &&
           near(fraction(a.origin.x()), fraction(b.origin.x())) &&
           near(fraction(a.origin.y()), fraction(b.origin.y()));
}

QSGNode* OutlinedText::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    const Placement now = placement();
    if (_runs.isEmpty() || now.scale <= 0) {
        delete node;
        _stale = true;
        return nullptr;
    }
    if (node && !_stale && same_picture(now, _painted)) return node;
    QPoint where;
    const QImage picture = paint_picture(now.origin, now.scale, now.ratio, &where);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    node->setTexture(window()->createTextureFromImage(picture));
    node->setSourceRect(QRectF(QPointF(0, 0), picture.size()));
    node->setRect(
        QRectF((QPointF(where) - now.origin) / now.scale, QSizeF(picture.size()) / now.scale));
    _painted = now;
    _stale = false;
    return node;
}

void OutlinedText::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) watch_window(value.window);
    if (change == ItemDevicePixelRatioHasChanged) update();
}

// The stage scales with the window, so a new window size may move the text between pixels.
void OutlinedText::watch_window(QQuickWindow* window) {
    QObject::disconnect(_window_width);
    QObject::disconnect(_window_height);
    if (!window) return;
    _window_width = connect(window, &QWindow::widthChanged, this, [this] { update(); });
    _window_height = connect(window, &QWindow::heightChanged, this, [this] { update(); });
}

}  // namespace deskfish
