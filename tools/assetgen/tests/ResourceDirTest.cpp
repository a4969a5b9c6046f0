// The built resource directory holds every file the game reads, each one decodable.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QRawFont>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "rules/AchievementCatalog.h"
#include "rules/EndingCatalog.h"

namespace {

// The root comes from a compile-time macro. The relative paths in these tests are joined to it,
// mostly through res_path.
const QDir RES(QStringLiteral(DESKFISH_RESOURCE_DIR));

QString res_path(const QString& rel) { return RES.filePath(rel); }

// The size is passed along because a string_view need not end in a null character.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Every achievement of the catalogue, and the fallback picture.
QStringList achievement_ids() {
    // The ids come from the catalogue itself, so a new achievement fails these tests until its
    // pictures are built.
    QStringList ids;
    for (const deskfish::AchievementDef& a : deskfish::ACHIEVEMENT_TABLE) ids << text(a.id);
    return ids << QStringLiteral("default");
}

// Every ending of the catalogue, speedrun_fired's share card "rare_4", and the fallback.
QStringList ending_art_keys() {
    QStringList keys;
    for (const deskfish::EndingDef& e : deskfish::ENDING_TABLE) keys << text(e.id);
    return keys << QStringLiteral("rare_4") << QStringLiteral("default");
}

// The path is relative to RES and the size must match exactly. transparent_corners chooses which
// alpha checks the picture gets.
struct Picture {
    QString path;
    int width, height;
    bool transparent_corners;
};

// Builds one flat list from the two catalogues and the fixed names of the interface pictures. An
// id from either catalogue asks for three files, so a catalogue entry with only its portrait still
// fails.
std::vector<Picture> all_pictures() {
    std::vector<Picture> out;
    // Each picture at every shape it is shown in: the full portrait, the card, the grid's tile.
    for (const QString& id : achievement_ids()) {
        out.push_back({QStringLiteral("assets/achievement_art/popup/%1.webp").arg(id), 720, 1280, false});
        out.push_back({QStringLiteral("assets/achievement_art/card/%1.webp").arg(id), 744, 570, false});
        out.push_back({QStringLiteral("assets/achievement_art/tile/%1.webp").arg(id), 429, 400, false});
    }
    for (const QString& id : ending_art_keys()) {
        out.push_back({QStringLiteral("assets/ending_art/%1.webp").arg(id), 720, 1280, false});
        out.push_back({QStringLiteral("assets/ending_art/card/%1.webp").arg(id), 741, 1131, false});
        out.push_back({QStringLiteral("assets/ending_art/tile/%1.webp").arg(id), 429, 400, false});
    }
    for (const char* bg : {"main", "darkmain"})
        out.push_back({QStringLiteral("assets/ui/background/%1.png").arg(bg), 720, 1280, false});
    for (const char* c : {"excel", "delivery", "video", "game"})
        out.push_back({QStringLiteral("assets/ui/qte/choice_%1.png").arg(c), 320, 240, true});
    for (const char* item : {"phone", "handheld", "snack"})
        out.push_back({QStringLiteral("assets/ui/qte/drag_item_%1.png").arg(item), 128, 128, true});
    for (const char* target : {"drawer", "monitor", "bag"})
        out.push_back({QStringLiteral("assets/ui/qte/drag_target_%1.png").arg(target), 160, 160, true});
    for (const char* w : {"rest", "outing", "headphones", "parttime"})
        out.push_back({QStringLiteral("assets/ui/cards/weekend/weekend_%1.png").arg(w), 1024, 456, false});
    // The number is both the file name and the side length: 48 asks for deskfish_48.png at 48 by
    // 48.
    for (int s : {16, 24, 32, 48, 64, 128, 256, 512})
        out.push_back({QStringLiteral("assets/icons/deskfish_%1.png").arg(s), s, s, true});
    return out;
}

// A missing or undecodable picture ends the test at once, because an ASSERT returns from it. A
// wrong size or alpha is only noted, and the loop goes on to the next picture.
TEST(ResourceDir, EveryPictureDecodesAtItsSize) {
    for (const Picture& pic : all_pictures()) {
        SCOPED_TRACE(pic.path.toStdString());
        ASSERT_TRUE(QFile::exists(res_path(pic.path)));
        QImageReader reader(res_path(pic.path));
        const QImage img = reader.read();
        // The pixel reads further down need a real image, so a null one must stop here.
        ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(img.width(), pic.width);
        EXPECT_EQ(img.height(), pic.height);
        // In ARGB32 a picture stored without an alpha channel reads as fully opaque, so both
        // branches can use qAlpha whatever the file's own format.
        const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
        if (pic.transparent_corners) {
            // Drawn on nothing: the corners are see-through and the middle is not.
            EXPECT_EQ(qAlpha(argb.pixel(0, 0)), 0);
            // Pixels count from 0, so the far corner of a 320 by 240 picture is (319, 239) and its
            // middle is (160, 120).
            EXPECT_EQ(qAlpha(argb.pixel(argb.width() - 1, argb.height() - 1)), 0);
            EXPECT_GT(qAlpha(argb.pixel(argb.width() / 2, argb.height() / 2)), 128);
        } else {
            // Only the middle pixel is looked at here, so this does not prove that the whole
            // picture is opaque.
            EXPECT_EQ(qAlpha(argb.pixel(argb.width() / 2, argb.height() / 2)), 255);
        }
    }
}

// A coarse colour thumbnail; two pictures whose thumbnails nearly match look alike on a card.
std::vector<int> thumbnail(const QString& rel) {
    // The aspect ratio is ignored so that pictures of different shapes still give lists of equal
    // length: 18 x 32 pixels with 3 channels make 1728 numbers. RGB32 leaves alpha out of the
    // comparison.
    const QImage img = QImage(res_path(rel))
                           .scaled(18, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
    std::vector<int> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Values go in row by row as red, green, blue, so the same index means the same spot
            // and channel in two thumbnails.
            out.insert(out.end(), {qRed(p), qGreen(p), qBlue(p)});
        }
    return out;
}

// Mean absolute difference per channel value, from 0 for equal thumbnails to 255. Two pictures
// that differ by 10 in red alone score 10 / 3, about 3.3. Both lists must have the same length.
double difference(const std::vector<int>& a, const std::vector<int>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / double(a.size());
}

// Checks each unordered pair once, so 4 paths make 6 comparisons. It returns void because ASSERT
// needs that, and a missing file ends only this helper, not the test that called it.
void expect_all_distinct(const QStringList& paths, double min_difference) {
    std::vector<std::vector<int>> thumbs;
    for (const QString& p : paths) {
        ASSERT_TRUE(QFile::exists(res_path(p))) << p.toStdString();
        thumbs.push_back(thumbnail(p));
    }
    for (std::size_t i = 0; i < thumbs.size(); ++i)
        for (std::size_t j = i + 1; j < thumbs.size(); ++j)
            EXPECT_GT(difference(thumbs[i], thumbs[j]), min_difference)
                << paths[qsizetype(i)].toStdString() << " looks like " << paths[qsizetype(j)].toStdString();
}

// Only the portraits are compared, not the cards or tiles. The fallback is in the list, so an
// achievement that merely reuses its picture scores 0 and fails.
TEST(ResourceDir, AchievementArtIsDistinctFromEachOther) {
    QStringList paths;
    for (const QString& id : achievement_ids()) paths << QStringLiteral("assets/achievement_art/popup/%1.webp").arg(id);
    expect_all_distinct(paths, 4.0);
}

// The skyline behind the ending screens is drawn on nothing: sky shows through, towers do not.
TEST(ResourceDir, EndingSkylineIsTransparentAboveTheTowers) {
    // A file that cannot be loaded stays a null image through the conversion, which the next line
    // catches before a pixel is read.
    const QImage img = QImage(res_path("assets/ui/background/ending_skyline.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(720, 520));
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    // The same column is read at the top and the bottom, (360, 0) and (360, 519), so the picture
    // has to change from sky to tower on the way down.
    EXPECT_EQ(qAlpha(img.pixel(img.width() / 2, 0)), 0);
    EXPECT_GT(qAlpha(img.pixel(img.width() / 2, img.height() - 1)), 200);
}

// The share card "rare_4" and the fallback take part too, so neither may repeat the picture of an
// ending.
TEST(ResourceDir, EndingArtIsDistinctFromEachOther) {
    QStringList paths;
    for (const QString& id : ending_art_keys()) paths << QStringLiteral("assets/ending_art/%1.webp").arg(id);
    expect_all_distinct(paths, 4.0);
}

// A file that cannot be opened gives an empty array, which the callers' size or content checks
// then reject.
QByteArray read_all(const QString& rel) {
    QFile f(res_path(rel));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies the bytes instead of casting the pointer, since a header field may sit at an address not
// aligned for T. Nothing checks the range: the caller must know that sizeof(T) bytes follow `at`.
template <typename T>
T le(const QByteArray& b, qsizetype at) {
    T v{};
    std::memcpy(&v, b.constData() + at, sizeof(T));  // x86 and ARM Linux are little-endian
    return v;
}

// Both bounds are in seconds and inclusive.
struct Sfx {
    const char* path;
    double min_seconds, max_seconds;
};

// The fixed offsets hold only for the plain 44-byte header, with the data chunk right behind a
// 16-byte format chunk. The "data" check at byte 36 makes sure of that before the length is read.
TEST(ResourceDir, SoundEffectsArePcmWavesOfTheirLength) {
    for (const Sfx& s : {Sfx{"assets/sounds/sfx/click.wav", 0.02, 0.2}, Sfx{"assets/sounds/sfx/alert.wav", 0.3, 1.5}}) {
        SCOPED_TRACE(s.path);
        const QByteArray b = read_all(s.path);
        // Makes every header read below fall inside the array.
        ASSERT_GT(b.size(), 44);
        ASSERT_EQ(b.left(4), "RIFF");
        ASSERT_EQ(b.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(le<std::uint16_t>(b, 20), 1);  // PCM
        const auto channels = le<std::uint16_t>(b, 22);
        const auto rate = le<std::uint32_t>(b, 24);
        // Sixteen bits per sample is what the 2.0 in the duration and the int16 reads of the peak
        // loop rely on.
        EXPECT_EQ(le<std::uint16_t>(b, 34), 16);
        ASSERT_EQ(b.mid(36, 4), "data");
        const auto bytes = le<std::uint32_t>(b, 40);
        // The samples must run exactly to the end of the file, so a cut-off file or an extra chunk
        // behind them fails.
        ASSERT_EQ(qsizetype(bytes), b.size() - 44);
        // Two bytes per sample and channel: 8820 bytes of mono at 44100 Hz last 0.1 s, within the
        // click's range.
        const double seconds = double(bytes) / (2.0 * channels * rate);
        EXPECT_GE(seconds, s.min_seconds);
        EXPECT_LE(seconds, s.max_seconds);
        int peak = 0;
        // Samples are widened to int, so -32768 gives a peak of 32768 and counts as clipped as
        // well.
        for (qsizetype i = 44; i + 1 < b.size(); i += 2) peak = std::max(peak, std::abs(int(le<std::int16_t>(b, i))));
        EXPECT_GT(peak, 32767 / 10) << "silent";
        EXPECT_LT(peak, 32767) << "clipped";
    }
}

TEST(ResourceDir, MusicIsOggVorbisOfTwentyToFortySeconds) {
    for (const char* path : {"assets/sounds/bgm/main_menu.ogg", "assets/sounds/bgm/gameplay.ogg",
                             "assets/sounds/bgm/ending.ogg"}) {
        SCOPED_TRACE(path);
        const QByteArray b = read_all(path);
        // Also keeps the header reads in range: the packet starts at byte 282 at the latest, and
        // its rate ends 16 bytes on.
        ASSERT_GT(b.size(), 1000);
        ASSERT_EQ(b.left(4), "OggS");
        // First page carries the identification header: "\x01vorbis", version, channels, rate.
        const int segments = static_cast<unsigned char>(b[26]);
        const qsizetype packet = 27 + segments;
        ASSERT_EQ(b.mid(packet, 7), QByteArray("\x01vorbis", 7));
        const int channels = static_cast<unsigned char>(b[packet + 11]);
        const auto rate = le<std::uint32_t>(b, packet + 12);
        EXPECT_GE(channels, 1);
        EXPECT_EQ(rate, 44100u);
        // The last page must not be the first one, which holds the header.
        const qsizetype last = b.lastIndexOf("OggS");
        ASSERT_GT(last, 0);
        // The 64-bit field at offset 6 of a page is the sample position reached at its end, per
        // channel, so the last page gives the whole length: 1323000 / 44100 is 30 s.
        const double seconds = double(le<std::int64_t>(b, last + 6)) / rate;
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
    }
}

TEST(ResourceDir, TitleFontLoadsWithItsLicenceBeside) {
    const QString font = res_path("assets/fonts/SmileySans-Oblique.ttf");
    ASSERT_TRUE(QFile::exists(font));
    const int id = QFontDatabase::addApplicationFont(font);
    // addApplicationFont returns -1 when the file is not a usable font.
    ASSERT_GE(id, 0);
    // The family name is read from inside the font, so another font under this file name fails.
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).contains("Smiley Sans"));
    const QByteArray licence = read_all("assets/fonts/SmileySans-LICENSE.txt");
    EXPECT_TRUE(licence.contains("SIL OPEN FONT LICENSE"));
}

// Every character of the sources that the full font can draw survives the subsetting.
TEST(ResourceDir, TitleFontKeepsEveryCharacterTheSourcesUse) {
    const QString full_path = QStringLiteral(DESKFISH_TITLE_FONT);
    // The full font is an optional package, so its absence skips the comparison instead of failing
    // it.
    if (full_path.isEmpty() || !QFile::exists(full_path)) GTEST_SKIP() << "fonts-smiley-sans not installed";
    const QRawFont full(full_path, 32);
    const QRawFont cut(res_path("assets/fonts/SmileySans-Oblique.ttf"), 32);
    ASSERT_TRUE(full.isValid());
    ASSERT_TRUE(cut.isValid());
    QSet<char32_t> used;
    for (const char* top : {"src", "data"}) {
        QDirIterator it(QStringLiteral(DESKFISH_SOURCE_DIR "/") + top, {"*.cpp", "*.h", "*.qml", "*.json"},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // An unreadable file is passed over. If nothing at all could be read, the emptiness
            // check after the loops fails.
            if (!f.open(QIODevice::ReadOnly)) continue;
            // Decoding to UCS-4 keeps characters beyond U+FFFF whole instead of as two surrogates.
            // The entire text counts, comments included, and everything up to "~" is left out.
            for (char32_t c : QString::fromUtf8(f.readAll()).toUcs4())
                if (c > 0x7e) used.insert(c);
        }
    }
    ASSERT_FALSE(used.isEmpty());
    for (char32_t c : used) {
        // A character that the full font lacks as well was not lost by the subsetting, so it is
        // not held against it.
        if (full.supportsCharacter(c)) {
            EXPECT_TRUE(cut.supportsCharacter(c)) << "U+" << std::hex << std::uint32_t(c) << " was cut";
        }
    }
}

// The comparison goes one way, from the source tree to the built directory, so extra files in the
// latter go unnoticed.
TEST(ResourceDir, DataTablesAreCopiedFromTheSourceTree) {
    const QDir src(QStringLiteral(DESKFISH_SOURCE_DIR "/data"));
    ASSERT_TRUE(RES.exists("data"));
    QDirIterator it(src.path(), QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below data is kept, so a table in a subdirectory must sit in the same
        // subdirectory of the build.
        const QString rel = src.relativeFilePath(file);
        QFile a(file), b(RES.filePath("data/" + rel));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << rel.toStdString() << " missing";
        EXPECT_EQ(a.readAll(), b.readAll()) << rel.toStdString() << " differs";
        ++files;
    }
    if (files == 0) GTEST_SKIP() << "the source tree has no data files yet";
}

}  // namespace
