#include "rules/NightShopItems.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/Json.h"

namespace deskfish {
namespace {

struct WeightCase {
    const char* name;
    Json last_shown;
    int day;
    double weight;
};

class RecencyWeight : public ::testing::TestWithParam<WeightCase> {};

TEST_P(RecencyWeight, DaysSinceLastShownOrAtLeastFive) {
    EXPECT_DOUBLE_EQ(
        recency_weight(GetParam().last_shown, "bubble_tea", GetParam().day),
        GetParam().weight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecencyWeight,
    ::testing::Values(WeightCase{"never_day1", Json::object(), 1, 5.0},
                      WeightCase{"never_day5", Json::object(), 5, 5.0},
                      WeightCase{"never_day7", Json::object(), 7, 7.0},
                      WeightCase{"shown_day3_on_day4", {{"bubble_tea", 3}}, 4, 1.0},
                      WeightCase{"shown_day3_on_day5", {{"bubble_tea", 3}}, 5, 2.0},
                      WeightCase{"restored_as_real", {{"bubble_tea", 3.0}}, 5, 2.0},
                      WeightCase{"same_day_at_least_one", {{"bubble_tea", 5}}, 5, 1.0},
                      WeightCase{
                          "hostile_far_past", {{"bubble_tea", -2147483647}}, 5, 2147483652.0},
                      WeightCase{"not_a_number_counts_as_never", {{"bubble_tea", "3"}}, 4, 5.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskfish
