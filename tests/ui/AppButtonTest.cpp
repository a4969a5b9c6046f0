#include "support/UiHarness.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <algorithm>
#include <memory>

namespace deskfish::test {
namespace {

// Three of the game's buttons in a bare window with the game's focus model: clicks and the
// Enter presses that reach the host behind them are counted in the window's properties.
constexpr char PROBE_QML[] = R"(
import QtQuick
import Deskfish

Window {
    id: probe
    Component.onCompleted: KeyboardFocus.attach(probe)
    width: 720
    height: 400
    visible: true
    // As dark as the ending and gallery screens, where the frame must read too.
    color: "#1A1726"
    property int firstClicks: 0
    property int quietClicks: 0
    property int offClicks: 0
    property int hostReturns: 0

    Item {
        objectName: "host"
        anchors.fill: parent
        focus: true
        Keys.onReturnPressed: hostReturns++
        // As the stage does: arrows no control used move the focus.
        Keys.onPressed: (event) => event.accepted = KeyboardFocus.navigate(event.key)

        AppButton {
            id: first
            objectName: "first"
            x: 20; y: 20; width: 320
            text: "第一"
            onClicked: firstClicks++
        }
        AppButton {
            id: quiet
            objectName: "quiet"
            x: 380; y: 20; width: 320
            text: "第二"
            emoji: "🐟"
            quiet: true
            onClicked: quietClicks++
        }
        AppButton {
            objectName: "off"
            x: 20; y: 200; width: 320
            text: "关"
            enabled: false
            onClicked: offClicks++
        }
    }
}
)";

class AppButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AppShell::prepare_engine(engine);
        QQmlComponent component(&engine);
        component.setData(PROBE_QML, QUrl(QStringLiteral("qrc:/AppButtonProbe.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        first = find_item(window->contentItem(), QStringLiteral("first"));
        quiet = find_item(window->contentItem(), QStringLiteral("quiet"));
        off = find_item(window->contentItem(), QStringLiteral("off"));
        ASSERT_TRUE(first && quiet && off);
    }
    void TearDown() override {
        window.reset();
        UiTest::TearDown();
    }

    int count(const char* name) const { return window->property(name).toInt(); }
    bool flag(QQuickItem* item, const char* name) const { return item->property(name).toBool(); }
    QPoint centre(QQuickItem* item) const {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void key(QEvent::Type type, Qt::Key k, bool repeat = false) {
        QKeyEvent event(type, k, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(window.get(), &event);
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* first = nullptr;
    QQuickItem* quiet = nullptr;
    QQuickItem* off = nullptr;
};

// A press sinks the face and takes the focus without a frame; only a release inside clicks.
TEST_F(AppButtonTest, PointerClicksOnlyWhenReleasedInside) {
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, centre(first));
    EXPECT_TRUE(flag(first, "down"));
    EXPECT_TRUE(first->hasActiveFocus());
    EXPECT_FALSE(flag(first, "visualFocus"));
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, centre(first));
    EXPECT_EQ(count("firstClicks"), 1);
    EXPECT_FALSE(flag(first, "down"));

    // Dragged off before letting go: the face comes back up and nothing is clicked.
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, centre(first));
    QTest::mouseMove(window.get(), QPoint(360, 300));
    EXPECT_FALSE(flag(first, "down"));
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(360, 300));
    EXPECT_EQ(count("firstClicks"), 1);

    // A disabled button neither clicks nor takes the focus.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre(off));
    EXPECT_EQ(count("offClicks"), 0);
    EXPECT_FALSE(off->hasActiveFocus());
}

// The frame shows once the keyboard is used and goes with the next click; the first key
// after a click only brings it back where the focus is.
TEST_F(AppButtonTest, FocusFrameOnlyForTheKeyboard) {
    ASSERT_TRUE(wait_until([&] { return first->hasActiveFocus(); })) << "the first button starts with the focus";
    EXPECT_FALSE(flag(first, "visualFocus")) << "no frame before a key";
    QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(first->hasActiveFocus()) << "the first Tab shows where the focus is";
    EXPECT_TRUE(flag(first, "visualFocus"));

    QTest::keyClick(window.get(), Qt::Key_Right);
    ASSERT_TRUE(quiet->hasActiveFocus());
    EXPECT_TRUE(flag(quiet, "visualFocus"));
    EXPECT_FALSE(flag(first, "visualFocus"));

    // Tab skips the disabled button and wraps round to the first; Shift+Tab goes back.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    EXPECT_TRUE(first->hasActiveFocus());
    QTest::keyClick(window.get(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(quiet->hasActiveFocus());

    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre(first));
    EXPECT_TRUE(first->hasActiveFocus());
    EXPECT_FALSE(flag(first, "visualFocus"));
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_TRUE(first->hasActiveFocus()) << "the key after a click moves nothing";
    EXPECT_TRUE(flag(first, "visualFocus"));

    // With the keyboard in use, a focus given by code shows the frame too.
    quiet->forceActiveFocus();
    EXPECT_TRUE(flag(quiet, "visualFocus"));
}

// The frame reads on a dark screen as on paper: a pale line stands round the focused button
// where the background shows without the focus.
TEST_F(AppButtonTest, TheFocusFrameReadsOnADarkScreen) {
    ASSERT_TRUE(wait_until([&] { return first->hasActiveFocus(); }));
    const auto edge_contrast = [&] {
        settle();
        const QImage picture = window->grabWindow();
        const QPoint mid = centre(first);
        const int left = qRound(first->mapToScene(QPointF(0, 0)).x());
        const QColor background = picture.pixelColor(left - 14, mid.y());
        double most = 1;
        for (int x = left - 6; x < left; ++x)
            most = std::max(most, contrast_ratio(picture.pixelColor(x, mid.y()), background));
        return most;
    };
    EXPECT_LT(edge_contrast(), 1.5) << "no frame before a key";
    QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(flag(first, "visualFocus"));
    EXPECT_GE(edge_contrast(), 3.0) << "the frame must stand out from a dark background";
}

// Enter and Space click on release, once however long they are held; a key that is let go
// under another held one does not click.
TEST_F(AppButtonTest, EnterAndSpaceClickOnRelease) {
    quiet->forceActiveFocus();
    key(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(flag(quiet, "down"));
    EXPECT_EQ(count("quietClicks"), 0);
    key(QEvent::KeyRelease, Qt::Key_Space, true);
    key(QEvent::KeyPress, Qt::Key_Space, true);
    key(QEvent::KeyRelease, Qt::Key_Space, true);
    key(QEvent::KeyPress, Qt::Key_Space, true);
    EXPECT_EQ(count("quietClicks"), 0);
    key(QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(count("quietClicks"), 0) << "Enter let go under a held Space";
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(count("quietClicks"), 1);
    EXPECT_FALSE(flag(quiet, "down"));

    // Held while the focus moves away: the button lets go without a click.
    key(QEvent::KeyPress, Qt::Key_Space);
    first->forceActiveFocus();
    EXPECT_FALSE(flag(quiet, "down"));
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(count("quietClicks"), 1);
    EXPECT_EQ(count("firstClicks"), 0);

    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(count("firstClicks"), 1);
    EXPECT_EQ(count("hostReturns"), 0) << "the button took the Enter";
}

}  // namespace
}  // namespace deskfish::test
