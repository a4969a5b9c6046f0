#pragma once

// Contact sheets: every picture of a folder tiled with its file name, for reviewing the art.

#include <QString>

namespace assetgen {

// Tiles the pictures under `resources/folder` into one PNG at `out`. False when there are none.
bool contact_sheet(const QString& resources, const QString& folder, int tile_width, const QString& out);

}  // namespace assetgen
