/*
 * Lays the PNG and WebP pictures of one folder out as a captioned grid and saves it as a single
 * image. Pictures are loaded and scaled before anything is drawn, because the sheet's size depends
 * on their count and on the tallest one. The result is true only if the sheet was saved.
 */
#include "ContactSheet.h"

#include "Paint.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace assetgen {

bool contact_sheet(const QString& resources, const QString& folder, int tile_width, const QString& out) {
    const QDir root(resources);
    QStringList files;
    // One folder, not its subfolders: a picture drawn at several shapes gets a sheet per shape.
    QDirIterator it(root.filePath(folder), {"*.png", "*.webp"}, QDir::Files);
    while (it.hasNext()) files << it.next();
    // Directory iteration promises no order, so sorting keeps the layout the same between runs.
    files.sort();
    if (files.isEmpty()) return false;

    std::vector<QImage> images;
    int tile_height = 0;
    for (const QString& f : files) {
        QImage img = QImageReader(f).read();
        if (img.isNull()) continue;
        img = img.scaledToWidth(tile_width, Qt::SmoothTransformation);
        tile_height = std::max(tile_height, img.height());
        images.push_back(img);
    }
    // At tile_width 200, 1800 / 212 allows 8 columns, and fewer pictures give a narrower sheet.
    // The lower bound of 1 keeps the divisions below from dividing by zero.
    const int columns = std::max(1, std::min(int(images.size()), 1800 / (tile_width + 12)));
    const int rows = int(std::ceil(double(images.size()) / columns));
    const int label = 26, gap = 12;
    QImage sheet = new_canvas(columns * (tile_width + gap) + gap, rows * (tile_height + label + gap) + gap,
                              QColor("#3a3640"));
    QPainter p(&sheet);
    set_quality(p);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int x = gap + int(i % std::size_t(columns)) * (tile_width + gap);
        const int y = gap + int(i / std::size_t(columns)) * (tile_height + label + gap);
        // A checkerboard shows which parts of a picture are transparent.
        for (int cy = 0; cy < images[i].height(); cy += 12)
            for (int cx = 0; cx < tile_width; cx += 12)
                p.fillRect(QRect(x + cx, y + cy, std::min(12, tile_width - cx), std::min(12, images[i].height() - cy)),
                           ((cx + cy) / 12) % 2 ? QColor("#8a8690") : QColor("#a6a2ac"));
        p.drawImage(QPoint(x, y), images[i]);
        const QString name = QFileInfo(files[qsizetype(i)]).completeBaseName();
        // Long names shrink to fit: at tile_width 200, 40 characters give size 9, while 25 or
        // fewer stay at 14.
        const double size = std::min(14.0, 1.8 * tile_width / std::max<qsizetype>(1, name.size()));
        text(p, QRectF(x, y + tile_height, tile_width, label), name, size, QColor("#f2eee8"), Qt::AlignCenter, false);
    }
    p.end();
    // QImage::save does not create missing folders.
    QDir().mkpath(QFileInfo(out).absolutePath());
    return sheet.save(out);
}

}  // namespace assetgen
