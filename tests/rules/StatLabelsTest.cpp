#include "rules/StatLabels.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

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

}  // namespace
}  // namespace deskfish
