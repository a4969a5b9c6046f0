/*
 * Checks the fixed achievement tables and the lookups built on them. The first tests walk the
 * tables directly for text lengths, repeated titles, id spelling, tier lookup by mode, totals per
 * rarity and rarity labels. The fixture then builds a resolver over an in-memory run, save and
 * log, to check what a lookup returns and logs for an id that is no achievement, and which picture
 * path is chosen from the files present. Nothing here plays a turn or unlocks anything.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "rules/AchievementResolver.h"
#include "rules/Clock.h"
#include "rules/EndingResolver.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"
#include "support/MemoryFiles.h"

namespace deskfish {
namespace {

using R = AchievementResolver;

// Characters as the player counts them: one per code point.
std::size_t chars(std::string_view s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points. "你" is the bytes E4 BD A0: E4 is counted, BD and A0 are not, giving 1 where size()
    // would give 3.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

TEST(AchievementCatalogTest, TitlesAndDescriptionsFitTheirRanges) {
    int addressed = 0;
    std::set<std::string_view> descs;
    for (const AchievementDef& a : R::ACHIEVEMENTS) {
        EXPECT_TRUE(chars(a.title) >= 4 && chars(a.title) <= 8) << a.id << " title has " << chars(a.title);
        EXPECT_TRUE(chars(a.desc) >= 16 && chars(a.desc) <= 28) << a.id << " desc has " << chars(a.desc);
        EXPECT_EQ(a.desc.find('\n'), std::string_view::npos) << a.id << " desc is one line";
        EXPECT_TRUE(descs.insert(a.desc).second) << a.id << " repeats a description";
        addressed += a.desc.find("你") != std::string_view::npos ? 1 : 0;
    }
    // The division rounds down, so with 51 entries the bound is 25 and at least 26 descriptions
    // must contain "你".
    EXPECT_GT(addressed, static_cast<int>(R::ACHIEVEMENTS.size()) / 2) << "most descriptions speak to the player";
}

TEST(AchievementCatalogTest, NoTitleRepeatsAcrossAchievementsAndEndings) {
    // One set serves both tables, so an ending that reuses an achievement's title fails just as
    // two equal achievement titles do.
    std::set<std::string_view> titles;
    for (const AchievementDef& a : R::ACHIEVEMENTS) EXPECT_TRUE(titles.insert(a.title).second) << a.id;
    for (const EndingDef& e : EndingResolver::ALL_ENDINGS) EXPECT_TRUE(titles.insert(e.title).second) << e.id;
}

TEST(AchievementCatalogTest, FixedTitlesStandAsWritten) {
    const std::pair<const char*, const char*> fixed[] = {
        {"common_work_hard_t1", "老板的充电宝"},       {"common_work_hard_t2", "卷王试用装"},
        {"common_work_hard_t3", "老板换车进度条"},     {"rare_unlock_sick_leave", "请假按钮亮了"},
        {"rare_day1_fail_saved", "新手保护到账"},      {"epic_four_slack_one_day", "今日业务：全鱼"},
        {"legend_overheated_content", "最后一个循环"}, {"legend_hemorrhoids_toilet", "痔在必得"},
        {"legend_breakdown_sick_leave", "请假键救我"}, {"legend_reliable_sneaky_slack", "阳奉阴违大师"},
        {"legend_overheated_qte_fail", "上头翻车实录"}, {"legend_high_sus_survivor", "刀尖摸鱼"},
        {"legend_shop_completionist", "夜市全勤奖"},
    };
    for (const auto& [id, title] : fixed) {
        const AchievementDef* def = R::find_achievement(id);
        // ASSERT rather than EXPECT, because the next check dereferences the pointer and a missing
        // id gives null.
        ASSERT_NE(def, nullptr) << id;
        EXPECT_EQ(def->title, title) << id;
    }
}

TEST(AchievementCatalogTest, EveryTierIdIsCataloguedWithItsRarity) {
    const Rarity tier_rarity[] = {Rarity::common, Rarity::rare, Rarity::epic};
    for (const ActionRow& row : ACTION_ROWS) {
        // A row whose first tier id is empty has no tiers to look up.
        if (row.tiers[0].empty()) continue;
        for (std::size_t t = 0; t < 3; ++t) {
            // All three ids begin with "common_", whatever the rarity: work_hard gives
            // common_work_hard_t1, _t2 and _t3, catalogued as common, rare and epic. The prefix
            // marks the tier family, which is why the loop over special ids below skips it.
            EXPECT_EQ(row.tiers[t], "common_" + std::string(row.id) + "_t" + std::to_string(t + 1));
            const AchievementDef* def = R::find_achievement(row.tiers[t]);
            ASSERT_NE(def, nullptr) << row.tiers[t];
            EXPECT_EQ(def->rarity, tier_rarity[t]) << row.tiers[t];
        }
    }
    // Special ids start with their rarity word.
    for (const AchievementDef& a : R::ACHIEVEMENTS) {
        const std::string_view id = a.id;
        if (id.starts_with("common_")) continue;
        // Legendary ids use the short form: "legend_high_sus_survivor" does not start with
        // "legendary", the word rarity_id gives. The other rarities use their id unchanged.
        const std::string_view word =
            a.rarity == Rarity::legendary ? "legend_" : rarity_id(a.rarity);
        EXPECT_TRUE(id.starts_with(word)) << id << " is " << rarity_id(a.rarity);
    }
}

TEST(AchievementCatalogTest, UnknownModesUseTheEasyTiers) {
    // Comparing addresses proves that an unknown mode gets the very same table, not a second one
    // with equal values.
    EXPECT_EQ(&R::common_tiers_for("weird"), &R::common_tiers_for("easy_7d"));
    EXPECT_EQ(&R::common_tiers_for(""), &R::common_tiers_for("easy_7d"));
    EXPECT_EQ(R::common_tiers_for("hard_30d")[2].total, 45);
    EXPECT_EQ(R::common_tiers_for("normal_15d")[0].min_day, 2);
}

// The one place the designed size stands: three tiers for each of the eight slacking and work
// actions, sixteen feats found after turns and eleven after night-shop purchases. Everything
// else counts the table.
TEST(AchievementCatalogTest, HoldsTheFiftyOneOfTheDesign) {
    std::map<std::string_view, int> by_rarity;
    // The 24 tier entries split evenly into 8 common, 8 rare and 8 epic. That leaves 14 rare, 6
    // epic and 7 legendary feats, which make up the other 27. Adding an entry means changing both
    // the count and this split.
    for (const AchievementDef& a : ACHIEVEMENT_TABLE) ++by_rarity[rarity_id(a.rarity)];
    EXPECT_EQ(ACHIEVEMENT_COUNT, 51u);
    EXPECT_EQ(by_rarity, (std::map<std::string_view, int>{{"common", 8}, {"rare", 22}, {"epic", 14}, {"legendary", 7}}));
}

TEST(AchievementCatalogTest, RarityLabelsAndWeights) {
    struct Case {
        const char* id;
        const char* label;
        int weight;
    };
    for (const Case c : {Case{"common", "普通", 1}, Case{"rare", "稀有", 2}, Case{"epic", "史诗", 3},
                         Case{"legendary", "传奇", 4}}) {
        const std::optional<Rarity> r = rarity_of(c.id);
        ASSERT_TRUE(r) << c.id;
        EXPECT_EQ(rarity_id(*r), c.id);
        EXPECT_EQ(rarity_row(*r).label, c.label);
        EXPECT_EQ(rarity_row(*r).weight, c.weight);
    }
    // An ending's rarity word is not an achievement's.
    for (const char* id : {"normal", "game_over", "", "Common"}) EXPECT_FALSE(rarity_of(id)) << id;
}

class AchievementLookupTest : public ::testing::Test {
protected:
    // Members are built in the order declared, and the later ones take the earlier ones by
    // reference, so the log must come first and the resolver last.
    MemoryLog log;
    GameState state{log};
    test::MemoryFiles user_data;
    ManualClock clock;
    SaveManager saves{state, user_data, clock, log};
    AchievementResolver resolver{state, saves, log};
};

TEST_F(AchievementLookupTest, DefinitionOfAnEndingIdIsEmpty) {
    EXPECT_EQ(resolver.get_achievement_def("balanced_drone"), std::nullopt);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "AchievementResolver: 找不到成就 id='balanced_drone'"));
    const auto def = resolver.get_achievement_def("rare_hemorrhoids");
    ASSERT_TRUE(def.has_value());
    EXPECT_EQ(def->rarity, Rarity::rare);
    for (const EndingDef& e : EndingResolver::ALL_ENDINGS) EXPECT_EQ(R::find_achievement(e.id), nullptr) << e.id;
}

TEST_F(AchievementLookupTest, ArtFallsBackToTheDefaultAndNeverToBackgrounds) {
    test::MemoryFiles res;
    res.files["assets/ui/background/main.png"] = "x";
    res.files["assets/ui/background/darkmain.png"] = "x";
    res.files["assets/ending_art/default.webp"] = "x";
    // The files present so far are backgrounds and another folder's default, so no value comes
    // back until the popup folder has its own default.
    EXPECT_EQ(resolver.get_achievement_art(res, "rare_hemorrhoids"), std::nullopt);
    res.files["assets/achievement_art/popup/default.webp"] = "x";
    EXPECT_EQ(resolver.get_achievement_art(res, "rare_hemorrhoids"), "assets/achievement_art/popup/default.webp");
    res.files["assets/achievement_art/popup/rare_hemorrhoids.webp"] = "x";
    EXPECT_EQ(resolver.get_achievement_art(res, "rare_hemorrhoids"),
              "assets/achievement_art/popup/rare_hemorrhoids.webp");
    // The file is stored under exactly the path that joining this id would give. Getting the
    // default therefore shows that the id itself is turned down, not that its file is missing.
    res.files["assets/achievement_art/popup/../../x.webp"] = "x";
    EXPECT_EQ(resolver.get_achievement_art(res, "../../x"), "assets/achievement_art/popup/default.webp");
}

}  // namespace
}  // namespace deskfish
