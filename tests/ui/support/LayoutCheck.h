#pragma once

// Checks of what a screen shows, made from its items' geometry: every text label that the
// player can see, where its text is painted, and where its lines break.

#include <QImage>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace deskfish::test {

// A visible, non-empty Text item and the rectangle its text is painted in, in scene units.
struct ShownLabel {
    QQuickItem* item;
    QString text;  // as the player reads it (shown_text)
    QRectF painted;
};

// Every Text under `root` that is visible, not faded out and inside every clipping ancestor.
std::vector<ShownLabel> shown_labels(QQuickItem* root);

// Lines of text painted over another label's text; one line per pair, empty when none.
// Labels drawn at under 30 % opacity count as decoration.
QStringList overlapping_labels(QQuickItem* root);

// Stat changes ("压力 +6", "乐+10") that a label's line breaks cut in two, given the label's
// own font, width and wrapping; one line per cut, empty when none.
QStringList split_changes_in(QQuickItem* root);

// Pictures of one screen family side by side with a caption under each, saved as
// <build>/screenshots/sheets/<name>.png; returns the path ("" on failure).
class SheetWriter {
public:
    explicit SheetWriter(QString name, int tile_height = 640) : _name(std::move(name)), _tile_height(tile_height) {}
    void add(const QImage& picture, const QString& caption);
    QString save() const;
    int count() const { return static_cast<int>(_tiles.size()); }

private:
    struct Tile {
        QImage picture;
        QString caption;
    };
    QString _name;
    int _tile_height;
    std::vector<Tile> _tiles;
};

}  // namespace deskfish::test
