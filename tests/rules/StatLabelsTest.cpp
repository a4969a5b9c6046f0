#include "rules/StatLabels.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "rules/DangerThresholds.h"
#include "rules/Json.h"

namespace deskfish {
namespace {

// A piece is appended after what the text already holds, with a sign only on a gain; a
// label of any length (an unknown stat key from the data is its own label) comes whole.
TEST(StatLabels, DeltaPieceAppendsLabelSignAndNumber) {
    const std::string long_key(60, 'k');
    // Around the longest label that still shares one buffer with the widest number.
    const std::string edge_key(27, 'e');
    const std::string past_edge_key(28, 'p');
    struct Case {
        std::string_view stat;
        int delta;
        std::string expected;
    };
    const Case cases[] = {
        {"happiness", 5, "快乐 +5"},
        {"suspicion", -3, "警觉 -3"},
        {"money", 0, "金钱 0"},
        {"fish_proficiency", 12, "摸鱼熟练度 +12"},
        {"stress", INT_MAX, "压力 +2147483647"},
        {"stress", INT_MIN, "压力 -2147483648"},
        {"mood", 7, "mood +7"},
        {long_key, -1, long_key + " -1"},
        {long_key, INT_MIN, long_key + " -2147483648"},
        {edge_key, INT_MIN, edge_key + " -2147483648"},
        {edge_key, INT_MAX, edge_key + " +2147483647"},
        {past_edge_key, INT_MIN, past_edge_key + " -2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stat << " " << c.delta);
        EXPECT_EQ(stat_delta_text(c.stat, c.delta), c.expected);
        std::string text = "前文 ";
        append_stat_delta_text(text, c.stat, c.delta);
        EXPECT_EQ(text, "前文 " + c.expected);
    }
}

struct FormatCase {
    const char* name;
    Effects effects;
    const char* text;
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatEffects : public ::testing::TestWithParam<FormatCase> {};

// Only the five headline stats have a label here: a card shows any other key as it is.
TEST_P(FormatEffects, WritesLabelSignAndValueInMapOrder) {
    EXPECT_EQ(format_effects(GetParam().effects), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatEffects,
    ::testing::Values(
        FormatCase{"two_stats", {{"happiness", 10}, {"stress", -4}}, "快乐+10  压力-4"},
        FormatCase{"map_order_not_label_order", {{"money", 5}, {"happiness", 1}}, "金钱+5  快乐+1"},
        FormatCase{"unlabelled_key", {{"fish_proficiency", 2}}, "fish_proficiency+2"},
        FormatCase{"unknown_key", {{"mood", -3}}, "mood-3"},
        FormatCase{"zero_kept", {{"health", 0}, {"suspicion", -1}}, "健康0  警觉-1"},
        FormatCase{"empty", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The HUD, the turn's warnings and the run summary all read one threshold per stat.
TEST(DangerThresholds, EachHeadlineStatTurnsAtItsEdge) {
    struct Case {
        StatId stat;
        int safe;
        int danger;
    };
    const Case cases[] = {
        {StatId::happiness, 31, 30},
        {StatId::health, 31, 30},
        {StatId::suspicion, 59, 60},
        {StatId::stress, 69, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(stat_row(c.stat).key);
        EXPECT_FALSE(in_danger(c.stat, c.safe));
        EXPECT_TRUE(in_danger(c.stat, c.danger));
    }
    EXPECT_FALSE(in_danger(StatId::money, -100));
    EXPECT_FALSE(in_danger(StatId::money, 1000000));
    EXPECT_FALSE(in_danger(StatId::fish_proficiency, 0));
}

}  // namespace
}  // namespace deskfish
