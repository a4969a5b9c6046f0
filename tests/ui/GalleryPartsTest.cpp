#include "support/UiHarness.h"

#include "GalleryModel.h"

#include "rules/AchievementResolver.h"
#include "rules/EndingCatalog.h"
#include "rules/SaveManager.h"

#include <QTest>

#include <map>
#include <string>
#include <vector>

namespace deskfish::test {
namespace {

// The gallery's cards arrive a few rows per frame. However they are cut, every group must
// still read as one grid, and a press must open the card that was pressed.
class GalleryPartsTest : public ShellFixture {
protected:
    const Services& svc() const { return services.services(); }

    // The rare achievements in catalogue order, the order of their grid.
    static std::vector<const AchievementDef*> rare_achievements() {
        std::vector<const AchievementDef*> rare;
        for (const AchievementDef& def : AchievementResolver::ACHIEVEMENTS)
            if (def.rarity == Rarity::rare) rare.push_back(&def);
        return rare;
    }

    QQuickItem* card_of(const AchievementDef* def) const {
        return item(QStringLiteral("card_") +
                    QString::fromUtf8(def->id.data(), static_cast<qsizetype>(def->id.size())));
    }

    GalleryModel* open_gallery() {
        open(720, 1280, QStringLiteral("Gallery"));
        GalleryModel* model = screen() ? screen()->findChild<GalleryModel*>() : nullptr;
        EXPECT_NE(model, nullptr);
        if (!model) return nullptr;
        EXPECT_TRUE(wait_until([&] { return model->complete(); })) << "the gallery never filled";
        settle();
        return model;
    }

    QQuickItem* content() const {
        QQuickItem* scroller = item(QStringLiteral("galleryScroller"));
        return scroller ? scroller->property("contentItem").value<QQuickItem*>() : nullptr;
    }

    // Scrolls the list so that `target` is on screen.
    void scroll_to(QQuickItem* target) {
        QQuickItem* scroller = item(QStringLiteral("galleryScroller"));
        ASSERT_NE(scroller, nullptr);
        const QPointF at = target->mapToItem(content(), QPointF(0, 0));
        scroller->setProperty("contentY", std::max(0.0, at.y() - 300.0));
        settle(std::chrono::milliseconds(200));
    }
};

TEST_F(GalleryPartsTest, EveryGroupReadsAsOneGridWhereverItsPartsAreCut) {
    GalleryModel* model = open_gallery();
    ASSERT_NE(model, nullptr);

    // The parts, in order: each group's cards once, no part over three rows, and only a
    // group's first part carries its headers.
    std::map<int, QVariantList> cards_of_group;
    int last_group = -1;
    for (int p = 0; p < model->part_count(); ++p) {
        const QVariantMap part = model->part(p);
        const int group = part.value(QStringLiteral("groupIndex")).toInt();
        const QVariantList cards = part.value(QStringLiteral("cards")).toList();
        ASSERT_FALSE(cards.isEmpty()) << "part " << p;
        EXPECT_LE(cards.size(), GalleryModel::CARDS_PER_PART) << "part " << p;
        const bool ends_group =
            p + 1 == model->part_count() ||
            model->part(p + 1).value(QStringLiteral("groupIndex")).toInt() != group;
        if (!ends_group) {
            EXPECT_EQ(cards.size(), GalleryModel::CARDS_PER_PART)
                << "only a group's last part may end in a short row (part " << p << ")";
        }
        const bool opens = group != last_group;
        ASSERT_TRUE(group == last_group || group == last_group + 1) << "part " << p;
        EXPECT_EQ(part.value(QStringLiteral("opensGroup")).toBool(), opens) << "part " << p;
        EXPECT_EQ(part.contains(QStringLiteral("label")), opens) << "part " << p;
        EXPECT_EQ(part.value(QStringLiteral("first")).toInt(), cards_of_group[group].size())
            << "part " << p;
        cards_of_group[group] += cards;
        last_group = group;
    }
    ASSERT_EQ(model->group_count(), 7);
    ASSERT_EQ(static_cast<int>(cards_of_group.size()), 7);
    int all = 0;
    for (const auto& [group, cards] : cards_of_group) all += static_cast<int>(cards.size());
    EXPECT_EQ(all, static_cast<int>(ACHIEVEMENT_COUNT + ENDING_COUNT)) << "every achievement and every ending, once";
    EXPECT_GT(model->part_count(), 7) << "the big groups come in more than one part";

    // On screen: card k of a group sits at row k / 2, column k % 2 of one even grid, across
    // the seams between parts too.
    QQuickItem* list = content();
    ASSERT_NE(list, nullptr);
    for (const auto& [group, cards] : cards_of_group) {
        std::vector<QPointF> at;
        for (const QVariant& card : cards) {
            const QString id = card.toMap().value(QStringLiteral("id")).toString();
            QQuickItem* face = item(QStringLiteral("card_") + id);
            ASSERT_NE(face, nullptr) << id.toStdString();
            at.push_back(face->mapToItem(list, QPointF(0, 0)));
        }
        const double pitch = at.size() > 2 ? at[2].y() - at[0].y() : 0;
        for (std::size_t k = 0; k < at.size(); ++k) {
            const std::string where =
                "group " + std::to_string(group) + " card " + std::to_string(k);
            EXPECT_DOUBLE_EQ(at[k].x(), at[k % 2].x()) << where;
            EXPECT_DOUBLE_EQ(at[k].y(), at[0].y() + static_cast<double>(k / 2) * pitch) << where;
        }
        if (at.size() > 1) {
            EXPECT_GT(at[1].x(), at[0].x());
        }
    }
    const QPointF common = item(QStringLiteral("galleryGroup3"))->mapToItem(list, QPointF(0, 0));
    const QPointF rare_last = card_of(rare_achievements().back())->mapToItem(list, QPointF(0, 0));
    EXPECT_GT(common.y(), rare_last.y()) << "the next group starts below the last rare row";
    QQuickItem* rare_card = card_of(rare_achievements()[8]);
    ASSERT_NE(rare_card, nullptr);
    scroll_to(rare_card);
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("gallery_rare_rows")).isEmpty());
}

TEST_F(GalleryPartsTest, APressInALaterPartOpensThatCard) {
    // The ninth and tenth rare cards fall in the group's second part.
    const auto rare = rare_achievements();
    ASSERT_GT(rare.size(), 10u);
    svc().saves->meta_unlock_achievement(std::string(rare[9]->id));
    svc().saves->meta_unlock_achievement(std::string(rare[1]->id));
    GalleryModel* model = open_gallery();
    ASSERT_NE(model, nullptr);

    QQuickItem* detail = item(QStringLiteral("galleryDetail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->property("item").value<QObject*>(), nullptr)
        << "the detail layer is built when first opened";

    // A locked neighbour in the same part opens nothing.
    QQuickItem* locked = card_of(rare[8]);
    ASSERT_NE(locked, nullptr);
    scroll_to(locked);
    click(locked);
    settle();
    EXPECT_FALSE(model->detail_open());

    for (const AchievementDef* def : {rare[9], rare[1]}) {
        QQuickItem* card = card_of(def);
        ASSERT_NE(card, nullptr) << def->id;
        scroll_to(card);
        click(card);
        ASSERT_TRUE(wait_until([&] { return detail->isVisible(); })) << def->id;
        settle();
        QQuickItem* title = item(QStringLiteral("detailTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(shown_text(title).toStdString(), std::string(def->title));
        QTest::keyClick(shell->window(), Qt::Key_Escape);
        ASSERT_TRUE(wait_until([&] { return !detail->isVisible(); }));
    }
    EXPECT_EQ(shell->router().current(), QStringLiteral("Gallery"))
        << "Escape closed the detail only";
}

// By keyboard: Down keeps the column from the first row on, PageDown scrolls and brings the
// focus along into view, the bar on the right follows, Home goes back to the first card,
// Enter opens only an earned card and Escape closes only the detail.
TEST_F(GalleryPartsTest, BrowsedByKeyboard) {
    const std::vector<const AchievementDef*> rare = rare_achievements();
    ASSERT_GE(rare.size(), 2u);
    svc().saves->meta_unlock_achievement(std::string(rare[1]->id));
    ASSERT_NE(open_gallery(), nullptr);
    QWindow* window = shell->window();
    QQuickItem* scroller = item(QStringLiteral("galleryScroller"));
    QQuickItem* bar = item(QStringLiteral("scrollIndicator"));
    ASSERT_TRUE(scroller && bar);
    const auto focused = [&] { return shell->window()->activeFocusItem(); };
    const auto press = [&](Qt::Key k) {
        QTest::keyClick(window, k);
        settle(std::chrono::milliseconds(20));
    };

    ASSERT_TRUE(wait_until([&] { return focused() == item(QStringLiteral("backButton")); }));
    press(Qt::Key_Down);  // shows the frame
    press(Qt::Key_Down);
    QQuickItem* first = focused();
    ASSERT_TRUE(first && first->objectName().startsWith(QStringLiteral("card_"))) << "Down goes into the grid";
    press(Qt::Key_Right);
    QQuickItem* second = focused();
    ASSERT_NE(second, first);
    press(Qt::Key_Down);
    EXPECT_NEAR(focused()->mapToScene(QPointF()).x(), second->mapToScene(QPointF()).x(), 1.0)
        << "Down keeps the column";

    const double bar_top = bar->y();
    press(Qt::Key_PageDown);
    EXPECT_GT(scroller->property("contentY").toDouble(), 0.8 * scroller->height() - 1);
    const QRectF view = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
    QQuickItem* paged = focused();
    EXPECT_TRUE(view.adjusted(-1, -1, 1, 1).contains(paged->mapRectToScene(QRectF(0, 0, paged->width(), paged->height()))))
        << "the focus comes along into view";
    EXPECT_GT(bar->y(), bar_top) << "the scroll bar follows";

    press(Qt::Key_Home);
    EXPECT_EQ(scroller->property("contentY").toDouble(), 0.0);
    EXPECT_EQ(focused(), first);
    press(Qt::Key_Return);
    settle();
    EXPECT_FALSE(item(QStringLiteral("galleryDetail"))->isVisible()) << "a locked card opens nothing";

    // On through the groups in reading order to the earned card.
    QQuickItem* earned = card_of(rare[1]);
    for (int i = 0; i < 60 && focused() != earned; ++i) press(Qt::Key_Right);
    ASSERT_EQ(focused(), earned);
    press(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return item(QStringLiteral("galleryDetail"))->isVisible(); }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(wait_until([&] { return !item(QStringLiteral("galleryDetail"))->isVisible(); }));
    EXPECT_EQ(shell->router().current(), QStringLiteral("Gallery"));
    EXPECT_TRUE(wait_until([&] { return focused() == earned; })) << "back on the card that opened it";
}

}  // namespace
}  // namespace deskfish::test
