// The balance goals, judged on hand-made run sets: each goal names exactly the pairs that miss.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Balance.h"
#include "rules/EndingResolver.h"

namespace deskfish::sim {
namespace {

// A report of 100 runs, 100 turns from day 2, with the given shares in per cent.
SimulationReport report(int at_ease, int in_danger, int fired = 0, int collapsed = 0,
                        std::vector<std::string> endings = {"balanced_drone"}) {
    SimulationReport r;
    r.runs = 100;
    r.fired = fired;
    r.collapsed = collapsed;
    r.tension.turns_from_day_2 = 100;
    r.tension.at_ease = at_ease;
    r.tension.in_danger = in_danger;
    for (const std::string& id : endings) r.endings[id] = 1;
    return r;
}

const BalanceGoal& goal(const std::vector<BalanceGoal>& goals, const std::string& start) {
    for (const BalanceGoal& g : goals)
        if (g.name.rfind(start, 0) == 0) return g;
    static const BalanceGoal none;
    ADD_FAILURE() << "no goal starting with " << start;
    return none;
}

TEST(BalanceGoals, NameEveryPairThatMisses) {
    BalanceSet now;
    now.modes.push_back({"easy_7d",
                         {{"cautious", report(0, 5, 4, 2)},  // 6 % lost
                          {"wellness", report(31, 5)},
                          {"random", report(30, 4, 40)}}});
    now.modes.push_back({"normal_15d",
                         {{"cautious", report(10, 20, 5)},  // 5 % lost: still within
                          {"diligent", report(0, 50)}}});
    // Outside the two menu modes nothing is judged.
    now.modes.push_back({"hard_30d", {{"wellness", report(90, 0, 0, 90)}}});

    const std::vector<BalanceGoal> goals = balance_goals(now, nullptr);
    EXPECT_EQ(goal(goals, "at ease").misses, std::vector<std::string>{"easy_7d wellness 31.0 %"});
    EXPECT_EQ(goal(goals, "in danger").misses, std::vector<std::string>{"easy_7d random 4.0 %"});
    EXPECT_EQ(goal(goals, "cautious and diligent").misses,
              std::vector<std::string>{"easy_7d cautious 6.0 %"});
    const BalanceGoal& all = goal(goals, "every ending");
    EXPECT_FALSE(all.met);
    EXPECT_EQ(all.misses.size(), EndingResolver::ALL_ENDINGS.size() - 1);
}

TEST(BalanceGoals, AnEndingTheBaselineReachedMustStayInReach) {
    std::vector<std::string> every;
    for (const EndingDef& def : EndingResolver::ALL_ENDINGS) every.emplace_back(def.id);
    BalanceSet before, now;
    before.modes.push_back({"easy_7d", {{"loo", report(0, 10, 0, 0, {"office_missing"})}}});
    before.modes.push_back({"normal_15d", {{"faker", report(0, 10, 0, 0, {"fake_busy_master"})}}});
    // Another player reaching it is enough; losing it in its mode is not.
    now.modes.push_back({"easy_7d", {{"loo", report(0, 10)}, {"work-only", report(0, 10)}}});
    now.modes.push_back({"normal_15d", {{"random", report(0, 10, 0, 0, every)}}});

    const std::vector<BalanceGoal> goals = balance_goals(now, &before);
    EXPECT_TRUE(goal(goals, "every ending").met);
    EXPECT_EQ(goal(goals, "no ending").misses,
              std::vector<std::string>{"easy_7d office_missing"});
}

TEST(BalanceGoals, TheLongModeMayNotLoseMoreRunsThanWithTheBaseline) {
    BalanceSet before, now;
    before.modes.push_back({"hard_30d",
                            {{"loo", report(0, 0, 10, 30)},
                             {"cautious", report(0, 0, 0, 34)},
                             {"greedy", report(0, 0, 0, 22)}}});
    // loo: 40 -> 44 % lost, over the margin; cautious: 34 -> 36 %, within; greedy did better.
    now.modes.push_back({"hard_30d",
                         {{"loo", report(0, 0, 4, 40)},
                          {"cautious", report(0, 0, 6, 30)},
                          {"greedy", report(0, 0, 0, 1)}}});
    const std::vector<BalanceGoal> goals = balance_goals(now, &before);
    EXPECT_EQ(goal(goals, "no player in `hard_30d`").misses,
              std::vector<std::string>{"hard_30d loo 44.0 % (was 40.0 %)"});
    // Without the baseline there is nothing to compare with.
    for (const BalanceGoal& g : balance_goals(now, nullptr))
        EXPECT_EQ(g.name.find("hard_30d"), std::string::npos) << g.name;
}

}  // namespace
}  // namespace deskfish::sim
