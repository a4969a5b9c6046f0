/*
 * Turns an image id into a decoded picture, shrunk while decoding when the request is smaller. The
 * id is checked, resolved and opened, the picture is measured, decode_size picks the target, and
 * only then are pixels read. Failures return a null image, with a warning if there is a log.
 */
#include "PictureProvider.h"

#include "rules/Files.h"
#include "rules/Log.h"
#include "screens/Services.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace deskfish {

// Only a reference is kept, so the services must outlive the provider.
PictureProvider::PictureProvider(const Services& services)
    // Each Image says whether it waits (asynchronous) or decodes at once.
    : QQuickImageProvider(QQuickImageProvider::Image),
      _services(services) {}

QSize PictureProvider::decode_size(const QSize& original, const QSize& requested) {
    if (original.isEmpty()) return original;
    // A side of 0 gives factor 0 and loses to the other: 720 x 1280 asked at 150 x 0 scales by
    // 150/720, giving 150 x 267.
    const double sx = requested.width() > 0 ? double(requested.width()) / original.width() : 0;
    const double sy = requested.height() > 0 ? double(requested.height()) / original.height() : 0;
    // Covering both sides suits a cropped picture and costs a fitted one little.
    const double scale = std::max(sx, sy);
    if (scale <= 0 || scale >= 1) return original;
    // Rounding could flatten a thin picture to nothing: 1000 x 2 at width 100 has height 0.2, kept
    // at 1.
    return {std::max(1, int(std::lround(original.width() * scale))),
            std::max(1, int(std::lround(original.height() * scale)))};
}

QImage PictureProvider::requestImage(const QString& id, QSize* size, const QSize& requested_size) {
    const std::string path = id.toStdString();
    // Only pictures of the resource directory: no absolute paths, nothing above it.
    const bool inside = !path.empty() && path.front() != '/' && path.find("..") == std::string::npos;
    if (!inside || !_services.resources || !_services.resources->exists(path)) {
        if (_services.log) _services.log->warnf("Deskfish: 找不到图片 %s", path.c_str());
        return {};
    }
    QFile file(QString::fromStdString(_services.resources->absolute(path).string()));
    if (!file.open(QIODevice::ReadOnly)) {
        if (_services.log) _services.log->warnf("Deskfish: 图片无法打开 %s", path.c_str());
        return {};
    }
    QImageReader reader(&file, QFileInfo(id).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    // If the size can't be told before decoding, it is invalid, decode_size returns it unchanged
    // and the picture is read unscaled.
    const QSize original = reader.size();
    if (size) *size = original;
    const QSize decoded = decode_size(original, requested_size);
    // Must come before read(), which applies it.
    if (decoded != original) reader.setScaledSize(decoded);
    QImage image = reader.read();
    if (image.isNull() && _services.log)
        _services.log->warnf("Deskfish: 图片无法解码 %s：%s", path.c_str(),
                             reader.errorString().toUtf8().constData());
    return image;
}

}  // namespace deskfish
