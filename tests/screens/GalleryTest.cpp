/*
 * Checks the collection screen that lists achievements and endings, locked or earned, from what
 * the meta save holds. start() only shows the progress line; the groups then come one per
 * add_next_group() call until it returns false, and a card can be pressed only once its group is
 * there. Pressing an earned card opens a detail, and cancel closes that before it leaves for the
 * menu. Most tests write the meta save first and then open the gallery, while the mode tags and
 * the looks of the detail are checked through static functions.
 */
#include "screens/Gallery.h"

#include <gtest/gtest.h>

#include "GameScreenTestSupport.h"
#include "rules/AchievementCatalog.h"
#include "rules/EndingCatalog.h"

namespace deskfish::test {
namespace {

// "成就 a/N · 结局 b/M" with the catalogues' sizes.
std::string progress_line(int achievements, int endings) {
    // The totals come from the catalogues, so the expected text keeps matching when an entry is
    // added to one of them.
    return "成就 " + std::to_string(achievements) + "/" + std::to_string(ACHIEVEMENT_COUNT) + " · 结局 " +
           std::to_string(endings) + "/" + std::to_string(ENDING_COUNT);
}


// Keeps the latest progress line only, but every group, detail and screen name in order of
// arrival.
class RecordingGalleryView final : public GalleryView {
public:
    void show_progress(const std::string& line) override { progress = line; }
    void add_group(const GalleryGroup& group) override { groups.push_back(group); }
    void show_detail(const GalleryDetail& d) override { details.push_back(d); }
    void hide_detail() override { ++hides; }
    bool switch_screen(const std::string& name) override {
        screens.push_back(name);
        return true;
    }
    std::string progress;
    std::vector<GalleryGroup> groups;
    std::vector<GalleryDetail> details;
    int hides = 0;
    std::vector<std::string> screens;
};

class GalleryTest : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        // Only some entries get a picture of their own. The others have to fall back to the
        // default.webp of their kind, which the tests on missing art rely on.
        resources.files["assets/achievement_art/popup/default.webp"] = "webp";
        resources.files["assets/achievement_art/popup/rare_hemorrhoids.webp"] = "webp";
        resources.files["assets/ending_art/default.webp"] = "webp";
        // speedrun_fired is expected to show default.webp even though this file is there.
        resources.files["assets/ending_art/rare_4.webp"] = "webp";
        resources.files["assets/ending_art/happy_clockout.webp"] = "webp";
        build_services();
    }
    // Adds all groups at once. Tests that look at the state before or between the groups build the
    // gallery themselves.
    void open_gallery() {
        gallery = std::make_unique<Gallery>(services(), gallery_view);
        gallery->start();
        while (gallery->add_next_group()) {
        }
    }
    // The card of an id, with its group and place, among the groups added.
    const GalleryCard* card(const std::string& id, int* group = nullptr,
                            int* index = nullptr) const {
        // The result points into gallery_view.groups, which may move its elements when a group is
        // added, so look cards up after the last group has arrived.
        for (const GalleryGroup& g : gallery_view.groups) {
            for (std::size_t i = 0; i < g.cards.size(); ++i) {
                if (g.cards[i].id != id) continue;
                // The group is the number the screen gave it and the index is the place in its
                // list, the pair that press_card() takes.
                if (group) *group = g.index;
                if (index) *index = static_cast<int>(i);
                return &g.cards[i];
            }
        }
        return nullptr;
    }
    void press(const std::string& id) {
        int g = -1, i = -1;
        // A failed ASSERT leaves only this helper, not the test, but it does keep -1 from being
        // passed on as a position.
        ASSERT_NE(card(id, &g, &i), nullptr) << id;
        gallery->press_card(g, i);
    }

    RecordingGalleryView gallery_view;
    std::unique_ptr<Gallery> gallery;
};

TEST_F(GalleryTest, EmptyProgressLocksEverything) {
    open_gallery();
    EXPECT_EQ(gallery_view.progress, progress_line(0, 0));
    for (const GalleryGroup& g : gallery_view.groups) {
        EXPECT_EQ(g.count, "0 / " + std::to_string(g.cards.size()));
        for (const GalleryCard& c : g.cards) {
            EXPECT_FALSE(c.unlocked) << c.id;
            EXPECT_TRUE(c.art.empty()) << c.id;
            // The flag marks an earned card that had to use the default picture, so a locked card,
            // which shows none, does not carry it.
            EXPECT_FALSE(c.missing_art) << c.id;
            EXPECT_TRUE(c.badge.empty()) << c.id;
            EXPECT_FALSE(c.title.empty()) << "locked cards still show their title";
        }
    }
    // One locked achievement and one locked ending: neither may open a detail.
    press("legend_hemorrhoids_toilet");
    press("happy_clockout");
    EXPECT_TRUE(gallery_view.details.empty());
    EXPECT_FALSE(gallery->detail_open());
}

TEST_F(GalleryTest, GroupsArriveOnePerCallInTheirOrder) {
    gallery = std::make_unique<Gallery>(services(), gallery_view);
    gallery->start();
    EXPECT_TRUE(gallery_view.groups.empty()) << "building the screen adds no group yet";
    EXPECT_FALSE(gallery_view.progress.empty());
    ASSERT_TRUE(gallery->add_next_group());
    EXPECT_EQ(gallery_view.groups.size(), 1u);
    while (gallery->add_next_group()) {
    }
    EXPECT_TRUE(gallery->complete());

    std::vector<std::string> labels;
    std::size_t cards = 0;
    for (const GalleryGroup& g : gallery_view.groups) {
        labels.push_back(g.label);
        cards += g.cards.size();
    }
    // Four achievement groups by rarity come first, then three ending groups, so the endings begin
    // at index 4.
    EXPECT_EQ(labels, (std::vector<std::string>{"传奇", "史诗", "稀有", "普通", "传说结局",
                                                "常规结局", "Game Over"}));
    // An entry that fell into no group, or into two, would throw this sum off.
    EXPECT_EQ(cards, ACHIEVEMENT_COUNT + ENDING_COUNT);
    // Only the group that opens a section carries its header: index 0 for the achievements and
    // index 4 for the endings.
    EXPECT_TRUE(gallery_view.groups[0].has_header);
    EXPECT_EQ(gallery_view.groups[0].header.text, "A. 成就");
    EXPECT_EQ(gallery_view.groups[0].header.icon, "🏆");
    EXPECT_TRUE(gallery_view.groups[4].has_header);
    EXPECT_EQ(gallery_view.groups[4].header.text, "B. 结局");
    EXPECT_FALSE(gallery_view.groups[1].has_header);
    // Catalogue order within a group.
    EXPECT_EQ(gallery_view.groups[6].cards.front().id, "speedrun_fired");
}

TEST_F(GalleryTest, UnlockedFromEarlierRunsWithArtAndMissingBadge) {
    // Written straight to the meta save before the gallery opens, two achievements and one ending,
    // which gives the 2 and 1 of the progress line.
    services().saves->meta_unlock_achievement("rare_hemorrhoids");
    services().saves->meta_unlock_achievement("common_toilet_t1");
    services().saves->meta_record_ending("easy_7d", "speedrun_fired");
    open_gallery();
    EXPECT_EQ(gallery_view.progress, progress_line(2, 1));
    EXPECT_TRUE(state().achievements.empty()) << "nothing of the current run is needed";

    const GalleryCard* own = card("rare_hemorrhoids");
    ASSERT_TRUE(own && own->unlocked);
    EXPECT_EQ(own->art, "assets/achievement_art/popup/rare_hemorrhoids.webp");
    EXPECT_FALSE(own->missing_art);
    EXPECT_EQ(own->tint, (Rgb{0.4, 0.7, 1.0}));

    const GalleryCard* fallback = card("common_toilet_t1");
    ASSERT_TRUE(fallback && fallback->unlocked);
    // The fallback still fills in a path, so missing_art is the only sign that the picture is not
    // the card's own.
    EXPECT_EQ(fallback->art, "assets/achievement_art/popup/default.webp");
    EXPECT_TRUE(fallback->missing_art);

    // Looked up by the ending id, not by the card's other art key.
    const GalleryCard* speedrun = card("speedrun_fired");
    ASSERT_TRUE(speedrun && speedrun->unlocked);
    EXPECT_EQ(speedrun->art, "assets/ending_art/default.webp");
    EXPECT_TRUE(speedrun->missing_art);
    // The badge names the mode the ending was reached in, here easy_7d.
    EXPECT_EQ(speedrun->badge, "初");
    EXPECT_EQ(speedrun->description, "入职第一天就被开除");

    const GalleryCard* locked = card("happy_clockout");
    ASSERT_TRUE(locked && !locked->unlocked);
    EXPECT_FALSE(locked->missing_art);
}

TEST_F(GalleryTest, ModeTagsInModeOrder) {
    struct Case {
        std::vector<std::string> seen;
        const char* tags;
    };
    // The tags follow the order of the modes, not the order of the records: hard, easy, normal
    // still reads 初·中·王. In the last case the bare id names no mode and the other record belongs
    // to a different ending, so nothing is left.
    const Case cases[] = {
        {{"hard_30d:fired", "easy_7d:fired", "normal_15d:fired"}, "初·中·王"},
        {{"hard_30d:fired"}, "王"},
        {{"hard_30d:fired", "easy_7d:fired"}, "初·王"},
        {{"fired", "easy_7d:collapsed"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Gallery::mode_tags(c.seen, "fired"), c.tags);
}

TEST_F(GalleryTest, DetailLooksByRarity) {
    struct Case {
        const char* rarity;
        Rgb color;
        const char* plaque;
        int border;
        double glow;
        int glow_size;
        // Tells whether the title takes the rarity's colour. Only legendary does; for the others
        // the title colour must differ from it.
        bool title_in_colour;
    };
    const Case cases[] = {
        {"legendary", {1.0, 0.85, 0.2}, "[传奇]", 3, 0.45, 16, true},  // also a legendary ending
        {"epic", {0.8, 0.5, 1.0}, "[史诗]", 2, 0.28, 8, false},
        {"rare", {0.4, 0.7, 1.0}, "[稀有]", 2, 0.0, 0, false},
        {"common", {0.8, 0.8, 0.8}, "[普通]", 1, 0.0, 0, false},
        {"game_over", {0.95, 0.4, 0.4}, "[Game Over]", 1, 0.0, 0, false},
        {"normal", {0.44, 0.65, 0.88}, "[常规结局]", 1, 0.0, 0, false},
        {"mythic", {1.0, 1.0, 1.0}, "", 1, 0.0, 0, false},
    };
    for (const Case& c : cases) {
        GalleryCard card;
        card.title = "标题";
        card.description = "说明";
        card.rarity = c.rarity;
        const GalleryDetail d = Gallery::detail_for(card);
        EXPECT_EQ(d.color, c.color) << c.rarity;
        EXPECT_EQ(d.plaque_label, c.plaque) << c.rarity;
        EXPECT_EQ(d.border_width, c.border) << c.rarity;
        EXPECT_DOUBLE_EQ(d.glow_opacity, c.glow) << c.rarity;
        EXPECT_EQ(d.glow_size, c.glow_size) << c.rarity;
        EXPECT_EQ(d.title_color == c.color, c.title_in_colour) << c.rarity;
    }
    GalleryCard silent;
    silent.rarity = "rare";
    EXPECT_TRUE(Gallery::detail_for(silent).description.empty()) << "no description panel";
}

TEST_F(GalleryTest, PressOpensTheDetailAndCancelClosesItFirst) {
    // A legendary ending gets the same plaque and border as a legendary achievement, as both go by
    // the rarity.
    services().saves->meta_record_ending("hard_30d", "transcendent_fish");
    open_gallery();
    press("transcendent_fish");
    ASSERT_EQ(gallery_view.details.size(), 1u);
    EXPECT_EQ(gallery_view.details[0].plaque_label, "[传奇]");
    EXPECT_EQ(gallery_view.details[0].border_width, 3);
    EXPECT_EQ(gallery_view.details[0].description, "摸鱼无数，身心依旧满格");
    EXPECT_TRUE(gallery->detail_open());

    EXPECT_TRUE(gallery->cancel_input());
    EXPECT_FALSE(gallery->detail_open());
    EXPECT_EQ(gallery_view.hides, 1);
    EXPECT_TRUE(gallery_view.screens.empty()) << "the first cancel only closes the detail";
    // With the detail closed, the same input now leaves the screen.
    EXPECT_TRUE(gallery->cancel_input());
    EXPECT_EQ(gallery_view.screens, std::vector<std::string>{"MainMenu"});
}

TEST_F(GalleryTest, PressesOutsideTheAddedGroupsAreIgnored) {
    services().saves->meta_unlock_achievement("rare_hemorrhoids");
    gallery = std::make_unique<Gallery>(services(), gallery_view);
    gallery->start();
    // No group has been added yet, so even the first position is not a card. After the loop, group
    // 2 does exist, and it is the card index that is out of range.
    gallery->press_card(0, 0);
    gallery->press_card(-1, 0);
    gallery->press_card(99, 0);
    while (gallery->add_next_group()) {
    }
    gallery->press_card(2, 999);
    EXPECT_TRUE(gallery_view.details.empty());
}

TEST_F(GalleryTest, UnlockAllShowsEveryEntryAsEarned) {
    // The meta save is untouched here, so the full counts can only come from the flag.
    gallery = std::make_unique<Gallery>(services(), gallery_view, /*unlock_all=*/true);
    gallery->start();
    EXPECT_EQ(gallery_view.progress, progress_line(ACHIEVEMENT_COUNT, ENDING_COUNT));
}

}  // namespace
}  // namespace deskfish::test
