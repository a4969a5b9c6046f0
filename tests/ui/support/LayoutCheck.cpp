/*
 * Measures text as it is painted in a Qt Quick scene, and puts pictures together on sheets.
 * shown_labels() walks the item tree and pairs each visible text with its clipped scene rectangle;
 * overlapping_labels() compares those rectangles, while split_changes_in() lays wrapped labels out
 * again to learn where their lines break. Both return one description per problem, and an empty
 * list when there is none. SheetWriter works apart from them: add() gathers scaled tiles and
 * save() arranges them in rows in one PNG.
 */
#include "support/LayoutCheck.h"

#include "support/UiHarness.h"

#include "screens/DisplayText.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace deskfish::test {
namespace {

bool is_text(QQuickItem* item) { return item->inherits("QQuickText"); }

// Visible and drawn: every ancestor is visible and none is faded to nothing.
bool drawn(QQuickItem* item) {
    // opacity() is an item's own value, without its parents', so the whole chain is walked. Each
    // level is tested alone; the product is effective_opacity()'s job.
    for (QQuickItem* at = item; at != nullptr; at = at->parentItem())
        if (!at->isVisible() || at->opacity() < 0.05) return false;
    return true;
}

// The rectangle a Text paints its lines in: its content size placed by its alignment.
QRectF painted_rect(QQuickItem* item) {
    const double w = item->property("contentWidth").toDouble();
    const double h = item->property("contentHeight").toDouble();
    const double left = item->property("leftPadding").toDouble();
    const double right = item->property("rightPadding").toDouble();
    const double top = item->property("topPadding").toDouble();
    const double bottom = item->property("bottomPadding").toDouble();
    const int h_align = item->property("horizontalAlignment").toInt();
    const int v_align = item->property("verticalAlignment").toInt();
    double x = left;
    // With width 200, paddings of 10 and content 80 wide, centred text starts at 10 + (200 - 20 -
    // 80) / 2 = 60 and right-aligned text at 110. Other alignments stay at the left padding.
    if (h_align & Qt::AlignHCenter) x = left + (item->width() - left - right - w) / 2;
    else if (h_align & Qt::AlignRight) x = item->width() - right - w;
    double y = top;
    if (v_align & Qt::AlignVCenter) y = top + (item->height() - top - bottom - h) / 2;
    else if (v_align & Qt::AlignBottom) y = item->height() - bottom - h;
    return item->mapRectToScene(QRectF(x, y, w, h));
}

// The part of a scene rectangle left by the clipping ancestors of an item.
QRectF clipped(QQuickItem* item, QRectF r) {
    // Starts at the parent, so the item's own clip is not applied. A label scrolled fully out of a
    // clipping ancestor ends up with an empty rectangle, which collect() drops.
    for (QQuickItem* at = item->parentItem(); at != nullptr; at = at->parentItem())
        if (at->clip()) r = r.intersected(at->mapRectToScene(QRectF(0, 0, at->width(), at->height())));
    return r;
}

void collect(QQuickItem* item, std::vector<ShownLabel>& out) {
    // Returning here skips the children too, since they are hidden or faded along with their
    // parent.
    if (!item->isVisible() || item->opacity() < 0.05) return;
    if (is_text(item)) {
        const QString text = shown_text(item).trimmed();
        const QRectF r = clipped(item, painted_rect(item));
        if (!text.isEmpty() && r.width() > 1 && r.height() > 1) out.push_back({item, text, r});
    }
    for (QQuickItem* child : item->childItems()) collect(child, out);
}

QString describe(const ShownLabel& l) {
    const QString name = l.item->objectName().isEmpty() ? QStringLiteral("(text)") : l.item->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, l.text.left(24));
}

// The label's text as its layout sees it: tags out, <br> as line separators, glue kept.
QString laid_out_text(QQuickItem* item) {
    QString text = item->property("text").toString();
    if (item->property("textFormat").toInt() != 0 /* PlainText */ || text.contains(QLatin1Char('<'))) {
        // The order matters: tags go before the entities are decoded, or an escaped &lt;b&gt;
        // would be taken for a tag and removed. &amp; comes last, so that &amp;lt; ends as the
        // text &lt; and is not decoded twice.
        text.replace(QStringLiteral("<br>"), QString(QChar::LineSeparator));
        static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
        text.remove(tags);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    }
    // QTextLayout breaks a line at the separator character, not at a newline.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

}  // namespace

std::vector<ShownLabel> shown_labels(QQuickItem* root) {
    std::vector<ShownLabel> out;
    // collect() only looks downwards from the root, so drawn() is needed to rule out a root under
    // a faded ancestor.
    if (root != nullptr && drawn(root)) collect(root, out);
    return out;
}

// How strongly an item is drawn, its ancestors' opacity included.
double effective_opacity(QQuickItem* item) {
    double o = 1.0;
    // A half-opaque label in a half-opaque panel comes to 0.25, which overlapping_labels() then
    // leaves out as too faint.
    for (QQuickItem* at = item; at != nullptr; at = at->parentItem()) o *= at->opacity();
    return o;
}

QStringList overlapping_labels(QQuickItem* root) {
    QStringList problems;
    std::vector<ShownLabel> labels = shown_labels(root);
    // A glyph this faint is a backdrop's decoration (the weekend's scattered stars), not text.
    std::erase_if(labels, [](const ShownLabel& l) { return effective_opacity(l.item) < 0.3; });
    // Starting j after i compares each pair once and no label with itself.
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            // A pixel or two of touching antialiasing is not text over text.
            const QRectF both = labels[i].painted.adjusted(2, 2, -2, -2).intersected(labels[j].painted.adjusted(2, 2, -2, -2));
            // Both rectangles have lost 2 pixels a side, so a label ending at 100 and one starting
            // at 97 pass, while a start at 95 still leaves a pixel in common and is reported.
            if (both.width() > 0 && both.height() > 0)
                problems << QStringLiteral("%1 overlaps %2").arg(describe(labels[i]), describe(labels[j]));
        }
    return problems;
}

// Repeats each label's line breaking with its own font, width and wrap mode, then checks whether a
// break falls inside a change. Break positions and piece positions have to be counted in the same
// text, the one without glue.
QStringList split_changes_in(QQuickItem* root) {
    QStringList problems;
    for (const ShownLabel& label : shown_labels(root)) {
        QQuickItem* item = label.item;
        const int wrap = item->property("wrapMode").toInt();
        if (wrap == 0 /* NoWrap */) continue;
        const QString glued = laid_out_text(item);
        const double width = item->width() - item->property("leftPadding").toDouble() -
                             item->property("rightPadding").toDouble();
        QTextLayout layout(glued, item->property("font").value<QFont>());
        QTextOption option;
        option.setWrapMode(static_cast<QTextOption::WrapMode>(wrap));  // Text's modes are QTextOption's
        layout.setTextOption(option);
        // Where each line starts, counted in the text without its glue.
        std::vector<int> breaks;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width is what fills the line; the next createLine() goes on from where
            // this one ended.
            line.setLineWidth(width);
            const QString before = glued.left(line.textStart());
            // A line that follows a separator was broken on purpose and does not count. The start
            // is tested first because back() needs a string that is not empty. With one joiner
            // earlier in the text, a line starting at 6 is recorded as 5.
            if (line.textStart() > 0 && before.back() != QChar::LineSeparator)
                breaks.push_back(static_cast<int>(QString(before).remove(QChar(0x2060)).size()));
        }
        layout.endLayout();
        // The same changes the game colours, found in the text as read.
        QString read = glued;
        read.remove(QChar(0x2060));
        // These two replacements swap one character for one, so the recorded breaks still point to
        // the right places.
        read.replace(QChar(0x00a0), QLatin1Char(' '));
        read.replace(QChar::LineSeparator, QLatin1Char('\n'));
        int at = 0;  // in UTF-16 units of `read`
        for (const TextPiece& piece : split_changes(read.toStdString())) {
            // The piece is UTF-8, so its size is taken after conversion: a Chinese character is
            // three bytes there but one unit in `read`.
            const int size = static_cast<int>(QString::fromStdString(piece.text).size());
            // A break right before or right after a change is fine. For a change of 4 units at 10,
            // breaks at 11, 12 and 13 split it; 10 and 14 do not.
            if (piece.change)
                for (int b : breaks)
                    if (b > at && b < at + size)
                        problems << QStringLiteral("%1: \"%2\" is split across lines")
                                        .arg(describe(label), QString::fromStdString(piece.text));
            at += size;
        }
    }
    return problems;
}

void SheetWriter::add(const QImage& picture, const QString& caption) {
    // A picture that could not be loaded or taken adds no tile.
    if (picture.isNull()) return;
    _tiles.push_back({picture.scaledToHeight(_tile_height, Qt::SmoothTransformation), caption});
}

// Sorts the tiles into rows first, because the image needs its full size before anything is
// painted. The rows point into _tiles, which stays unchanged meanwhile. The result is the file's
// path, or an empty string when there are no tiles or the write fails.
QString SheetWriter::save() const {
    if (_tiles.empty()) return {};
    constexpr int GAP = 16, CAPTION = 34, MAX_WIDTH = 4200;
    // Rows as wide as fit, every tile at the same height.
    std::vector<std::vector<const Tile*>> rows(1);
    int row_width = GAP, sheet_width = 0;
    for (const Tile& t : _tiles) {
        // A tile wider than the limit still gets a row to itself; without the empty() test it
        // would leave an empty row before it.
        if (row_width + t.picture.width() + GAP > MAX_WIDTH && !rows.back().empty()) {
            sheet_width = std::max(sheet_width, row_width);
            rows.emplace_back();
            row_width = GAP;
        }
        rows.back().push_back(&t);
        row_width += t.picture.width() + GAP;
    }
    // The loop records a row's width only when the next row opens, so the last one is added here.
    sheet_width = std::max(sheet_width, row_width);
    // Two rows of tiles 400 high need 16 + 2 * (400 + 34 + 16) = 916 pixels.
    const int height = GAP + static_cast<int>(rows.size()) * (_tile_height + CAPTION + GAP);
    QImage sheet(sheet_width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x3a, 0x36, 0x40));
    QPainter p(&sheet);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(QColor(0xf2, 0xee, 0xe8));
    int y = GAP;
    for (const auto& row : rows) {
        int x = GAP;
        for (const Tile* t : row) {
            p.drawImage(x, y, t->picture);
            p.drawText(QRectF(x, y + _tile_height, t->picture.width(), CAPTION), Qt::AlignCenter,
                       QFontMetricsF(font).elidedText(t->caption, Qt::ElideMiddle, t->picture.width()));
            x += t->picture.width() + GAP;
        }
        y += _tile_height + CAPTION + GAP;
    }
    // Painting has to be finished before the image is saved.
    p.end();
    const QString dir = QStringLiteral(DESKFISH_SCREENSHOT_DIR "/sheets");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + _name + QStringLiteral(".png");
    return sheet.save(path, "PNG") ? path : QString();
}

}  // namespace deskfish::test
