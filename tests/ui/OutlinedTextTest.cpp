#include "support/UiHarness.h"

#include "ScreenRouter.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace deskfish::test {
namespace {

// The menu title drawn both ways on one scaled stage: on the left as it used to be, a Text
// with style Outline over an offset copy of itself, on the right as an OutlinedText.
constexpr char PAIR_QML[] = R"(
import QtQuick
import Deskfish

Window {
    id: window
    property string family
    property int pixelSize: 116
    property bool bold: false
    property real stageScale: 1
    property real shift: 0
    width: Math.ceil(1500 * stageScale)
    height: Math.ceil(260 * stageScale)
    color: "#FBF5EA"
    visible: true

    Item {
        scale: window.stageScale
        transformOrigin: Item.TopLeft
        width: 1500
        height: 260

        Item {
            objectName: "reference"
            x: 20 + window.shift
            y: 30 + window.shift
            width: title.implicitWidth
            height: title.implicitHeight
            Text {
                y: 7
                text: title.text
                font: title.font
                color: "#452D2A32"
            }
            Text {
                id: title
                text: "工位摸鱼记"
                font.family: window.family
                font.pixelSize: window.pixelSize
                font.bold: window.bold
                font.letterSpacing: 6
                color: "#2D2A32"
                style: Text.Outline
                styleColor: "#FFFDF8"
            }
        }
        OutlinedText {
            objectName: "drawn"
            x: 760 + window.shift
            y: 30 + window.shift
            text: title.text
            font: title.font
            color: "#2D2A32"
            outlineColor: "#FFFDF8"
            shadowColor: "#452D2A32"
            shadowOffset: 7
        }
    }
}
)";

struct Difference {
    int pixels = 0;  // pixels off by more than a rounding step
    int far = 0;     // pixels off by more than a few steps
    int worst = 0;   // largest channel difference
    int ink = 0;     // dark pixels on the drawn side, so an empty picture cannot pass
};

class OutlinedTextTest : public UiTest {
protected:
    void open(const QString& family, int pixel_size, bool bold, qreal stage_scale, qreal shift) {
        AppShell::prepare_engine(engine);
        QQmlComponent component(&engine);
        component.setData(PAIR_QML, QUrl(QStringLiteral("qrc:/OutlinedTextPair.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        window.reset(qobject_cast<QQuickWindow*>(
            component.createWithInitialProperties({{QStringLiteral("family"), family},
                                                   {QStringLiteral("pixelSize"), pixel_size},
                                                   {QStringLiteral("bold"), bold},
                                                   {QStringLiteral("stageScale"), stage_scale},
                                                   {QStringLiteral("shift"), shift}})));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        reference = find_item(window->contentItem(), QStringLiteral("reference"));
        drawn = find_item(window->contentItem(), QStringLiteral("drawn"));
        ASSERT_TRUE(reference && drawn);
    }
    void TearDown() override {
        window.reset();
        UiTest::TearDown();
    }

    // Both sides compared pixel by pixel over the title and its outline and shadow.
    Difference compare() const {
        const QImage frame = window->grabWindow().convertToFormat(QImage::Format_ARGB32);
        const QPointF left = reference->mapToScene(QPointF(0, 0));
        const QPointF right = drawn->mapToScene(QPointF(0, 0));
        const qreal s = window->property("stageScale").toReal();
        const QPoint step = (right - left).toPoint();
        const QRect box =
            QRectF(left - QPointF(4, 4) * s, QSizeF(drawn->width() + 8, drawn->height() + 16) * s)
                .toAlignedRect();
        Difference d;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb a = frame.pixel(x, y);
                const QRgb b = frame.pixel(x + step.x(), y + step.y());
                const int m =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                d.worst = std::max(d.worst, m);
                if (m > 2) ++d.pixels;
                if (m > 16) ++d.far;
                if (qGray(b) < 90) ++d.ink;
            }
        }
        return d;
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* reference = nullptr;
    QQuickItem* drawn = nullptr;
};

// At the stage's own size and shrunk onto a part of a pixel, in the title face and the UI
// face: the same size and the same pixels, give or take a rounding step.
TEST_F(OutlinedTextTest, LooksLikeTheOutlinedTextItReplaces) {
    TestServices services;
    const QString title_font = QString::fromStdString(
        services.services().resources->absolute("assets/fonts/SmileySans-Oblique.ttf").string());
    const QStringList added = ScreenRouter::add_font_once(title_font);
    struct Case {
        QString family;
        int pixel_size;
        bool bold;
        qreal scale;
        qreal shift;
    };
    // The menu's stand-in when the title face is missing is the UI face in bold.
    const QString ui = QStringLiteral("Noto Sans CJK SC");
    std::vector<Case> cases = {
        {ui, 100, true, 1.0, 0}, {ui, 100, true, 0.75, 0.5}, {ui, 116, false, 2.0, 0}};
    if (!added.isEmpty()) {
        cases.push_back({added.constFirst(), 116, false, 1.0, 0});
        cases.push_back({added.constFirst(), 116, false, 0.75, 0.5});
        cases.push_back({added.constFirst(), 116, false, 1.5, 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family.toStdString() + (c.bold ? " bold" : "") + " at " +
                     std::to_string(c.scale));
        open(c.family, c.pixel_size, c.bold, c.scale, c.shift);
        settle();
        EXPECT_DOUBLE_EQ(drawn->implicitWidth(), reference->width());
        EXPECT_DOUBLE_EQ(drawn->implicitHeight(), reference->height());
        const Difference d = compare();
        EXPECT_GT(d.ink, 2000);
        // A missing outline or shadow, a face filled once or a copy a pixel off each leave
        // hundreds of pixels far off.
        EXPECT_LT(d.pixels, 60) << "worst " << d.worst;
        EXPECT_LT(d.far, 30) << "worst " << d.worst;
        window.reset();
    }
}

}  // namespace
}  // namespace deskfish::test
