#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QRectF>
#include <QString>

namespace deskfish {

// One line of text with a thin outline and a drop shadow: what a Text with style Outline over
// an offset copy of itself draws, laid out and drawn the same way, but drawn once into a
// picture at the window's own pixel size instead of on every frame. The software renderer
// fills glyphs over 64 px as paths, and the outlined title alone is five fills and a sixth
// for its shadow, on every frame of the menu's fade-in. Here the glyphs are filled once and
// the copies are blended from that; the picture is drawn again only when the text, the look
// or the window's size changes.
class OutlinedText : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE set_text NOTIFY textChanged FINAL)
    Q_PROPERTY(QFont font READ font WRITE set_font NOTIFY fontChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY lookChanged FINAL)
    Q_PROPERTY(
        QColor outlineColor READ outline_color WRITE set_outline_color NOTIFY lookChanged FINAL)
    Q_PROPERTY(QColor shadowColor READ shadow_color WRITE set_shadow_color NOTIFY lookChanged FINAL)
    // How far below the text its shadow falls, in item units; 0 draws no shadow.
    Q_PROPERTY(
        qreal shadowOffset READ shadow_offset WRITE set_shadow_offset NOTIFY lookChanged FINAL)

public:
    explicit OutlinedText(QQuickItem* parent = nullptr);
    ~OutlinedText() override;

    QString text() const { return _text; }
    void set_text(const QString& text);
    QFont font() const { return _font; }
    void set_font(const QFont& font);
    QColor color() const { return _color; }
    void set_color(const QColor& color);
    QColor outline_color() const { return _outline_color; }
    void set_outline_color(const QColor& color);
    QColor shadow_color() const { return _shadow_color; }
    void set_shadow_color(const QColor& color);
    qreal shadow_offset() const { return _shadow_offset; }
    void set_shadow_offset(qreal offset);

    // The picture for a given placement: `origin` is the item's top left in device pixels and
    // `scale` device pixels per item unit, `ratio` the window's device pixel ratio. `where`
    // receives the picture's top left in device pixels (always whole). Public for the tests.
    QImage paint_picture(QPointF origin, qreal scale, qreal ratio, QPoint* where) const;

signals:
    void textChanged();
    void fontChanged();
    void lookChanged();

protected:
    void componentComplete() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // Where the item lands on the window's pixels: the fraction of a pixel its top left sits
    // off the grid, device pixels per unit and the window's pixel ratio. Whole-pixel moves
    // keep the picture.
    struct Placement {
        QPointF origin;
        qreal scale = 0;
        qreal ratio = 0;
    };
    static bool same_picture(const Placement& a, const Placement& b);
    Placement placement() const;
    void relayout();
    void redraw();
    void watch_window(QQuickWindow* window);

    QString _text;
    QFont _font;
    QColor _color = Qt::black;
    QColor _outline_color = Qt::white;
    QColor _shadow_color = Qt::transparent;
    qreal _shadow_offset = 0;

    QList<QGlyphRun> _runs;
    QRectF _line;

    // What the node's picture was drawn for; `_stale` when the text or its look changed.
    Placement _painted;
    bool _stale = true;
    QMetaObject::Connection _window_width;
    QMetaObject::Connection _window_height;
};

}  // namespace deskfish
