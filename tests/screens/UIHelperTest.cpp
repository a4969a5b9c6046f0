/*
 * Checks how loosely typed records become the final look of option cards and result dialogs. JSON
 * passes through from_json into a record with defaults, and a look function turns that record into
 * the texts, colours and flags the assertions read. Expected accents are built with the same
 * colour helpers, which are first checked against literal values. No window is opened or drawn.
 */
#include <gtest/gtest.h>

#include "screens/OptionCard.h"
#include "screens/ResultModalCard.h"
#include "screens/UIHelper.h"

namespace deskfish {
namespace {

TEST(UIHelper, UnknownOrMissingCategoryTakesNeutral) {
    const Rgb neutral{0.52, 0.47, 0.8};
    EXPECT_EQ(UIHelper::cat_color("neutral"), neutral);
    EXPECT_EQ(UIHelper::cat_color(""), neutral);
    EXPECT_EQ(UIHelper::cat_color("snacks"), neutral);
    EXPECT_EQ(UIHelper::cat_color("state_fix"), (Rgb{0.4, 0.72, 0.55}));
}

// Channels are scaled by 255 and rounded: 0.5 gives 127.5, hence 80. Alpha goes in front of the
// colour, so 0.3 becomes the leading 4d. lighten moves each channel the given share of the way to
// 1 (0.5 becomes 0.75, bf), and darken scales it towards 0 (0.5 becomes 0.25, 40).
TEST(UIHelper, HexColours) {
    EXPECT_EQ(to_hex({1.0, 0.0, 0.5}), "#ff0080");
    EXPECT_EQ(to_hex({1.0, 1.0, 1.0}, 0.3), "#4dffffff");
    EXPECT_EQ(to_hex(lighten({0.0, 0.5, 1.0}, 0.5)), "#80bfff");
    EXPECT_EQ(to_hex(darken({1.0, 0.5, 0.0}, 0.5)), "#804000");
}

TEST(OptionCard, EmptyRecordIsASelectableNeutralTileWithAFreePrice) {
    const OptionCardLook look = option_card_look(OptionCardRecord::from_json(Json::object()));
    EXPECT_FALSE(look.shop_layout);
    EXPECT_TRUE(look.can_select);
    EXPECT_EQ(look.accent, UIHelper::cat_color("neutral"));
    EXPECT_EQ(look.price_text, "免费");
    EXPECT_EQ(look.price_color, UIHelper::TXT_GREEN);
    EXPECT_EQ(look.title, "");
    EXPECT_EQ(look.group, "");
    EXPECT_EQ(look.desc, "");
    EXPECT_EQ(look.effect, "");
    EXPECT_EQ(look.hint, "");
}

// A value of the wrong type is ignored rather than converted or thrown on: the string "70" leaves
// the price free, and "no" does not make the card unselectable.
TEST(OptionCard, MistypedKeysKeepTheirDefaults) {
    const Json record = {{"variant", 3}, {"price", "70"}, {"can_select", "no"}, {"title", nullptr}};
    const OptionCardLook look = option_card_look(OptionCardRecord::from_json(record));
    EXPECT_FALSE(look.shop_layout);
    EXPECT_EQ(look.price_text, "免费");
    EXPECT_TRUE(look.can_select);
    EXPECT_EQ(look.title, "");
}

struct HintCase {
    bool can_select;
    const char* disable_hint;
    const char* shown;
};

class OptionCardHint : public ::testing::TestWithParam<HintCase> {};

// The hint needs both a dimmed card and a text; a selectable card drops the hint even when its
// record carries one.
TEST_P(OptionCardHint, ShownOnlyOnADimmedCardThatHasOne) {
    OptionCardRecord record;
    record.can_select = GetParam().can_select;
    record.disable_hint = GetParam().disable_hint;
    EXPECT_EQ(option_card_look(record).hint, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionCardHint,
                         ::testing::Values(HintCase{false, "金钱不足", "金钱不足"},
                                           HintCase{false, "", ""},
                                           HintCase{true, "金钱不足", ""}),
                         [](const auto& info) {
                             // Reading the first character tells an empty hint from a filled one,
                             // so disable_hint must not be null in any row.
                             return std::string(info.param.can_select ? "Selectable" : "Dimmed") +
                                    (*info.param.disable_hint ? "WithHint" : "WithoutHint");
                         });

TEST(OptionCard, ShopRowPriceAndDimmedColours) {
    OptionCardRecord record;
    record.variant = "shop";
    record.cat = "risk_control";
    record.price = 70;
    record.can_select = false;
    const OptionCardLook look = option_card_look(record);
    EXPECT_TRUE(look.shop_layout);
    EXPECT_EQ(look.price_text, "¥70");
    EXPECT_EQ(look.price_color, UIHelper::TXT_GOLD);
    // Dimming halves the bar colour, but the hover border is still the lightened full accent.
    EXPECT_EQ(look.bar_color, darken(UIHelper::cat_color("risk_control"), 0.5));
    EXPECT_EQ(look.hover_border, lighten(UIHelper::cat_color("risk_control"), 0.18));
    EXPECT_EQ(price_text(0), "免费");
    // A negative price reads as free, just like zero.
    EXPECT_EQ(price_text(-5), "免费");
}

// The summary row appears only when the record has summary text, and a missing button text falls
// back to the default label.
TEST(ResultModalCard, DefaultsAndSummaryRow) {
    const ResultModalLook empty = result_modal_look(ResultModalRecord::from_json(Json::object()));
    EXPECT_EQ(empty.button_text, "继续");
    EXPECT_FALSE(empty.summary_shown);
    EXPECT_EQ(empty.image_path, "");
    EXPECT_EQ(empty.accent, UIHelper::cat_color("neutral"));

    const ResultModalLook full =
        result_modal_look(ResultModalRecord::from_json({{"summary", "金钱 -10"},
                                                        {"button_text", "回家休息"},
                                                        {"cat", "recovery"},
                                                        {"image_path", "a.png"}}));
    EXPECT_TRUE(full.summary_shown);
    EXPECT_EQ(full.button_text, "回家休息");
    EXPECT_EQ(full.group_color, lighten(UIHelper::cat_color("recovery"), 0.2));
    EXPECT_EQ(full.image_path, "a.png");
}

}  // namespace
}  // namespace deskfish
