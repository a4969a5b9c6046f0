// deskfish-sim from the outside: its exit codes, its JSON, and that threads change nothing
// but the speed.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "rules/Json.h"
#include "rules/SaveManager.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace deskfish::sim {
namespace {

// Runs the built command-line tool through a shell and judges it by its exit code and printed text
// alone. Every test goes through run_sim, some by way of simulate_json, which also parses the
// answer. Bad calls come from a table, while the explain tests first write their input into a
// temporary directory. The simulate and balance tests read the JSON and compare its numbers
// between calls or with the counts asked for.
struct Output {
    // Stays -1 when the pipe could not be opened or the tool was ended by a signal, so neither is
    // mistaken for the 0 or 2 the tests expect.
    int code = -1;
    std::string out;  // stdout and stderr together
};

Output run_sim(const std::string& args) {
    // The shell splits the arguments at spaces, so a path passed in must not contain any. With
    // stderr joined to stdout, a stray warning beside the JSON would make it unparsable.
    const std::string command = std::string(DESKFISH_SIM_PATH) + " " + args + " 2>&1";
    Output result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    // Reads to the end of the output before closing the pipe; a tool still writing to a closed
    // pipe would be stopped by SIGPIPE and lose its exit code.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

Json simulate_json(const std::string& args) {
    const Output o = run_sim("simulate --json " + args);
    EXPECT_EQ(o.code, 0) << o.out;
    // With exceptions off, output that is no JSON gives a discarded value instead of a throw, and
    // is_object() is false for it.
    return Json::parse(o.out, nullptr, false);
}

// The message is a fragment looked for anywhere in the output, so for "--runs" it is enough that
// the tool names the option.
struct BadCall {
    const char* args;
    const char* message;
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const BadCall& c, std::ostream* os) { *os << "deskfish-sim " << c.args; }

class SimToolErrors : public ::testing::TestWithParam<BadCall> {};

TEST_P(SimToolErrors, ExitWithCodeTwoAndSayWhy) {
    const Output o = run_sim(GetParam().args);
    EXPECT_EQ(o.code, 2) << o.out;
    EXPECT_NE(o.out.find(GetParam().message), std::string::npos) << o.out;
}

// GoogleTest needs a different name for each row, so no two rows may have arguments that case_name
// maps to the same text.
INSTANTIATE_TEST_SUITE_P(
    Calls, SimToolErrors,
    ::testing::Values(
        BadCall{"simulate --mode endless_99d", "unknown mode 'endless_99d'"},
        BadCall{"simulate --policy lazy", "unknown policy 'lazy'"},
        BadCall{"simulate --runs 0", "--runs"}, BadCall{"simulate --qte-win 1.5", "--qte-win"},
        BadCall{"simulate --jobs x", "--jobs"}, BadCall{"dance", "unknown command 'dance'"},
        BadCall{"explain", "explain needs a save file"},
        BadCall{"explain /nonexistent/save_run.json", "cannot read /nonexistent/save_run.json"},
        BadCall{"simulate --resources /nonexistent", "cannot load the game data"},
        BadCall{"balance --modes easy_7d,endless_99d", "unknown mode 'endless_99d'"},
        BadCall{"balance --baseline /nonexistent --runs 1", "cannot"}),
    [](const auto& info) { return test::case_name(info.param.args); });

// Both documents are valid JSON: one is not an object, the other is an object with none of a run's
// fields. Parsing well is therefore not enough.
TEST(SimTool, ExplainRejectsADocumentThatIsNoRun) {
    test::TempDir dir;
    dir.write("list.json", "[1, 2, 3]");
    dir.write("other.json", R"({"volume": 3})");
    for (const char* name : {"list.json", "other.json"}) {
        const Output o = run_sim("explain " + (dir.path() / name).string());
        EXPECT_EQ(o.code, 2) << name << ": " << o.out;
    }
}

// A FIFO used to block the tool for ever and a directory read as an empty text.
TEST(SimTool, ExplainRefusesWhatIsNoPlainFile) {
    test::TempDir dir;
    // Nothing ever opens this FIFO for writing, so a tool that simply opened it to read would hang
    // the test rather than fail it.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "dir.json");
    // One byte over the limit. The expected message below spells the limit out as a number, so the
    // two have to change together.
    dir.write("huge.json", std::string(SaveManager::MAX_FILE_BYTES + 1, ' '));
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"fifo.json", "is not a regular file"},
                 {"dir.json", "is a directory, not a save file"},
                 {"huge.json", "is larger than 1048576 bytes"}};
    for (const auto& c : cases) {
        const Output o = run_sim("explain " + (dir.path() / c.name).string());
        EXPECT_EQ(o.code, 2) << c.name << ": " << o.out;
        EXPECT_NE(o.out.find(c.message), std::string::npos) << c.name << ": " << o.out;
    }
}

TEST(SimTool, ExplainReadsABareRunStateAndItsSaveEnvelopeAlike) {
    const std::string state =
        R"({"mode": "easy_7d", "max_days": 5, "current_day": 3, "current_hour": 12, "suspicion": 50,
            "unlocked_actions": ["work_hard", "browse_phone"], "flags": {"_achievement_pending_ids": ["common_toilet_t1"]}})";
    test::TempDir dir;
    dir.write("bare.json", state);
    dir.write("save.json", R"({"version": 1, "state": )" + state + "}");
    Json answers[2];
    int i = 0;
    for (const char* name : {"bare.json", "save.json"}) {
        const Output o = run_sim("explain --json " + (dir.path() / name).string());
        ASSERT_EQ(o.code, 0) << o.out;
        answers[i++] = Json::parse(o.out, nullptr, false);
    }
    // Once both answers are equal, checking the first one covers the second.
    EXPECT_EQ(answers[0], answers[1]);
    const Json& j = answers[0];
    EXPECT_EQ(j["day"], 3);
    EXPECT_EQ(j["boss_check_chance"]["work_hard"], 0.0);
    EXPECT_GT(j["boss_check_chance"]["browse_phone"].get<double>(), 0.0);
    EXPECT_EQ(j["pending_achievements"], Json::array({"common_toilet_t1"}));
    // The state stands on day 3 of 5, so an ending has to be named even for a run that is still
    // going.
    EXPECT_FALSE(j["ending"]["id"].get<std::string>().empty());
}

TEST(SimTool, EndingsAccountForEveryRunAndThreadsChangeNothingButSpeed) {
    const Json one = simulate_json("--mode normal_15d --runs 60 --seed 9 --jobs 1");
    const Json four = simulate_json("--mode normal_15d --runs 60 --seed 9 --jobs 4");
    // Must stop here on a failed parse: indexing a value that is not an object by key would throw.
    ASSERT_TRUE(one.is_object() && four.is_object());
    // A run missing from the tally, or counted under two endings, would move the sum off 60.
    long long total = 0;
    for (const auto& [id, n] : one["endings"].items()) total += n.get<long long>();
    EXPECT_EQ(total, 60);
    EXPECT_EQ(one["failed_runs"], 0);
    // Every run draws from its own seed, whichever thread plays it.
    for (const char* key :
         {"endings", "achievements", "days", "turns", "fired_rate", "tension", "money_per_run"})
        EXPECT_EQ(one[key], four[key]) << key;
}

TEST(SimTool, BalancePlaysEveryPlayerAndJudgesTheGoals) {
    // The ten players named below get 20 runs each and work-only has its own count of 10, which
    // makes 210 runs per mode.
    const Output o = run_sim("balance --json --modes easy_7d,normal_15d --runs 20 --work-only-runs 10");
    ASSERT_EQ(o.code, 0) << o.out;
    const Json j = Json::parse(o.out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << o.out;
    for (const char* mode : {"easy_7d", "normal_15d"}) {
        for (const char* player : {"random", "cautious", "slacker", "greedy", "faker", "streamer",
                                   "wellness", "diligent", "loo", "balancer"})
            EXPECT_EQ(j["now"][mode][player]["runs"], 20) << mode << " " << player;
        EXPECT_EQ(j["now"][mode]["work-only"]["runs"], 10) << mode;
    }
    EXPECT_FALSE(j["now"].contains("hard_30d"));
    // Without a baseline, the goals that compare with one drop out. The four left are those on
    // turns at ease, turns in danger, losses of the cautious and diligent players, and reaching
    // every ending.
    ASSERT_EQ(j["goals"].size(), 4u);
    // Whether a goal is met is left open; the test only holds that "met" and an empty list of
    // misses go together.
    for (const Json& goal : j["goals"])
        EXPECT_EQ(goal["met"].get<bool>(), goal["misses"].empty()) << goal["goal"];
}

TEST(SimTool, MiniGameLuckMovesTheFiringRate) {
    const Json lucky = simulate_json("--mode easy_7d --runs 150 --policy slacker --qte-win 1");
    const Json hopeless = simulate_json("--mode easy_7d --runs 150 --policy slacker --qte-win 0");
    EXPECT_DOUBLE_EQ(lucky["boss_check_win_rate"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(hopeless["boss_check_win_rate"].get<double>(), 0.0);
    // The comparison is strict, so two batches without a single firing would fail as well, 0 not
    // being less than 0.
    EXPECT_LT(lucky["fired_rate"].get<double>(), hopeless["fired_rate"].get<double>());
}

}  // namespace
}  // namespace deskfish::sim
