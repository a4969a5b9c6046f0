#include "PictureProvider.h"

#include "support/UiHarness.h"

#include <QImage>
#include <QImageWriter>

#include <fstream>

namespace deskfish::test {
namespace {

struct SizeCase {
    QSize original, requested, decoded;
};

// Scaled down to cover what is asked, aspect kept, never up; a side left at 0 follows the other.
TEST(PictureProviderDecodeSize, CoversTheRequestWithoutUpscaling) {
    const SizeCase cases[] = {
        {{720, 1280}, {0, 0}, {720, 1280}},         // nothing asked: as it is
        {{720, 1280}, {144, 0}, {144, 256}},        // width only
        {{720, 1280}, {0, 640}, {360, 640}},        // height only
        {{720, 1280}, {300, 300}, {300, 533}},      // a square crop of a portrait picture
        {{720, 1280}, {720, 1280}, {720, 1280}},    // shown at its own size
        {{720, 1280}, {1440, 2560}, {720, 1280}},   // a big window: no upscaled copy
        {{1024, 456}, {600, 300}, {674, 300}},      // a wide card, taller box
        {{3, 3}, {1, 1}, {1, 1}},
        {{0, 0}, {100, 100}, {0, 0}},               // a broken header stays broken
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(PictureProvider::decode_size(c.original, c.requested), c.decoded)
            << c.original.width() << "x" << c.original.height() << " asked "
            << c.requested.width() << "x" << c.requested.height();
}

class PictureProviderTest : public UiTest {
protected:
    PictureProviderTest() : files(dir.path()) {
        services.resources = &files;
        services.log = &log;
    }
    void write_picture(const std::string& name, const QSize& size, const char* format) {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(QImageWriter(QString::fromStdString((dir.path() / name).string()), format).write(image));
    }

    TempDir dir;
    DiskFiles files;
    MemoryLog log;
    Services services;
};

TEST_F(PictureProviderTest, DecodesAtTheShownSizeAndReportsTheOriginal) {
    write_picture("assets/art/card.png", {720, 1280}, "png");
    PictureProvider provider(services);
    QSize original;
    const QImage small = provider.requestImage(QStringLiteral("assets/art/card.png"), &original, {150, 0});
    EXPECT_EQ(original, QSize(720, 1280));
    EXPECT_EQ(small.size(), QSize(150, 267));
    EXPECT_EQ(provider.requestImage(QStringLiteral("assets/art/card.png"), nullptr, {}).size(),
              QSize(720, 1280));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PictureProviderTest, WebpArtDecodesWhenItsPluginIsThere) {
    if (!QImageWriter::supportedImageFormats().contains("webp")) GTEST_SKIP() << "no WebP plugin";
    write_picture("assets/art/ending.webp", {720, 1280}, "webp");
    PictureProvider provider(services);
    EXPECT_EQ(provider.requestImage(QStringLiteral("assets/art/ending.webp"), nullptr, {72, 128}).size(),
              QSize(72, 128));
}

// Nothing outside the resource directory, and a broken or missing picture is a warning and an
// empty image (the view then shows its stand-in), never a crash.
TEST_F(PictureProviderTest, RefusesWhatItCannotShowWithAWarning) {
    write_picture("assets/ok.png", {8, 8}, "png");
    std::filesystem::create_directories(dir.path() / "assets");
    { std::ofstream(dir.path() / "assets/broken.png") << "not a picture"; }
    PictureProvider provider(services);
    for (const char* id : {"assets/missing.png", "assets/broken.png", "../outside.png",
                           "assets/../assets/ok.png", "/etc/hostname"}) {
        SCOPED_TRACE(id);
        log.entries.clear();
        EXPECT_TRUE(provider.requestImage(QString::fromUtf8(id), nullptr, {}).isNull());
        EXPECT_EQ(log.lines(LogLevel::Warning).size(), 1u);
    }
}

}  // namespace
}  // namespace deskfish::test
