#pragma once

#include <QQuickImageProvider>

namespace deskfish {

struct Services;

// Serves the game's pictures as image://deskfish/<path in the resource directory>, decoded (on
// Qt's image thread for an asynchronous Image) at the size they are shown (the item's sourceSize, in pixels): a 720 x 1280
// card art shown 150 pixels wide keeps a 150-pixel image, not a 3.5 MB one. The format is
// taken from the file's suffix, so Qt reads with that one decoder and never tries the others
// on the file's contents. A missing or broken picture gives a warning and nothing is shown.
class PictureProvider final : public QQuickImageProvider {
public:
    explicit PictureProvider(const Services& services);

    QImage requestImage(const QString& id, QSize* size, const QSize& requested_size) override;

    // The decoded size for a picture of `original` size shown at `requested` (either side may
    // be 0, meaning "follow the other"): scaled down to cover the request, never up, aspect kept.
    static QSize decode_size(const QSize& original, const QSize& requested);

private:
    const Services& _services;
};

}  // namespace deskfish
