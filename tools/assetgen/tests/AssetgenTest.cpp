// The generator's building blocks: looping audio and the palette shared with the QML theme.

#include "Palette.h"
#include "Synth.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace assetgen;

// A note that rings past the end of a track carries on at its start, so the loop has no seam.
TEST(LoopBuffer, TailsWrapToTheStart) {
    LoopBuffer loop(2.0, 1);
    pluck(loop, 1.8, 0.1, 69, 0.5);  // rings for about a second
    const QByteArray wav = loop.wav();
    auto sample = [&](int frame) {
        qint16 v;
        std::memcpy(&v, wav.constData() + 44 + 2 * frame, 2);
        return std::abs(int(v));
    };
    int early = 0;
    for (int f = 0; f < SAMPLE_RATE / 10; ++f) early = std::max(early, sample(f));
    EXPECT_GT(early, 1000) << "the tail did not come round to the start";
    // And nothing lands well before the note itself.
    int before = 0;
    for (int f = SAMPLE_RATE; f < int(SAMPLE_RATE * 1.75); ++f) before = std::max(before, sample(f));
    EXPECT_EQ(before, 0);
}

TEST(LoopBuffer, NormaliseSetsThePeak) {
    LoopBuffer loop(0.5, 2);
    bell(loop, 0.0, 0.2, 81, 3.0);  // far too loud on purpose
    loop.normalise(0.5);
    const QByteArray wav = loop.wav();
    int peak = 0;
    for (qsizetype i = 44; i + 1 < wav.size(); i += 2) {
        qint16 v;
        std::memcpy(&v, wav.constData() + i, 2);
        peak = std::max(peak, std::abs(int(v)));
    }
    EXPECT_NEAR(peak, 16384, 2);
}

// The art and the QML theme paint with the same named colours.
TEST(Palette, SharedColoursMatchTheQmlTheme) {
    QFile theme(QStringLiteral(DESKFISH_SOURCE_DIR "/src/ui/qml/Theme.qml"));
    if (!theme.open(QIODevice::ReadOnly)) GTEST_SKIP() << "Theme.qml not written yet";
    const QString qml = QString::fromUtf8(theme.readAll());
    for (const NamedColour& c : SHARED_COLOURS) {
        const QString name = QString::fromLatin1(c.name.data(), qsizetype(c.name.size()));
        const QRegularExpression re(QStringLiteral("\\b%1\\s*:\\s*\"(#[0-9a-fA-F]{6,8})\"").arg(name));
        const QRegularExpressionMatch m = re.match(qml);
        ASSERT_TRUE(m.hasMatch()) << "Theme.qml has no colour " << c.name;
        EXPECT_EQ(QColor(m.captured(1)), QColor(QLatin1String(c.hex.data(), qsizetype(c.hex.size()))))
            << c.name << ": Theme.qml says " << m.captured(1).toStdString() << ", the art uses " << c.hex;
    }
}

}  // namespace
