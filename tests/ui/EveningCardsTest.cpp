// The shared choice card and result modal in the real QML, on the stage: which pointer input
// reports a press, the hover look, and when the modal's picture and summary show.
#include "support/UiHarness.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QVariantMap>

namespace deskfish::test {
namespace {

// Both option cards add to the same presses counter, so a press leaking from the dimmed card shows
// up in the number the tests read. In the handlers, parent is the root Item, which holds both
// counters.
const char* const HOST_QML = R"(
import QtQuick
import Deskfish

Item {
    width: 720
    height: 1280
    z: 1000
    property int presses: 0
    property int dismissals: 0
    OptionCard {
        objectName: "selectable"
        x: 40; y: 100; width: 640
        card: ({ "shopLayout": true, "title": "奶茶", "priceText": "¥10", "canSelect": true })
        onPressed: parent.presses += 1
    }
    OptionCard {
        objectName: "dimmed"
        x: 40; y: 320; width: 640
        card: ({ "title": "出门放风", "priceText": "¥80", "canSelect": false, "hint": "余额不足" })
        onPressed: parent.presses += 1
    }
    ResultModalCard {
        objectName: "modal"
        x: 52; y: 700; width: 616
        onDismissed: parent.dismissals += 1
    }
}
)";

class EveningCardsTest : public ShellFixture {
protected:
    // MainMenu is opened to have a running shell with an engine and a stage; the cards under test
    // come from HOST_QML and lie on top of it.
    void SetUp() override {
        ShellFixture::SetUp();
        open(720, 1280, QStringLiteral("MainMenu"));
        QQmlComponent component(&shell->engine());
        component.setData(HOST_QML, QUrl(QStringLiteral("qrc:/evening_test/EveningCardsHost.qml")));
        host.reset(qobject_cast<QQuickItem*>(component.create()));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use host
        // without checking it. TearDown still runs, where resetting a null host does nothing.
        ASSERT_NE(host, nullptr) << component.errorString().toStdString();
        // This sets only the visual parent, which puts the cards into the window's scene so they
        // can be drawn and receive input. Ownership stays with the unique_ptr.
        host->setParentItem(stage());
        settle();
    }
    void TearDown() override {
        // The host goes before the base teardown, while the engine that created it and the stage
        // it sits on are still there.
        host.reset();
        ShellFixture::TearDown();
    }

    // Searches under the host only, so an item of the page beneath with the same name cannot
    // match.
    QQuickItem* item(const char* name) const {
        return find_item(host.get(), QString::fromUtf8(name));
    }
    int presses() const { return host->property("presses").toInt(); }
    // Mapping to the scene includes every offset and scale between the item and the window, giving
    // the window coordinates that QTest's mouse calls expect.
    QPoint centre(QQuickItem* it) const {
        return it->mapToScene(QPointF(it->width() / 2, it->height() / 2)).toPoint();
    }
    // Replaces the whole map, so a key left out of the new content is gone and not carried over
    // from the previous call.
    void set_modal(const QVariantMap& content) {
        item("modal")->setProperty("content", content);
        settle();
    }

    std::unique_ptr<QQuickItem> host;
};

TEST_F(EveningCardsTest, OnlyALeftPressOnASelectableCardReportsOnce) {
    QQuickItem* card = item("selectable");
    ASSERT_NE(card, nullptr);
    QTest::mousePress(shell->window(), Qt::LeftButton, Qt::NoModifier, centre(card));
    EXPECT_EQ(presses(), 1) << "reported on the press, not the release";
    QTest::mouseRelease(shell->window(), Qt::LeftButton, Qt::NoModifier, centre(card));
    EXPECT_EQ(presses(), 1);
    // Same point as the left press that was just counted, so an unchanged count is down to the
    // button and not to a missed card.
    QTest::mouseClick(shell->window(), Qt::RightButton, Qt::NoModifier, centre(card));
    QTest::mouseClick(shell->window(), Qt::MiddleButton, Qt::NoModifier, centre(card));
    EXPECT_EQ(presses(), 1);
    click(item("dimmed"));
    EXPECT_EQ(presses(), 1) << "a dimmed card never reports";
}

TEST_F(EveningCardsTest, HoverOnlyOnSelectableCards) {
    QQuickItem* card = item("selectable");
    QQuickItem* dimmed = item("dimmed");
    QTest::mouseMove(shell->window(), centre(card));
    EXPECT_TRUE(wait_until([&] { return card->property("hovered").toBool(); }));
    QTest::mouseMove(shell->window(), centre(dimmed));
    EXPECT_TRUE(wait_until([&] { return !card->property("hovered").toBool(); }));
    // The wait above ends once the first card loses its hover; settling gives a wrong hover on the
    // dimmed card time to appear before it is ruled out.
    settle();
    EXPECT_FALSE(dimmed->property("hovered").toBool());
    QQuickItem* hint = find_item(dimmed, QStringLiteral("cardHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(find_item(card, QStringLiteral("cardHint"))->isVisible());
}

TEST_F(EveningCardsTest, ModalPictureAndSummaryShowOnlyWhenThere) {
    QQuickItem* modal = item("modal");
    const QString picture =
        shell->router()
            .resource_url(QStringLiteral("assets/ui/cards/weekend/weekend_rest.png"))
            .toString();
    ASSERT_FALSE(picture.isEmpty()) << "the resource directory has the weekend pictures";

    set_modal({{"imageUrl", picture},
               {"title", "在家躺平"},
               {"summary", "快乐 +4"},
               {"summaryShown", true}});
    EXPECT_TRUE(wait_until([&] { return modal->property("pictureShown").toBool(); }));
    EXPECT_TRUE(find_item(modal, QStringLiteral("modalSummary"))->isVisible());
    save_screenshot(shell->window(), QStringLiteral("evening_cards"));

    // A picture missing from the resource directory comes as an empty url (and Qt would warn
    // about a file it cannot open, which fails any UI test).
    set_modal({{"imageUrl", QString()}, {"title", "在家躺平"}});
    EXPECT_TRUE(wait_until([&] { return !modal->property("pictureShown").toBool(); }))
        << "a picture that does not load leaves no picture area";

    set_modal({{"imageUrl", picture}});
    // The picture must be showing again here, or its absence after the empty content would prove
    // nothing.
    ASSERT_TRUE(wait_until([&] { return modal->property("pictureShown").toBool(); }));
    set_modal({});
    EXPECT_FALSE(modal->property("pictureShown").toBool())
        << "no image_path hides the earlier picture";
    EXPECT_FALSE(find_item(modal, QStringLiteral("modalSummary"))->isVisible());

    QQuickItem* button = find_item(modal, QStringLiteral("modalButton"));
    ASSERT_NE(button, nullptr);
    // The card takes its confirm a moment after it shows, as a player reads it first.
    ASSERT_TRUE(wait_until([&] { return modal->property("accepting").toBool(); }));
    click(button);
    EXPECT_EQ(host->property("dismissals").toInt(), 1);
}

}  // namespace
}  // namespace deskfish::test
