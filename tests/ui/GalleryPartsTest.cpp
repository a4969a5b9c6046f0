#include "support/AccessCheck.h"
#include "support/UiHarness.h"

#include "GalleryModel.h"

#include "rules/AchievementResolver.h"
#include "rules/EndingCatalog.h"
#include "rules/SaveManager.h"

#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace deskfish::test {
namespace {

// The gallery's rows arrive one per frame and a row's cards are made only as it nears the view.
// However they are cut and whenever they are made, every group must still read as one grid, a
// press must open the card that was pressed, and the keyboard and a screen reader must reach
// every card.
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

    QQuickItem* scroller() const { return item(QStringLiteral("galleryScroller")); }
    QQuickItem* content() const {
        QQuickItem* list = scroller();
        return list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
    }
    double view_height() const { return scroller()->height(); }
    double last_y() const {
        return std::max(0.0, scroller()->property("contentHeight").toDouble() - view_height());
    }
    void scroll(double y) {
        scroller()->setProperty("contentY", std::clamp(y, 0.0, last_y()));
        settle(std::chrono::milliseconds(20));
    }

    // The part's block on screen, by its name in the list.
    QQuickItem* block_of(const GalleryModel& model, int p) const {
        const QVariantMap part = model.part(p);
        return item(part.value(QStringLiteral("opensGroup")).toBool()
                        ? QStringLiteral("galleryGroup%1").arg(part.value(QStringLiteral("groupIndex")).toInt())
                        : QStringLiteral("galleryPart%1").arg(p));
    }

    // Scrolls the list so that `target` is on screen.
    void scroll_to(QQuickItem* target) {
        const QPointF at = target->mapToItem(content(), QPointF(0, 0));
        scroll(at.y() - 300.0);
        settle(std::chrono::milliseconds(200));
    }
    // Scrolls through the whole list, so that every card is made, and back to the top.
    void make_all() {
        for (double y = 0;; y += 0.9 * view_height()) {
            scroll(y);
            if (y >= last_y()) break;
        }
        scroll(0);
    }
    // Scrolls down page by page from the top until the card is made, then brings it on screen.
    QQuickItem* reveal(const AchievementDef* def) {
        scroll(0);
        for (double y = 0;; y += 0.9 * view_height()) {
            scroll(y);
            if (QQuickItem* card = card_of(def)) {
                scroll_to(card);
                return card;
            }
            if (y >= last_y()) return nullptr;
        }
    }
};

// Only the rows within a screen of the view are made when the gallery opens; the rest come as
// the list scrolls, and stay.
TEST_F(GalleryPartsTest, MakesTheCardsNearTheViewAndTheRestAsItScrolls) {
    GalleryModel* model = open_gallery();
    ASSERT_NE(model, nullptr);
    const double row = screen()->property("cardHeight").toDouble();
    ASSERT_GT(row, 0);
    int made = 0;
    for (int p = 0; p < model->part_count(); ++p) {
        QQuickItem* block = block_of(*model, p);
        ASSERT_NE(block, nullptr) << "part " << p;
        const double top = block->mapToItem(content(), QPointF(0, 0)).y();
        for (const QVariant& card : model->part(p).value(QStringLiteral("cards")).toList()) {
            const QString id = card.toMap().value(QStringLiteral("id")).toString();
            const bool is_made = item(QStringLiteral("card_") + id) != nullptr;
            made += is_made;
            if (top < view_height()) {
                EXPECT_TRUE(is_made) << id.toStdString() << " is in view";
            }
            if (top > 2 * view_height() + row) {
                EXPECT_FALSE(is_made) << id.toStdString() << " is more than a screen below the view";
            }
        }
    }
    EXPECT_LT(made, static_cast<int>(ACHIEVEMENT_COUNT + ENDING_COUNT) / 2);

    // Scrolled to the end, the last part's cards are made; back at the top, the first are kept.
    QQuickItem* first = item(QStringLiteral("card_") + model->part(0)
                                                           .value(QStringLiteral("cards")).toList()
                                                           .first().toMap().value(QStringLiteral("id")).toString());
    ASSERT_NE(first, nullptr);
    scroll(last_y());
    for (const QVariant& card : model->part(model->part_count() - 1).value(QStringLiteral("cards")).toList()) {
        EXPECT_NE(item(QStringLiteral("card_") + card.toMap().value(QStringLiteral("id")).toString()), nullptr);
    }
    scroll(0);
    EXPECT_EQ(item(first->objectName()), first) << "made once and kept";
    EXPECT_TRUE(wait_until([&] { return screen()->property("settled").toBool(); }))
        << "the rows' maker keeps running after the scroll: the gallery would never rest";
}

TEST_F(GalleryPartsTest, EveryGroupReadsAsOneGridWhereverItsPartsAreCut) {
    GalleryModel* model = open_gallery();
    ASSERT_NE(model, nullptr);
    make_all();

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
    QQuickItem* locked = reveal(rare[8]);
    ASSERT_NE(locked, nullptr);
    click(locked);
    settle();
    EXPECT_FALSE(model->detail_open());

    for (const AchievementDef* def : {rare[9], rare[1]}) {
        QQuickItem* card = reveal(def);
        ASSERT_NE(card, nullptr) << def->id;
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

// A screen reader, page by page through the whole list: every card in view is in the window's
// accessibility tree as a button named by its title (locked ones say so), no control lacks a
// name, and every card of the gallery is met on some page.
TEST_F(GalleryPartsTest, AScreenReaderMeetsEveryCardPageByPage) {
    enable_accessibility();
    const std::vector<const AchievementDef*> rare = rare_achievements();
    svc().saves->meta_unlock_achievement(std::string(rare[0]->id));
    GalleryModel* model = open_gallery();
    ASSERT_NE(model, nullptr);
    std::set<QString> every;
    for (int p = 0; p < model->part_count(); ++p)
        for (const QVariant& card : model->part(p).value(QStringLiteral("cards")).toList())
            every.insert(QStringLiteral("card_") + card.toMap().value(QStringLiteral("id")).toString());
    ASSERT_EQ(every.size(), ACHIEVEMENT_COUNT + ENDING_COUNT);

    std::set<QString> met;
    const QRectF view = scroller()->mapRectToScene(QRectF(0, 0, scroller()->width(), view_height()));
    const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* a, int depth) {
        if (!a || depth > 64 || a->state().invisible) return;
        auto* card = qobject_cast<QQuickItem*>(a->object());
        if (card && card->objectName().startsWith(QStringLiteral("card_")) &&
            view.intersects(card->mapRectToScene(QRectF(0, 0, card->width(), card->height())))) {
            const QString title = card->property("title").toString();
            const bool unlocked = card->property("unlocked").toBool();
            EXPECT_EQ(a->role(), QAccessible::Button) << card->objectName().toStdString();
            EXPECT_FALSE(title.isEmpty()) << card->objectName().toStdString();
            EXPECT_EQ(a->text(QAccessible::Name), unlocked ? title : title + QStringLiteral("（未解锁）"))
                << card->objectName().toStdString();
            met.insert(card->objectName());
        }
        for (int i = 0; i < a->childCount(); ++i) walk(a->child(i), depth + 1);
    };
    for (double y = 0;; y += 0.9 * view_height()) {
        scroll(y);
        const QStringList missing = unnamed_interactive(shell->window());
        EXPECT_TRUE(missing.isEmpty()) << "at " << y << ":\n" << missing.join(QLatin1Char('\n')).toStdString();
        walk(QAccessible::queryAccessibleInterface(shell->window()), 0);
        if (y >= last_y()) break;
    }
    EXPECT_EQ(met, every);
}

// By keyboard: Down keeps the column from the first row on, PageDown scrolls and brings the
// focus along into view, the bar on the right follows, Home goes back to the first card,
// Enter opens only an earned card and Escape closes only the detail.
TEST_F(GalleryPartsTest, BrowsedByKeyboard) {
    const std::vector<const AchievementDef*> rare = rare_achievements();
    ASSERT_GE(rare.size(), 2u);
    svc().saves->meta_unlock_achievement(std::string(rare[1]->id));
    GalleryModel* model = open_gallery();
    ASSERT_NE(model, nullptr);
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

    // On through the groups in reading order, card by card as the rows are made, to the earned
    // card.
    std::vector<QString> order;
    for (int p = 0; p < model->part_count(); ++p)
        for (const QVariant& card : model->part(p).value(QStringLiteral("cards")).toList())
            order.push_back(QStringLiteral("card_") + card.toMap().value(QStringLiteral("id")).toString());
    const QString earned_name = QStringLiteral("card_") + QString::fromUtf8(rare[1]->id.data(), qsizetype(rare[1]->id.size()));
    ASSERT_EQ(order.front(), first->objectName());
    for (std::size_t k = 1; k < order.size() && focused()->objectName() != earned_name; ++k) {
        press(Qt::Key_Right);
        ASSERT_EQ(focused()->objectName().toStdString(), order[k].toStdString()) << "Right number " << k;
    }
    QQuickItem* earned = focused();
    ASSERT_EQ(earned->objectName(), earned_name);
    press(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return item(QStringLiteral("galleryDetail"))->isVisible(); }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(wait_until([&] { return !item(QStringLiteral("galleryDetail"))->isVisible(); }));
    EXPECT_EQ(shell->router().current(), QStringLiteral("Gallery"));
    EXPECT_TRUE(wait_until([&] { return focused() == earned; })) << "back on the card that opened it";
}

}  // namespace
}  // namespace deskfish::test
