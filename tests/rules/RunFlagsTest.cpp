#include "rules/RunFlags.h"

#include <gtest/gtest.h>

#include "rules/EventTables.h"

namespace deskfish {
namespace {

// A flags object as a save may hold it: known keys of the right type, a key we do not know,
// and known keys holding another type.
const char* SAVED = R"({
    "day1_fail_used": true, "hemorrhoids_toilet_count": 3, "ending_type": "fired",
    "_achievement_pending_ids": ["rare_hemorrhoids", 7], "shop_last_shown_day": {"cushion": 2},
    "route_gamer_stage": {"nested": [1, 2.5]},
    "protected_unlocked": "yes", "shop_total_spent": "lots", "overheated_count": 2.9
})";

TEST(RunFlags, KnownKeysAreTypedAndEverythingElseIsKeptAsItCame) {
    const RunFlags f = RunFlags::from_json(Json::parse(SAVED));
    EXPECT_TRUE(f.day1_fail_used);
    EXPECT_EQ(f.hemorrhoids_toilet_count, 3);
    EXPECT_EQ(f.ending_type, "fired");
    EXPECT_EQ(f.pending_achievements, Json::parse(R"(["rare_hemorrhoids", 7])"));
    EXPECT_EQ(f.shop_last_shown_day, Json::parse(R"({"cushion": 2})"));
    // A mistyped known key reads as unset, as the rules always read it, and is not lost.
    EXPECT_FALSE(f.protected_unlocked);
    EXPECT_FALSE(f.shop_total_spent.has_value());
    EXPECT_EQ(f.other["protected_unlocked"], "yes");
    EXPECT_EQ(f.other["shop_total_spent"], "lots");
    // A fraction in a counter reads as its whole part.
    EXPECT_EQ(f.overheated_count, 2);
    // Unset fields write nothing; what came in comes back out (the counter as read).
    Json expected = Json::parse(SAVED);
    expected["overheated_count"] = 2;
    EXPECT_EQ(dump_sorted(f.to_json()), dump_sorted(expected));
    EXPECT_EQ(dump_sorted(RunFlags{}.to_json()), "{}");
}

TEST(RunFlags, AFlagSetInPlayWinsOverTheTextItWasSavedWith) {
    RunFlags f = RunFlags::from_json(Json::parse(SAVED));
    f.protected_unlocked = true;
    RunFlags::bump(f.shop_total_spent);
    const Json out = f.to_json();
    EXPECT_EQ(out["protected_unlocked"], true);
    EXPECT_EQ(out["shop_total_spent"], 1);
    EXPECT_EQ(dump_sorted(RunFlags::from_json(out).to_json()), dump_sorted(out)) << "and loads back";
}

TEST(RunFlags, NumbersAreBoundedAtAnyDepth) {
    RunFlags f = RunFlags::from_json(Json::parse(
        R"({"shop_total_spent": 1e300, "shop_last_buy_day": -5000, "x": [{"n": -1e12}, 3e9]})"));
    f.bound_numbers(1000);
    EXPECT_EQ(f.shop_total_spent, 1000);
    EXPECT_EQ(f.shop_last_buy_day, -1000);
    EXPECT_EQ(f.other["x"][0]["n"], -1000.0);
    EXPECT_EQ(f.other["x"][1], 1000);
}

// Each route's row names the flag that marks it done; the save key of that field must be the
// route's id, or a loaded run would fire its routes again.
TEST(RunFlags, EveryRouteMarksTheFlagOfItsOwnId) {
    for (const event_tables::RouteDef& route : event_tables::ROUTE_EVENTS) {
        SCOPED_TRACE(std::string(route.flag));
        RunFlags f;
        f.*route.done = true;
        const Json out = f.to_json();
        EXPECT_EQ(out.size(), 1u);
        EXPECT_EQ(json_bool(out, route.flag, false), true);
    }
}

}  // namespace
}  // namespace deskfish
