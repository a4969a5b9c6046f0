#include "rules/OptionGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "rules/DataLoader.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "support/MemoryFiles.h"
#include "support/ScriptedRandom.h"

namespace deskfish {
namespace {

using Ids = std::vector<std::string>;

// Every action offered in every mode.
const char* const ALL_MODES = R"([
    {"id": "work_hard", "difficulty": ["easy", "normal", "hard"]},
    {"id": "fake_work", "difficulty": ["easy", "normal", "hard"]},
    {"id": "chat_coworker", "difficulty": ["easy", "normal", "hard"]},
    {"id": "chat_friend", "difficulty": ["easy", "normal", "hard"]},
    {"id": "browse_phone", "difficulty": ["easy", "normal", "hard"]},
    {"id": "toilet", "difficulty": ["easy", "normal", "hard"]},
    {"id": "watch_video", "difficulty": ["easy", "normal", "hard"]},
    {"id": "play_game", "difficulty": ["easy", "normal", "hard"]},
    {"id": "sick_leave", "difficulty": ["easy", "normal", "hard"]}
])";

struct Fixture {
    MemoryLog log;
    test::MemoryFiles files;
    test::ScriptedRandom random;
    GameState state{log};
    std::unique_ptr<DataLoader> data;
    std::unique_ptr<OptionGenerator> generator;

    explicit Fixture(const std::string& mode = "easy_7d", const std::string& actions = ALL_MODES) {
        files.files[DataLoader::ACTIONS_PATH] = "{\"actions\": " + actions + "}";
        data = std::make_unique<DataLoader>(files, log);
        generator = std::make_unique<OptionGenerator>(state, *data, random, log);
        state.reset_for_new_game(mode);
        log.clear();
    }
    // The shuffle of the next call puts pool entry order[i] at position i.
    Ids generate(std::vector<std::size_t> order = {}) {
        if (!order.empty()) random.then_permutation(std::move(order));
        return generator->generate_options();
    }
};

TEST(OptionGeneratorTest, StartingActionsFillTheModesSlots) {
    struct Case {
        const char* mode;
        std::vector<std::size_t> order;
        Ids expected;
    };
    // Pool order follows unlocked_actions: fake_work, chat_coworker, browse_phone, toilet.
    const std::vector<Case> cases = {
        {"easy_7d", {0, 1, 2, 3}, {"work_hard", "fake_work", "chat_coworker", "browse_phone"}},
        {"easy_7d", {3, 2, 1, 0}, {"work_hard", "toilet", "browse_phone", "chat_coworker"}},
        {"normal_15d",
         {2, 0, 3, 1},
         {"work_hard", "browse_phone", "fake_work", "toilet", "chat_coworker"}},
        {"hard_30d",
         {1, 3, 0, 2},
         {"work_hard", "chat_coworker", "toilet", "fake_work", "browse_phone"}},
        {"normal_5d",
         {0, 1, 2, 3},
         {"work_hard", "fake_work", "chat_coworker", "browse_phone", "toilet"}},
    };
    for (const Case& c : cases) {
        Fixture fx(c.mode);
        EXPECT_EQ(fx.generate(c.order), c.expected) << c.mode;
        EXPECT_EQ(fx.random.permutation_calls, 1) << c.mode;
    }
}

TEST(OptionGeneratorTest, TheLastActionReturnsInTheSecondSlot) {
    for (const auto& order :
         std::vector<std::vector<std::size_t>>{{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 0, 3, 2}}) {
        Fixture fx;
        fx.state.recent_actions = {"toilet"};
        const Ids options = fx.generate(order);
        ASSERT_EQ(options.size(), 4u);
        EXPECT_EQ(options[0], "work_hard");
        EXPECT_EQ(options[1], "toilet");
    }
    // After work_hard nothing is pulled forward: the second slot is the shuffle's.
    Fixture fx;
    fx.state.recent_actions = {"work_hard"};
    EXPECT_EQ(fx.generate({2, 3, 0, 1}), (Ids{"work_hard", "browse_phone", "toilet", "fake_work"}));
}

TEST(OptionGeneratorTest, RepeatedActionChangesTheLastSlot) {
    struct Case {
        const char* name;
        Ids recent;
        Ids extra_unlocked;
        std::vector<std::size_t> order;
        Ids expected;
    };
    const std::vector<Case> cases = {
        // toilet twice: fake_work takes the last slot.
        {"toilet streak",
         {"toilet", "toilet"},
         {},
         {1, 2, 3, 0},
         {"work_hard", "toilet", "chat_coworker", "fake_work"}},
        // ... unless fake_work is on offer already.
        {"toilet streak, fake_work offered",
         {"toilet", "toilet"},
         {},
         {0, 1, 2, 3},
         {"work_hard", "toilet", "fake_work", "chat_coworker"}},
        {"work_hard streak",
         {"work_hard", "work_hard"},
         {},
         {3, 0, 1, 2},
         {"work_hard", "toilet", "fake_work", "browse_phone"}},
        {"work_hard streak, browse_phone offered",
         {"work_hard", "work_hard"},
         {},
         {2, 0, 1, 3},
         {"work_hard", "browse_phone", "fake_work", "chat_coworker"}},
        {"streaks look at the newest two only",
         {"toilet", "toilet", "fake_work"},
         {},
         {1, 2, 3, 0},
         {"work_hard", "fake_work", "chat_coworker", "browse_phone"}},
        {"not a streak",
         {"toilet", "fake_work", "toilet"},
         {},
         {1, 2, 3, 0},
         {"work_hard", "toilet", "chat_coworker", "browse_phone"}},
        // chat_coworker maps to chat_friend, which must be unlocked.
        {"change target locked",
         {"chat_coworker", "chat_coworker"},
         {},
         {0, 2, 3, 1},
         {"work_hard", "chat_coworker", "fake_work", "browse_phone"}},
        {"change target unlocked",
         {"chat_coworker", "chat_coworker"},
         {"chat_friend"},
         {0, 2, 3, 1, 4},
         {"work_hard", "chat_coworker", "fake_work", "chat_friend"}},
        // chat_friend maps to work_hard, always there: nothing changes.
        {"chat_friend streak",
         {"chat_friend", "chat_friend"},
         {"chat_friend"},
         {0, 1, 2, 3, 4},
         {"work_hard", "chat_friend", "fake_work", "chat_coworker"}},
        // play_game has no entry.
        {"play_game streak",
         {"play_game", "play_game"},
         {"play_game"},
         {0, 1, 2, 3, 4},
         {"work_hard", "play_game", "fake_work", "chat_coworker"}},
    };
    for (const Case& c : cases) {
        Fixture fx;
        fx.state.recent_actions = c.recent;
        for (const auto& id : c.extra_unlocked) fx.state.unlocked_actions.push_back(id);
        EXPECT_EQ(fx.generate(c.order), c.expected) << c.name;
    }
}

TEST(OptionGeneratorTest, DifficultyDecidesTheModesThatOfferAnAction) {
    const std::string actions = R"([
        {"id": "work_hard", "difficulty": ["hard"]},
        {"id": "fake_work", "difficulty": ["normal"]},
        {"id": "chat_coworker"},
        {"id": "browse_phone", "difficulty": ["easy", "hard"]},
        {"id": "toilet", "difficulty": []}
    ])";
    struct Case {
        const char* mode;
        Ids expected;
    };
    // work_hard leads whatever its record says; the rest keep their pool order (identity shuffle).
    const std::vector<Case> cases = {
        {"easy_7d", {"work_hard", "chat_coworker", "browse_phone"}},
        {"normal_15d", {"work_hard", "fake_work", "chat_coworker"}},
        {"hard_30d", {"work_hard", "browse_phone"}},
    };
    for (const Case& c : cases) {
        Fixture fx(c.mode, actions);
        EXPECT_EQ(fx.generate(), c.expected) << c.mode;
    }
}

TEST(OptionGeneratorTest, StreakChangeRespectsDifficulty) {
    // fake_work is offered only in normal, so a toilet streak in easy leaves the last slot alone.
    Fixture fx("easy_7d", R"([{"id": "work_hard"}, {"id": "fake_work", "difficulty": ["normal"]},
        {"id": "chat_coworker"}, {"id": "browse_phone"}, {"id": "toilet"}])");
    fx.state.recent_actions = {"toilet", "toilet"};
    EXPECT_EQ(fx.generate({0, 1, 2}),
              (Ids{"work_hard", "toilet", "chat_coworker", "browse_phone"}));
}

TEST(OptionGeneratorTest, SickLeaveTakesTheLastSlotWhileBreakdownLasts) {
    struct Case {
        const char* name;
        const char* mode;
        Ids unlocked;  // besides the five starting actions
        Ids recent;
        bool breakdown;
        std::vector<std::size_t> order;
        Ids expected;
    };
    // Pool order: fake_work, chat_coworker, browse_phone, toilet (then any extra unlock).
    const std::vector<Case> cases = {
        {"unlocked, no breakdown: never offered",
         "normal_15d", {"sick_leave"}, {}, false, {0, 1, 2, 3},
         {"work_hard", "fake_work", "chat_coworker", "browse_phone", "toilet"}},
        {"breakdown without the unlock: not yet",
         "normal_15d", {}, {}, true, {0, 1, 2, 3},
         {"work_hard", "fake_work", "chat_coworker", "browse_phone", "toilet"}},
        {"unlocked in breakdown: the last slot",
         "normal_15d", {"sick_leave"}, {}, true, {0, 1, 2, 3},
         {"work_hard", "fake_work", "chat_coworker", "browse_phone", "sick_leave"}},
        {"four slots in easy",
         "easy_7d", {"sick_leave"}, {}, true, {3, 2, 1, 0},
         {"work_hard", "toilet", "browse_phone", "sick_leave"}},
        // The rescue wins over the streak change, which would have put fake_work there.
        {"after a toilet streak",
         "easy_7d", {"sick_leave"}, {"toilet", "toilet"}, true, {1, 2, 3, 0},
         {"work_hard", "toilet", "chat_coworker", "sick_leave"}},
        // Taking it does not pull it into the second slot, nor does a sick-leave streak.
        {"just taken twice",
         "easy_7d", {"sick_leave"}, {"sick_leave", "sick_leave"}, true, {0, 1, 2, 3},
         {"work_hard", "fake_work", "chat_coworker", "sick_leave"}},
    };
    for (const Case& c : cases) {
        Fixture fx(c.mode);
        fx.state.unlocked_actions.insert(fx.state.unlocked_actions.end(), c.unlocked.begin(),
                                         c.unlocked.end());
        fx.state.recent_actions = c.recent;
        if (c.breakdown) fx.state.states["breakdown"] = true;
        EXPECT_EQ(fx.generate(c.order), c.expected) << c.name;
    }
}

TEST(OptionGeneratorTest, SickLeaveFillsAFreeSlotBeforeReplacingOne) {
    Fixture fx("normal_15d");
    fx.state.unlocked_actions = {"work_hard", "sick_leave", "toilet"};
    fx.state.states["breakdown"] = true;
    EXPECT_EQ(fx.generate(), (Ids{"work_hard", "toilet", "sick_leave"}));
    // Even with nothing else to offer the rescue is there, after the empty pool's warning.
    fx.state.unlocked_actions = {"work_hard", "sick_leave"};
    EXPECT_EQ(fx.generate(), (Ids{"work_hard", "sick_leave"}));
    EXPECT_EQ(fx.log.lines(LogLevel::Warning).size(), 1u);
}

TEST(OptionGeneratorTest, SickLeaveFollowsItsRecordsDifficulty) {
    Fixture fx("easy_7d", R"([{"id": "work_hard"}, {"id": "fake_work"}, {"id": "chat_coworker"},
        {"id": "browse_phone"}, {"id": "toilet"}, {"id": "sick_leave", "difficulty": ["hard"]}])");
    fx.state.unlocked_actions.push_back("sick_leave");
    fx.state.states["breakdown"] = true;
    EXPECT_EQ(fx.generate({0, 1, 2, 3}),
              (Ids{"work_hard", "fake_work", "chat_coworker", "browse_phone"}));
}

TEST(OptionGeneratorTest, EmptyPoolLeavesWorkHardAlone) {
    struct Case {
        const char* name;
        const char* mode;
        std::string actions;
        Ids unlocked;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {"empty action table",
         "easy_7d",
         "[]",
         {"work_hard", "fake_work", "toilet"},
         {"DataLoader: 找不到 action id='fake_work'", "DataLoader: 找不到 action id='toilet'",
          "OptionGenerator: 候选行为池为空（mode=easy_7d），请检查 unlocked_actions 与 difficulty "
          "字段"}},
        {"nothing but work_hard unlocked",
         "normal_15d",
         ALL_MODES,
         {"work_hard", "sick_leave"},
         {"OptionGenerator: 候选行为池为空（mode=normal_15d），请检查 unlocked_actions 与 "
          "difficulty 字段"}},
        {"no record lists hard",
         "hard_30d",
         R"([{"id": "fake_work"}, {"id": "toilet"}])",
         {"fake_work", "toilet"},
         {"OptionGenerator: 候选行为池为空（mode=hard_30d），请检查 unlocked_actions 与 difficulty "
          "字段"}},
    };
    for (const Case& c : cases) {
        Fixture fx(c.mode, c.actions);
        fx.state.unlocked_actions = c.unlocked;
        EXPECT_EQ(fx.generate(), Ids{"work_hard"}) << c.name;
        EXPECT_EQ(fx.log.lines(LogLevel::Warning), c.warnings) << c.name;
        EXPECT_EQ(fx.random.permutation_calls, 0) << c.name;
    }
}

TEST(OptionGeneratorTest, UnlockedIdsWithoutRecordsAreSkipped) {
    Fixture fx("easy_7d", R"([{"id": "fake_work"}, {"id": "toilet"}])");
    fx.state.unlocked_actions = {"work_hard", "nap", "fake_work", "toilet"};
    EXPECT_EQ(fx.generate(), (Ids{"work_hard", "fake_work", "toilet"}));
    EXPECT_EQ(fx.log.lines(LogLevel::Warning),
              std::vector<std::string>{"DataLoader: 找不到 action id='nap'"});
}

// The generator keeps the offerable actions between calls: each change of the unlocked list or
// of the mode must show in the next call, and an id without a record must warn every time.
TEST(OptionGeneratorTest, ThePoolFollowsUnlocksAndModeFromCallToCall) {
    Fixture fx("normal_15d", R"([
        {"id": "work_hard", "difficulty": ["easy", "normal", "hard"]},
        {"id": "fake_work", "difficulty": ["easy", "normal", "hard"]},
        {"id": "chat_coworker", "difficulty": ["easy", "normal", "hard"]},
        {"id": "chat_friend", "difficulty": ["easy", "normal", "hard"]},
        {"id": "browse_phone", "difficulty": ["easy", "normal"]},
        {"id": "toilet", "difficulty": ["easy", "normal", "hard"]},
        {"id": "watch_video", "difficulty": ["normal", "hard"]}
    ])");
    struct Step {
        const char* name;
        void (*change)(GameState&);
        std::vector<std::size_t> order;
        Ids expected;
        std::size_t warnings;
    };
    const std::vector<Step> steps = {
        {"start",
         [](GameState&) {},
         {},
         {"work_hard", "fake_work", "chat_coworker", "browse_phone", "toilet"},
         0},
        {"unlock",
         [](GameState& s) { s.unlocked_actions.push_back("watch_video"); },
         {4, 0, 1, 2, 3},
         {"work_hard", "watch_video", "fake_work", "chat_coworker", "browse_phone"},
         0},
        {"mode",
         [](GameState& s) { s.mode = "hard_30d"; },
         {},
         {"work_hard", "fake_work", "chat_coworker", "toilet", "watch_video"},
         0},
        {"no record",
         [](GameState& s) { s.unlocked_actions.push_back("nap"); },
         {},
         {"work_hard", "fake_work", "chat_coworker", "toilet", "watch_video"},
         1},
        {"no record again",
         [](GameState&) {},
         {},
         {"work_hard", "fake_work", "chat_coworker", "toilet", "watch_video"},
         2},
        {"same length, other id",
         [](GameState& s) {
             s.unlocked_actions = {"work_hard",    "fake_work",   "chat_coworker",
                                   "browse_phone", "chat_friend", "watch_video"};
         },
         {},
         {"work_hard", "fake_work", "chat_coworker", "chat_friend", "watch_video"},
         2},
        {"unchanged",
         [](GameState&) {},
         {3, 2, 1, 0},
         {"work_hard", "watch_video", "chat_friend", "chat_coworker", "fake_work"},
         2},
    };
    for (const Step& step : steps) {
        step.change(fx.state);
        EXPECT_EQ(fx.generate(step.order), step.expected) << step.name;
        EXPECT_EQ(fx.log.lines(LogLevel::Warning).size(), step.warnings) << step.name;
    }
}

TEST(OptionGeneratorTest, ARepeatedUnlockIsOfferedOnce) {
    Fixture fx;
    fx.state.unlocked_actions = {"work_hard", "toilet", "toilet", "fake_work", "toilet"};
    EXPECT_EQ(fx.generate(), (Ids{"work_hard", "toilet", "fake_work"}));
}

TEST(OptionGeneratorTest, EveryOfferIsDistinctAndUnlocked) {
    // Over many real shuffles and histories: work_hard first, no repeats, and without a
    // breakdown never sick_leave.
    MemoryLog log;
    test::MemoryFiles files;
    files.files[DataLoader::ACTIONS_PATH] = std::string("{\"actions\": ") + ALL_MODES + "}";
    DataLoader data(files, log);
    StdRandom random(12345);
    GameState state(log);
    OptionGenerator generator(state, data, random, log);
    const Ids all = {"fake_work",   "chat_coworker", "chat_friend", "browse_phone", "toilet",
                     "watch_video", "play_game",     "sick_leave",  "work_hard"};
    for (const char* mode : {"easy_7d", "normal_15d"}) {
        state.reset_for_new_game(mode);
        state.unlocked_actions.insert(state.unlocked_actions.end(),
                                      {"watch_video", "play_game", "sick_leave"});
        for (int i = 0; i < 500; ++i) {
            state.recent_actions.push_back(all[static_cast<std::size_t>(random.range(0, 8))]);
            if (random.uniform() < 0.4) state.recent_actions.push_back(state.recent_actions.back());
            const Ids options = generator.generate_options();
            ASSERT_EQ(options.size(), static_cast<std::size_t>(OptionGenerator::slot_count(mode)));
            EXPECT_EQ(options[0], "work_hard");
            Ids sorted = options;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
            EXPECT_EQ(std::count(options.begin(), options.end(), "sick_leave"), 0);
            EXPECT_EQ(std::count(options.begin(), options.end(), "chat_friend"), 0);
        }
    }
}

// The game screen hands in the list it kept from the last turn: whatever it held (more
// entries, fewer, other texts), the result is the fresh list's, with the same draws.
TEST(OptionGeneratorTest, WritingOverAKeptListGivesTheFreshList) {
    MemoryLog log;
    test::MemoryFiles files;
    files.files[DataLoader::ACTIONS_PATH] = std::string("{\"actions\": ") + ALL_MODES + "}";
    DataLoader data(files, log);
    StdRandom fresh_random(777);
    StdRandom kept_random(777);
    GameState state(log);
    OptionGenerator fresh(state, data, fresh_random, log);
    OptionGenerator kept(state, data, kept_random, log);
    const Ids all = {"fake_work", "chat_coworker", "browse_phone", "toilet", "watch_video", "work_hard"};
    Ids list = {"a stale id longer than any action id", "x", "y", "z", "w", "v", "u"};
    for (const char* mode : {"normal_15d", "easy_7d", "hard_30d"}) {
        state.reset_for_new_game(mode);
        for (int i = 0; i < 200; ++i) {
            // Now and then only work_hard is unlocked: the pool is empty and one entry is left.
            if (i % 50 == 7) state.unlocked_actions = {"work_hard"};
            if (i % 50 == 8) state.reset_for_new_game(mode);
            state.recent_actions.push_back(all[static_cast<std::size_t>(fresh_random.range(0, 5))]);
            kept_random.range(0, 5);
            if (i % 3 == 0) state.recent_actions.push_back(state.recent_actions.back());
            const Ids expected = fresh.generate_options();
            kept.generate_options(list);
            ASSERT_EQ(list, expected) << mode << " turn " << i;
        }
    }
}

// The offers are the options, each with the record the action table holds for it; work_hard
// comes without one, and without a warning, when the table lacks it.
TEST(OptionGeneratorTest, OffersAreTheOptionsWithTheirRecords) {
    struct Case {
        const char* name;
        std::string actions;
        Ids recent;
        std::vector<std::size_t> order;
    };
    const std::vector<Case> cases = {
        {"shuffled", ALL_MODES, {}, {3, 1, 0, 2}},
        {"last action pulled forward", ALL_MODES, {"browse_phone"}, {0, 1, 2, 3}},
        {"streak change", ALL_MODES, {"toilet", "toilet"}, {1, 2, 3, 0}},
        {"no work_hard record",
         R"([{"id": "fake_work"}, {"id": "chat_coworker"}, {"id": "browse_phone"},
             {"id": "toilet"}])",
         {},
         {2, 0, 3, 1}},
        {"empty pool", "[]", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture options_fx("easy_7d", c.actions);
        Fixture offers_fx("easy_7d", c.actions);
        options_fx.state.recent_actions = offers_fx.state.recent_actions = c.recent;
        const Ids expected = options_fx.generate(c.order);

        if (!c.order.empty()) offers_fx.random.then_permutation(c.order);
        std::vector<OfferedAction> offers(7, OfferedAction{.id = "stale"});
        offers_fx.generator->generate_offers(offers);
        ASSERT_EQ(offers.size(), expected.size());
        for (std::size_t i = 0; i < offers.size(); ++i) {
            EXPECT_EQ(offers[i].id, expected[i]) << i;
            EXPECT_EQ(offers[i].info, offers_fx.data->find_action_info(expected[i])) << i;
        }
        EXPECT_EQ(offers_fx.log.lines(LogLevel::Warning), options_fx.log.lines(LogLevel::Warning));
        EXPECT_EQ(offers_fx.random.permutation_calls, options_fx.random.permutation_calls);
    }
}

// The pool is kept between calls with the records it was made from: a reload of the table
// must replace them, so the next offers follow the new table.
TEST(OptionGeneratorTest, ThePoolFollowsAReloadOfTheActionTable) {
    Fixture fx("easy_7d");
    std::vector<OfferedAction> offers;
    fx.generator->generate_offers(offers);
    ASSERT_EQ(offers.size(), 4u);
    EXPECT_EQ(offers[1].id, "fake_work");

    fx.files.files[DataLoader::ACTIONS_PATH] = R"({"actions": [
        {"id": "work_hard", "name": "认真工作"},
        {"id": "fake_work", "name": "假装很忙", "difficulty": ["normal"]},
        {"id": "chat_coworker", "name": "找同事聊天"},
        {"id": "browse_phone", "name": "刷手机"},
        {"id": "toilet", "name": "带薪如厕"}
    ]})";
    fx.data->load_all_data();
    fx.generator->generate_offers(offers);
    Ids ids;
    for (const OfferedAction& offer : offers) {
        ids.emplace_back(offer.id);
        ASSERT_NE(offer.info, nullptr) << offer.id;
        EXPECT_EQ(offer.info, fx.data->find_action_info(offer.id)) << offer.id;
    }
    EXPECT_EQ(ids, (Ids{"work_hard", "chat_coworker", "browse_phone", "toilet"}));
    EXPECT_EQ(offers[3].info->name, "带薪如厕");
}

}  // namespace
}  // namespace deskfish
