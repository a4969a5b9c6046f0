/*
 * Runs a SaveManager through saving, loading, deleting and merging the run save and the meta file,
 * and checks the stored text, log lines, player notices and restored state. The fixture joins one
 * GameState and one SaveManager to files in memory, a clock set by hand and a recording log; a
 * test plants file text or arms a fault, acts, then inspects those. restart() replaces the state
 * and the service but keeps files, log, clock and catalogue, so what is found after it has come
 * from the files. Meta is read while the service is constructed, so meta text must be planted
 * before restart(), whereas a run save is read only on load_run(). Tables of broken, odd and
 * failing input each pass through one parameterised body, and a few tests work on real
 * directories.
 */
#include "rules/SaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <set>
#include <string>

#include "rules/Clock.h"
#include "rules/Files.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/ProgressCatalog.h"
#include "support/MemoryFiles.h"
#include "support/TempDir.h"

namespace deskfish {
namespace {

using test::MemoryFiles;

// Bare names are the keys of files.files; log lines and last_backup() show the same name with
// /mem/ in front.
constexpr const char* RUN = "save_run.json";
constexpr const char* META = "meta.json";
// The names broken files are set aside under, at the test clock's time.
constexpr const char* RUN_BACKUP = "save_run.corrupt-20260105-090000.json";
// The stamp is the clock's starting time, 2026-01-05T09:00:00, reduced to digits with a dash for
// the T. A test that expects these names must leave clock.datetime alone.
constexpr const char* META_BACKUP = "meta.corrupt-20260105-090000.json";

// Answers the two questions the service puts to the catalogue from data a test can see. The set is
// public and handed over by pointer, so ids added after set_catalog() count at once.
class FakeCatalog final : public ProgressCatalog {
public:
    bool is_achievement_id(std::string_view id) const override {
        return achievements.count(std::string(id)) > 0;
    }
    // These endings do not clear a mode: recording hard_30d with collapsed lists the ending as
    // seen but leaves hard_30d out of cleared_modes.
    bool is_game_over_ending(std::string_view id) const override {
        return id == "fired" || id == "collapsed" || id == "speedrun_fired";
    }
    // Tests use ids outside this set, such as retired_id and future_id, to show that an unknown id
    // can be stored and still not be reported as held.
    std::set<std::string> achievements = {"first_fish", "toilet_master"};
};

// A run well into the 15-day mode, with every field away from its default.
void fill_run(GameState& s) {
    // Must come first, since a reset after the assignments would undo them. It also sets the mode,
    // without which save_run() refuses to write.
    s.reset_for_new_game("normal_15d");
    // Day and hour have to pass the checks in load_run(), or the round trip would end with the
    // save set aside: the hour must lie in 9..16, and day 6 of this mode is refused as a weekend
    // while day 7 is accepted.
    s.current_day = 7;
    s.current_hour = 9;
    s.is_weekend = true;
    s.money = 1234;
    s.happiness = 61;
    s.health = 42;
    s.suspicion = 33;
    s.stress = 77;
    s.coworker_affinity = 12;
    s.friend_affinity = 88;
    s.fish_proficiency = 19;
    s.active_states = {"guilty", "tired"};
    s.inventory = Json{{"coffee", 2}, {"note", "便签"}};
    s.achievements = {"first_fish"};
    s.unlocked_actions.push_back("watch_video");
    s.action_total_counts["toilet"] = 9;
    s.action_total_counts["fake_work"] = 4;
    s.action_streak_counts["toilet"] = 3;
    s.recent_actions = {"toilet", "fake_work", "toilet"};
    s.recent_option_history = Json::array({Json::array({"toilet", "work_hard"})});
    s.daily_action_counts["toilet"] = 2;
    s.qte_success_count = 5;
    s.qte_fail_count = 2;
    s.near_miss_count = 1;
    // Flags without a named field of their own live in `other`. A number, a non-ASCII text and a
    // nested object are stored so that each kind has to survive the trip.
    s.flags.other = Json{{"route_gamer_stage", 2}, {"last_excuse", "开会"}, {"seen", Json{{"a", true}}}};
    s.night_shop_next_day_bonus["happiness"] = 5;
    s.night_shop_next_day_mods["qte_time_bonus"] = 0.3;
    // 0.3 has no exact binary form, so it tests that fractions survive being written as text; the
    // 20 next to it is held in the same kind of map and tests that whole numbers are written
    // without a decimal point.
    s.active_day_mods["qte_time_bonus"] = 0.3;
    s.active_day_mods["salary_bonus"] = 20;
    // Both maps begin empty and get one entry each below: a fractional factor in mods, a whole
    // number in start_effects.
    s.timed_buffs["gym"] = TimedBuff{"健身卡", 2, NumberMap{}, Effects{}};
    s.timed_buffs["gym"].mods["stress_mult"] = 0.75;
    s.timed_buffs["gym"].start_effects["health"] = 3;
    s.week_qte_fail_count = 1;
    s.shop_purchase_counts["coffee"] = 2;
    s.states["guilty"] = true;
    s.states["tired"] = true;
}

// Googletest builds a new fixture for each test, so files, log and armed faults do not leak
// between tests. Loops inside one test do share them and have to reset what they change.
class SaveManagerTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so restart() can use them. `saves` is still null on
    // this first call, and resetting a null unique_ptr does nothing.
    SaveManagerTest() { restart(); }

    // A new process on the same files: fresh state, fresh service, meta loaded again.
    SaveManager& restart() {
        // The old service was built on *state, so it has to go before the next line destroys that
        // GameState; in the other order it would outlive the object it works on.
        saves.reset();
        state = std::make_unique<GameState>(log);
        saves = std::make_unique<SaveManager>(*state, files, clock, log);
        // The new service starts without the catalogue. With a null one meta_has_achievement()
        // answers false for ids that are in the file, so the lookups after a restart depend on
        // this call.
        saves->set_catalog(&catalog);
        return *saves;
    }

    // Declaration order matters here. Members are destroyed in reverse, so the service goes first
    // and the state next, while the log, files, clock and catalogue they were given still exist.
    MemoryLog log;
    MemoryFiles files;
    ManualClock clock;
    FakeCatalog catalog;
    std::unique_ptr<GameState> state;
    std::unique_ptr<SaveManager> saves;
};

// ---- run save ------------------------------------------------------------------------

TEST_F(SaveManagerTest, RoundTripRestoresEveryField) {
    fill_run(*state);
    // A copy taken now, because restart() destroys the state it describes.
    const Json before = state->to_dict();
    // Moved off the starting time so that saved_at can only match if the clock is read when the
    // save is written.
    clock.datetime = "2026-03-04T09:00:05";
    ASSERT_TRUE(saves->save_run());
    EXPECT_TRUE(
        log.contains(LogLevel::Info, "SaveManager: 运行存档已写入（mode=normal_15d, day=7）"));

    // Mode and day are repeated beside "state". Loading does not need those copies: nested(20)
    // produces a file without them and it loads.
    const Json file = Json::parse(files.files.at(RUN));
    EXPECT_EQ(file["version"], 1);
    EXPECT_EQ(file["saved_at"], "2026-03-04T09:00:05");
    EXPECT_EQ(file["mode"], "normal_15d");
    EXPECT_EQ(file["day"], 7);

    // Without this the old values would still be in memory and the comparison below would pass
    // even if load_run() restored nothing.
    restart();
    ASSERT_TRUE(saves->load_run());
    EXPECT_TRUE(
        log.contains(LogLevel::Info, "SaveManager: 运行存档读取成功（mode=normal_15d, day=7）"));
    // Keys come back in file (sorted) order; values must all match.
    EXPECT_EQ(nlohmann::json(state->to_dict()), nlohmann::json(before));
    // Spot checks that do not lean on to_dict being complete.
    EXPECT_EQ(state->money, 1234);
    EXPECT_TRUE(state->is_weekend);
    EXPECT_EQ(state->recent_actions, (std::vector<std::string>{"toilet", "fake_work", "toilet"}));
    EXPECT_EQ(json_string(state->flags.other, "last_excuse", ""), "开会");
    EXPECT_DOUBLE_EQ(state->active_day_mods.at("qte_time_bonus"), 0.3);
    EXPECT_DOUBLE_EQ(state->night_shop_next_day_mods.at("qte_time_bonus"), 0.3);
    EXPECT_DOUBLE_EQ(state->timed_buffs.at("gym").mods.at("stress_mult"), 0.75);
    EXPECT_EQ(state->timed_buffs.at("gym").start_effects.at("health"), 3);
    EXPECT_EQ(state->states.keys(), (std::vector<std::string>{"guilty", "tired"}));
}

// Pins the text itself rather than its meaning, since a parse would hide a change of indent, key
// order or number format.
TEST_F(SaveManagerTest, FileIsTabIndentedWithSortedKeysAndWholeNumbers) {
    fill_run(*state);
    ASSERT_TRUE(saves->save_run());
    const std::string& text = files.files.at(RUN);
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this header.
    EXPECT_EQ(text.rfind("{\n\t\"day\": 7,\n\t\"mode\": \"normal_15d\",\n\t\"saved_at\": ", 0), 0u)
        << text.substr(0, 80);
    EXPECT_NE(text.find("\n\t\t\"current_day\": 7,"), std::string::npos);
    // The newline directly after 20 also relies on salary_bonus being the last key of its map: it
    // sorts after qte_time_bonus, and a later key would put a comma there.
    EXPECT_NE(text.find("\"salary_bonus\": 20\n"), std::string::npos);  // no "20.0"
    EXPECT_NE(text.find("\"qte_time_bonus\": 0.3"), std::string::npos);
    EXPECT_LT(text.find("\"state\""), text.find("\"version\""));
}

TEST_F(SaveManagerTest, RoundTripThroughRealDirectory) {
    test::TempDir dir;
    // Nothing in the test creates the "user" directory, so the first save has to succeed on a path
    // that is not there yet.
    DiskFiles disk(dir.path() / "user");
    fill_run(*state);
    {
        SaveManager on_disk(*state, disk, clock, log);
        EXPECT_FALSE(on_disk.has_run());
        ASSERT_TRUE(on_disk.save_run());
        EXPECT_TRUE(on_disk.has_run());
    }
    // A separate GameState receives the load, which leaves the fixture's own state as the original
    // to compare with.
    GameState loaded(log);
    SaveManager again(loaded, disk, clock, log);
    ASSERT_TRUE(again.load_run());
    EXPECT_EQ(nlohmann::json(loaded.to_dict()), nlohmann::json(state->to_dict()));
    again.delete_run();
    EXPECT_FALSE(again.has_run());
}

TEST_F(SaveManagerTest, StartClearsOldTempsOfKilledWritesAndKeepsTheSave) {
    test::TempDir dir;
    DiskFiles disk(dir.path());
    fill_run(*state);
    ASSERT_TRUE(SaveManager(*state, disk, clock, log).save_run());
    dir.write(".save_run.json.tmp-Kill01", "{\"half\":");
    dir.write(".meta.json.tmp-Kill02", "{");
    // Temps written a moment ago would look like a write still in progress. Dating them back an
    // hour makes them leftovers that the start may clear.
    const auto an_hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {".save_run.json.tmp-Kill01", ".meta.json.tmp-Kill02"})
        std::filesystem::last_write_time(dir.path() / name, an_hour_ago);

    log.clear();
    GameState loaded(log);
    // Construction alone does the clearing: the log line and the missing files are checked before
    // a method of `again` is called.
    SaveManager again(loaded, disk, clock, log);
    EXPECT_TRUE(log.contains(LogLevel::Info, "SaveManager: 已清理 2 个中断写入留下的临时文件"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ".save_run.json.tmp-Kill01"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ".meta.json.tmp-Kill02"));
    EXPECT_TRUE(again.load_run());
}

TEST_F(SaveManagerTest, SaveWithoutRunWritesNothing) {
    // The precondition of the test: a GameState with no run started has an empty mode, and
    // save_run() takes that as nothing to save.
    ASSERT_TRUE(state->mode.empty());
    EXPECT_FALSE(saves->save_run());
    EXPECT_TRUE(
        log.contains(LogLevel::Warning, "SaveManager.save_run: GameState.mode 为空，跳过保存"));
    // Counts from the fixture's start, so it also shows that constructing the service on an empty
    // directory writes nothing.
    EXPECT_EQ(files.write_calls, 0);
    EXPECT_FALSE(saves->has_run());
}

// One errno for the armed write fault with the two texts it must lead to. The log gets the failed
// step, the system's message and the number; the player gets a sentence without those details.
struct WriteFault {
    const char* name;
    int code;
    std::string log_tail;  // after the file's path
    std::string notice;
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const WriteFault& c, std::ostream* os) { *os << c.name; }

// Joins the fixture to GetParam(), so the body below runs once for each row with its own files and
// notices.
class WriteFaultTest : public SaveManagerTest, public ::testing::WithParamInterface<WriteFault> {};

// A full disk, a read-only or a replaced data directory: the old save stays, the log says
// which step failed and why, and the player is told once, not at every later failure.
TEST_P(WriteFaultTest, FailedRunSaveIsLoggedToldOnceAndKeepsTheOldSave) {
    const WriteFault& fault = GetParam();
    fill_run(*state);
    ASSERT_TRUE(saves->save_run());
    // Copied before the state changes. Comparing it at the end shows that the failed saves left
    // the stored bytes alone.
    const std::string old = files.files.at(RUN);
    // A different day makes a leak visible: had a failed save got through, the file and the
    // success line would both say day 8.
    state->current_day = 8;
    files.fail_every_write = true;
    files.write_errno = fault.code;
    EXPECT_FALSE(saves->save_run());
    // A second failure with the same cause, after which told() must still hold a single notice.
    EXPECT_FALSE(saves->save_run());
    EXPECT_FALSE(log.contains(LogLevel::Info, "SaveManager: 运行存档已写入（mode=normal_15d, day=8）"));
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "SaveManager.save_run: 无法写入 /mem/save_run.json（write：" +
                                 fault.log_tail))
        << log.lines(LogLevel::Error).front();
    EXPECT_EQ(saves->notices().told(), std::vector<std::string>{fault.notice});
    EXPECT_EQ(files.files.at(RUN), old);

    // Once writing works again, the same fault later is news again.
    files.fail_every_write = false;
    // A write that succeeds ends the period in which the fault counts as already told; without it
    // the failures below would add no notice.
    ASSERT_TRUE(saves->save_run());
    files.fail_every_write = true;
    // The unlock returns true because the id is new, even though its write fails, so && goes on to
    // save_meta(), which returns false. Two failed meta writes then add one notice, giving two in
    // all: run and meta failures share the same told-once rule.
    EXPECT_FALSE(saves->meta_unlock_achievement("first_fish") && saves->save_meta());
    EXPECT_EQ(saves->notices().told().size(), 2u);
}

// The first text must match the system's wording for the errno and its number, for instance 28 for
// ENOSPC. A code without its own sentence, here EIO, falls back to a notice that shows the number.
// The lambda turns the row's name into the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFaultTest,
    ::testing::Values(WriteFault{"DiskFull", ENOSPC, "No space left on device，err=28）",
                                 "进度暂时无法保存：磁盘已满"},
                      WriteFault{"ReadOnly", EROFS, "Read-only file system，err=30）",
                                 "进度暂时无法保存：存档目录只读"},
                      WriteFault{"NoPermission", EACCES, "Permission denied，err=13）",
                                 "进度暂时无法保存：没有写入存档目录的权限"},
                      WriteFault{"DirectoryGone", ENOENT, "No such file or directory，err=2）",
                                 "进度暂时无法保存：存档目录不见了"},
                      WriteFault{"Other", EIO, "Input/output error，err=5）",
                                 "进度暂时无法保存（错误 5）"}),
    [](const auto& info) { return std::string(info.param.name); });

// A directory where the file should be: every write fails with EISDIR, which is told.
TEST_F(SaveManagerTest, DirectoryInPlaceOfTheMetaFileIsToldAndNothingIsLost) {
    files.directories.insert(META);
    restart();
    // True means the id was not held before, not that it reached the disk; the write behind it
    // fails here.
    EXPECT_TRUE(saves->meta_unlock_achievement("first_fish"));
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "SaveManager.save_meta: 无法写入 /mem/meta.json（write：Is a directory，err=21）"));
    EXPECT_EQ(saves->notices().told(),
              std::vector<std::string>{"进度暂时无法保存：存档文件的位置被一个文件夹占了"});
    EXPECT_TRUE(saves->meta_has_achievement("first_fish"));
    // Mended: the next write stores what the failed one could not.
    files.directories.clear();
    // The unlock is not repeated. The id has been waiting in memory since the failed write, and
    // flush() has to store it.
    saves->flush();
    EXPECT_EQ(Json::parse(files.files.at(META))["achievements"], Json::array({"first_fish"}));
}

// Bytes that are not UTF-8 cannot be written as JSON text; they must not cost the save.
TEST_F(SaveManagerTest, TextThatIsNotUtf8StillSaves) {
    fill_run(*state);
    // Neither 0xFF nor 0xFE can occur in UTF-8. The next line uses 0xC3, a lead byte with nothing
    // after it, as a key, so keys and values are both covered.
    state->flags.other["last_excuse"] = std::string("\xff\xfe", 2);
    state->inventory["\xc3"] = 1;
    ASSERT_TRUE(saves->save_run());
    restart();
    ASSERT_TRUE(saves->load_run());
    EXPECT_EQ(state->money, 1234);
    // Each bad byte is replaced by U+FFFD, which is EF BF BD in UTF-8: two bytes went in and two
    // replacement characters come out.
    EXPECT_EQ(json_string(state->flags.other, "last_excuse", ""), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(SaveManagerTest, NoSaveFileIsSilent) {
    // Drops whatever the fixture's start logged, so the empty log below speaks for load_run()
    // alone. A missing save is the normal state of a new player and is no cause for a message.
    log.clear();
    EXPECT_FALSE(saves->load_run());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SaveManagerTest, UnreadableSaveStaysInPlace) {
    // If it could be read, this text would be refused for its missing version and moved aside.
    // Finding it in place shows that a read error is not treated as damage.
    files.files[RUN] = "{}";
    files.unreadable.insert(RUN);
    EXPECT_FALSE(saves->load_run());
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "SaveManager.load_run: 无法打开 /mem/save_run.json（Permission denied，err=13）"));
    EXPECT_TRUE(saves->has_run());
    EXPECT_EQ(saves->last_run_load(), RunLoad::unreadable);
    EXPECT_TRUE(files.list("save_run.corrupt").empty());
}

// File text together with the reason expected in the log. The reason stands in the middle of the
// warning, between the service's name and the path of the backup.
struct BrokenRun {
    const char* name;
    std::string text;
    std::string reason;
};
void PrintTo(const BrokenRun& c, std::ostream* os) { *os << c.name; }

// The arrays sit inside three objects (the document, state and flags), so nested(20) is 23 levels
// deep. The text is well formed at any depth, which leaves the depth limit as the only ground for
// refusing it.
std::string nested(int depth) {
    return "{\"version\": 1, \"state\": {\"mode\": \"easy_7d\", \"flags\": {\"x\": " +
           std::string(depth, '[') + std::string(depth, ']') + "}}}";
}

// A flags object with `members` keys (about 14 bytes each).
std::string wide_flags(int members) {
    // With 60000 members this comes to roughly 709,000 bytes, below the limit of 1048576, so the
    // HugeObject case is refused for the number of members and not for the size of the file. The
    // first member takes no comma.
    std::string flags;
    for (int i = 0; i < members; ++i) flags += (i ? ",\"f" : "\"f") + std::to_string(i) + "\": 1";
    return "{\"version\": 1, \"state\": {\"mode\": \"easy_7d\", \"flags\": {" + flags + "}}}";
}

class BrokenRunTest : public SaveManagerTest, public ::testing::WithParamInterface<BrokenRun> {};

// Loads one broken save while two older backups exist, then follows it through the log, the result
// code, the notice and the files. The save has to be moved with its bytes unchanged, so that a
// player or maintainer can still examine it.
TEST_P(BrokenRunTest, IsMovedAsideWithItsReason) {
    const BrokenRun& c = GetParam();
    files.files[RUN] = c.text;
    files.files["save_run.corrupt.json"] = "the one copy an older release kept";
    // Occupies the name the clock's second would give, which forces the new backup to take the
    // suffix -2.
    files.files[RUN_BACKUP] = "an older broken save from the same second";
    EXPECT_FALSE(saves->load_run());
    const std::string backup = "save_run.corrupt-20260105-090000-2.json";
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             "SaveManager: " + c.reason + "，坏档将备份到 /mem/" + backup))
        << (log.entries.empty() ? "" : log.entries.back().line);
    // The original name is free again, so the same broken file is not met at the next start.
    EXPECT_FALSE(saves->has_run());
    EXPECT_EQ(saves->last_run_load(), RunLoad::set_aside);
    EXPECT_EQ(saves->last_backup(), "/mem/" + backup);
    EXPECT_EQ(files.files.at(backup), c.text);
    // Earlier copies are never the price of a new one.
    EXPECT_EQ(files.files.at(RUN_BACKUP), "an older broken save from the same second");
    EXPECT_EQ(files.files.at("save_run.corrupt.json"), "the one copy an older release kept");
    EXPECT_EQ(saves->notices().told(),
              std::vector<std::string>{"存档文件有问题，已备份为 " + backup});
}

// Faults of the text itself share this one reason, from truncation to a wrong top-level type or
// too much depth or width. The reasons below apply to text that parsed but does not describe a
// usable run.
const std::string PARSE = "运行存档 JSON 解析失败";
const std::string NO_STATE = "运行存档缺少 state 字段";
const std::string BAD_MODE = "运行存档 mode 字段异常";

// Version is judged before state: VersionBeyondUint64 has an empty state yet gets the version
// reason. 1e999 does not fit a double and fails the parse, while 1e300 fits and is cut to
// 2147483647. A missing or textual version reads as 0. Day -99999999999 is cut to -1000000 before
// the range check, so the message shows the cut value. For easy_7d the range is 1..5; day 6 of
// normal_15d is in range but is refused as a weekend. Binary needs its explicit length because it
// starts with a NUL.
INSTANTIATE_TEST_SUITE_P(
    Reasons, BrokenRunTest,
    ::testing::Values(
        BrokenRun{"Truncated", R"({"version": 1, "state": {"mode": "easy)", PARSE},
        BrokenRun{"Empty", "", PARSE}, BrokenRun{"Binary", std::string("\0\xff\xfe{", 4), PARSE},
        BrokenRun{"TopLevelList", R"([{"version": 1}])", PARSE},
        BrokenRun{"TopLevelNumber", "1", PARSE},
        BrokenRun{"TrailingGarbage", R"({"version": 1, "state": {"mode": "easy_7d"}} x)", PARSE},
        BrokenRun{"NumberOutOfRange", R"({"version": 1e999, "state": {}})", PARSE},
        BrokenRun{"DeepNesting", nested(100000), PARSE},
        BrokenRun{"HugeObject", wide_flags(60000), PARSE},
        BrokenRun{"VersionMissing", R"({"state": {"mode": "easy_7d"}})",
                  "运行存档版本不兼容（存档 v0 / 当前 v1）"},
        BrokenRun{"VersionText", R"({"version": "1", "state": {"mode": "easy_7d"}})",
                  "运行存档版本不兼容（存档 v0 / 当前 v1）"},
        BrokenRun{"VersionNegative", R"({"version": -3, "state": {"mode": "easy_7d"}})",
                  "运行存档版本不兼容（存档 v-3 / 当前 v1）"},
        BrokenRun{"VersionHuge", R"({"version": 1e300, "state": {"mode": "easy_7d"}})",
                  "运行存档版本不兼容（存档 v2147483647 / 当前 v1）"},
        BrokenRun{"VersionBeyondUint64", R"({"version": 99999999999999999999999, "state": {}})",
                  "运行存档版本不兼容（存档 v2147483647 / 当前 v1）"},
        BrokenRun{"StateMissing", R"({"version": 1})", NO_STATE},
        BrokenRun{"StateList", R"({"version": 1, "state": [{"mode": "easy_7d"}]})", NO_STATE},
        BrokenRun{"StateText", R"({"version": 1, "state": "easy_7d"})", NO_STATE},
        BrokenRun{"StateEmpty", R"({"version": 1, "state": {}})", BAD_MODE},
        BrokenRun{"ModeNumber", R"({"version": 1, "state": {"mode": 7}})", BAD_MODE},
        BrokenRun{"ModeEmpty", R"({"version": 1, "state": {"mode": ""}})", BAD_MODE},
        BrokenRun{"ModeUnknown", R"({"version": 1, "state": {"mode": "endless_99d"}})",
                  "运行存档 mode 字段异常（未知模式 endless_99d）"},
        BrokenRun{"DayPastTheEnd", R"({"version": 1, "state": {"mode": "easy_7d", "current_day": 6}})",
                  "运行存档 current_day 字段异常（6 不在 1..5 之内）"},
        BrokenRun{"DayFarBack",
                  R"({"version": 1, "state": {"mode": "hard_30d", "current_day": -99999999999}})",
                  "运行存档 current_day 字段异常（-1000000 不在 1..30 之内）"},
        BrokenRun{"DayZero", R"({"version": 1, "state": {"mode": "easy_7d", "current_day": 0}})",
                  "运行存档 current_day 字段异常（0 不在 1..5 之内）"},
        BrokenRun{"DayIsAWeekend",
                  R"({"version": 1, "state": {"mode": "normal_15d", "max_days": 15, "current_day": 6}})",
                  "运行存档 current_day 字段异常（第 6 天是周末，不是工作日）"},
        BrokenRun{"HourFarBack",
                  R"({"version": 1, "state": {"mode": "easy_7d", "current_hour": -1000000}})",
                  "运行存档 current_hour 字段异常（-1000000 不在 9..16 之内）"},
        BrokenRun{"HourPastTheDay", R"({"version": 1, "state": {"mode": "easy_7d", "current_hour": 17}})",
                  "运行存档 current_hour 字段异常（17 不在 9..16 之内）"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveManagerTest, RunSaveFromANewerVersionIsRefusedAndKeptUntouched) {
    // One version above the current 1. The file is not damaged, so it keeps its name and its
    // bytes, and the release that wrote it can still open it.
    const std::string newer = R"({"version": 2, "state": {"mode": "easy_7d", "pets": 1}})";
    files.files[RUN] = newer;
    EXPECT_FALSE(saves->load_run());
    EXPECT_EQ(saves->last_run_load(), RunLoad::newer);
    EXPECT_EQ(files.files.at(RUN), newer);
    EXPECT_TRUE(files.list("save_run.corrupt").empty());
    EXPECT_EQ(saves->notices().told(),
              std::vector<std::string>{"存档来自更新版本的游戏，本版本无法继续，原文件已保留"});
}

// A newer release's or a hand edit's members, in the state or beside it, come back on the
// next save as they were; a new run starts without them.
TEST_F(SaveManagerTest, UnknownStateMembersAreKeptOnRewrite) {
    fill_run(*state);
    ASSERT_TRUE(saves->save_run());
    // Edits the game's own output, which guarantees that the added members are the only difference
    // from a normal save. Two of them go inside state and one beside it, since the two places have
    // to be preserved separately.
    Json doc = Json::parse(files.files.at(RUN));
    const Json pets = Json{{"cat", Json{{"name", "咪咪"}, {"mood", 3}}}, {"count", 1}};
    doc["state"]["pets"] = pets;
    doc["state"]["overtime_hours"] = 12;
    doc["cloud_slot"] = "b";
    files.files[RUN] = dump_sorted(doc);

    restart();
    ASSERT_TRUE(saves->load_run());
    // The second save must carry new values as well as the foreign members: 1234 + 50 gives the
    // 1284 checked below, so writing the old document back would fail.
    state->money += 50;
    ASSERT_TRUE(saves->save_run());
    const Json written = Json::parse(files.files.at(RUN));
    // The file sorts keys, so compare as unordered JSON.
    EXPECT_EQ(nlohmann::json(written["state"].value("pets", Json())), nlohmann::json(pets));
    // value() supplies a default when the key is gone, which makes a dropped member a failed
    // comparison. On a const Json, operator[] requires the key to exist.
    EXPECT_EQ(written["state"].value("overtime_hours", 0), 12);
    EXPECT_EQ(written["state"]["money"], 1284);
    EXPECT_EQ(written.value("cloud_slot", ""), "b");

    // The run that replaces it keeps none of them.
    saves->delete_run();
    // The same service goes on without a restart, so members remembered from the loaded file have
    // to be forgotten through the delete and the new run.
    state->reset_for_new_game("easy_7d");
    ASSERT_TRUE(saves->save_run());
    const Json fresh = Json::parse(files.files.at(RUN));
    EXPECT_FALSE(fresh["state"].contains("pets"));
    EXPECT_FALSE(fresh.contains("cloud_slot"));
}

// The fuzzers start from these; a seed named valid that does not load teaches them nothing.
TEST_F(SaveManagerTest, FuzzSeedsNamedValidLoad) {
    int seeds = 0;
    for (const char* target : {"run_save", "play_save"}) {
        // A path in the source tree, set by the build. directory_iterator throws if the directory
        // is missing, so a moved corpus fails the test.
        const std::filesystem::path dir = std::filesystem::path(DESKFISH_SOURCE_DIR) / "tests/fuzz/corpus" / target;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().filename().string().rfind("valid", 0) != 0) continue;
            ++seeds;
            SCOPED_TRACE(entry.path().string());
            DiskFiles disk(dir);
            // The seed's text is copied into the memory files and loaded from there. load_run()
            // moves a broken save aside, and this way that could not touch the corpus.
            files.files[RUN] = disk.read_text(entry.path().filename().string()).text;
            EXPECT_TRUE(saves->load_run()) << (log.entries.empty() ? "" : log.entries.back().line);
        }
    }
    // Guards against a loop that matches nothing: if the seeds were renamed, the checks above
    // would not run and the test would otherwise pass.
    EXPECT_GE(seeds, 2);
}

// What can be mended at no cost to the player is, and said so.
TEST_F(SaveManagerTest, RestoredRunIsMendedWhereItCostsNothing) {
    // `state` is only the value of the "state" member; the loop wraps it in a document with
    // version 1. The other fields are the mended values and the warning that has to announce the
    // change.
    struct Case {
        const char* name;
        std::string state;
        int max_days;
        std::vector<std::string> actions;
        std::string warning;
    };
    // The order counts, because the restored list is compared as a vector.
    const std::vector<std::string> start = {"work_hard", "fake_work", "chat_coworker", "browse_phone",
                                            "toilet"};
    // The mode decides the number of days: 1000000 becomes 5 for easy_7d and 0 becomes 15 for
    // normal_15d. An empty action list would leave the player nothing to do, so the starting five
    // return. ["nap", "toilet", "toilet"] becomes ["toilet"], losing the unknown id and the
    // repeat.
    const Case cases[] = {
        {"days of another mode", R"({"mode": "easy_7d", "max_days": 1000000, "unlocked_actions": ["toilet"]})",
         5, {"toilet"}, "SaveManager.load_run: max_days=1000000 与模式 easy_7d 不符，改为 5"},
        {"no days", R"({"mode": "normal_15d", "max_days": 0, "unlocked_actions": ["toilet"]})", 15,
         {"toilet"}, "SaveManager.load_run: max_days=0 与模式 normal_15d 不符，改为 15"},
        {"no actions", R"({"mode": "easy_7d", "max_days": 5, "unlocked_actions": []})", 5, start,
         "SaveManager.load_run: unlocked_actions 为空，恢复为开局的五个行动"},
        {"unknown actions", R"({"mode": "easy_7d", "max_days": 5, "unlocked_actions": ["nap", "toilet", "toilet"]})",
         5, {"toilet"}, "SaveManager.load_run: unlocked_actions 中的未知行动 nap 已移除"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all the cases, so without this a warning from an earlier case could
        // satisfy a later one.
        log.clear();
        files.files[RUN] = R"({"version": 1, "state": )" + c.state + "}";
        ASSERT_TRUE(saves->load_run());
        EXPECT_EQ(state->max_days, c.max_days);
        EXPECT_EQ(state->unlocked_actions, c.actions);
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.warning)) << log.lines(LogLevel::Warning).size();
    }
}

TEST_F(SaveManagerTest, NestingWithinLimitStillLoads) {
    // Twenty arrays plus the three objects around them, 23 levels, must stay within
    // MAX_JSON_DEPTH. Unknown flags may therefore be nested to some depth without costing the
    // player the save.
    files.files[RUN] = nested(20);
    EXPECT_TRUE(saves->load_run());
    EXPECT_EQ(state->mode, "easy_7d");
}

// Needs no fixture because parse_document() is static. Each limit is tried from both sides or just
// beyond it, with sizes taken from the constants so that the test follows a change to them.
TEST(SaveManagerParseTest, BoundsAreExact) {
    const int limit = SaveManager::MAX_JSON_DEPTH;
    Json out;
    std::string error;
    EXPECT_TRUE(
        SaveManager::parse_document(std::string(limit, '[') + std::string(limit, ']'), out));
    EXPECT_FALSE(SaveManager::parse_document(
        std::string(limit + 1, '[') + std::string(limit + 1, ']'), out, &error));
    EXPECT_NE(error.find("nesting"), std::string::npos);

    // Wide objects: the limit holds per object, not per file.
    const auto object_of = [](int members, const std::string& value) {
        // Gives {"k0":v,"k1":v,...}. The value is passed as raw JSON text, so a whole object can
        // be inserted as a member.
        std::string text = "{";
        for (int i = 0; i < members; ++i)
            text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + value;
        return text + "}";
    };
    // Three full objects inside a fourth hold more than three times MAX_OBJECT_MEMBERS in total,
    // and still parse. A counter that was not kept per object would refuse them.
    const std::string full_inner = object_of(SaveManager::MAX_OBJECT_MEMBERS, "1");
    EXPECT_TRUE(SaveManager::parse_document(object_of(3, full_inner), out));
    EXPECT_EQ(out["k2"].size(), static_cast<std::size_t>(SaveManager::MAX_OBJECT_MEMBERS));
    EXPECT_FALSE(SaveManager::parse_document(object_of(SaveManager::MAX_OBJECT_MEMBERS + 1, "1"),
                                             out, &error));
    EXPECT_NE(error.find("members"), std::string::npos);
    // Two brackets around that many spaces make the text two bytes longer than MAX_FILE_BYTES. It
    // is otherwise a valid empty array, so its length is the only thing to object to.
    EXPECT_FALSE(SaveManager::parse_document(
        "[" + std::string(SaveManager::MAX_FILE_BYTES, ' ') + "]", out, &error));
    EXPECT_FALSE(SaveManager::parse_document("{\"a\": tru", out, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SaveManagerTest, WrongTypesInStateReadAsDefaults) {
    // A wrong type costs one field, not the run. Version 1.9 is read as 1 and accepted, and day
    // 2.0 as 2. Happiness 1e300 is a number and gets limited, while text, null or a list in place
    // of a number gives the field's default.
    files.files[RUN] = R"({"version": 1.9, "state": {
        "mode": "easy_7d", "money": "lots", "happiness": 1e300, "health": -1e300,
        "current_day": 2.0, "suspicion": null, "stress": [1], "is_weekend": 1,
        "active_states": {"guilty": true}, "recent_actions": ["toilet", 5, null],
        "flags": [1, 2], "inventory": "bag", "action_total_counts": {"toilet": "9"},
        "active_day_mods": {"qte_time_bonus": "0.3"}, "timed_buffs": {"gym": 5, "tea": []},
        "states": ["guilty"], "recent_option_history": {"a": 1}}})";
    ASSERT_TRUE(saves->load_run());
    EXPECT_EQ(state->money, 0);
    EXPECT_EQ(state->happiness, 100);  // stats come back within their range
    EXPECT_EQ(state->health, 0);
    EXPECT_EQ(state->current_day, 2);
    EXPECT_EQ(state->suspicion, 0);
    // A default belongs to its field and is not simply zero: stress falls back to 20.
    EXPECT_EQ(state->stress, 20);
    // The number 1 is not accepted as a boolean.
    EXPECT_FALSE(state->is_weekend);
    EXPECT_TRUE(state->active_states.empty());
    EXPECT_EQ(state->flags, RunFlags{});
    // The text "bag" is replaced by an empty object. Adding an item by key to a JSON string would
    // throw, so the container has to have the right kind before the rules use it.
    EXPECT_TRUE(state->inventory.is_object());
    // Neither 5 nor [] is an object, so both buffs are dropped instead of coming back as empty
    // ones.
    EXPECT_TRUE(state->timed_buffs.empty());
    EXPECT_TRUE(state->states.empty());
    EXPECT_TRUE(state->recent_option_history.is_array());
    // The restored run can be written again.
    EXPECT_TRUE(saves->save_run());
}

// Numbers no run can reach are pulled back far enough that the rules' arithmetic on them
// (salary, counters, streaks, day + 1) cannot overflow.
TEST_F(SaveManagerTest, HugeNumbersAreBoundedOnLoad) {
    // The limit depends on the field: amounts of money and flag values stop at 1e9, counters,
    // effects, modifiers and days at 1e6, with the sign kept. The bound must be applied before
    // conversion to int, because converting an out-of-range double is undefined behaviour in C++.
    files.files[RUN] = R"({"version": 1, "state": {
        "mode": "hard_30d", "money": 1e300, "qte_fail_count": 4e9,
        "action_total_counts": {"toilet": 1e300}, "night_shop_next_day_bonus": {"money": -1e300},
        "active_day_mods": {"qte_time_bonus": 1e300},
        "timed_buffs": {"gym": {"days": 1e300, "mods": {"x": -1e300}}},
        "flags": {"shop_total_spent": 1e300, "deep": [{"n": -99999999999999999999}], "t": "1e300"}}})";
    ASSERT_TRUE(saves->load_run());
    EXPECT_EQ(state->money, 1'000'000'000);
    EXPECT_EQ(state->qte_fail_count, 1'000'000);
    EXPECT_EQ(state->action_total_counts.at("toilet"), 1'000'000);
    // Money inside an effect map is held to the effect limit of 1e6, not to the 1e9 that applies
    // to the player's balance.
    EXPECT_EQ(state->night_shop_next_day_bonus.at("money"), -1'000'000);
    EXPECT_EQ(state->active_day_mods.at("qte_time_bonus"), 1e6);
    EXPECT_EQ(state->timed_buffs.at("gym").days, 1'000'000);
    EXPECT_EQ(state->timed_buffs.at("gym").mods.at("x"), -1e6);
    EXPECT_EQ(state->flags.shop_total_spent.value_or(0), 1'000'000'000);
    // The bound reaches into nested flags the game has no field for. This number is about -1e20,
    // too large for a 64-bit integer, and ends up at -1e9.
    EXPECT_EQ(state->flags.other["deep"][0]["n"], -1e9);
    // Text that merely looks like a huge number is left as text.
    EXPECT_EQ(json_string(state->flags.other, "t", ""), "1e300");

    // A save the game wrote itself comes back unchanged.
    fill_run(*state);
    const Json written = state->to_dict();
    ASSERT_TRUE(saves->save_run());
    restart();
    ASSERT_TRUE(saves->load_run());
    EXPECT_EQ(nlohmann::json(state->to_dict()), nlohmann::json(written));
}

TEST_F(SaveManagerTest, DeleteRemovesOnlyTheRunSave) {
    // Puts a meta file next to the run save, so that a delete reaching too far would have
    // something to remove.
    ASSERT_TRUE(saves->meta_unlock_achievement("first_fish"));
    fill_run(*state);
    ASSERT_TRUE(saves->save_run());
    saves->delete_run();
    EXPECT_FALSE(saves->has_run());
    EXPECT_TRUE(log.contains(LogLevel::Info, "SaveManager: 运行存档已删除"));
    EXPECT_TRUE(files.exists(META));

    log.clear();
    saves->delete_run();  // nothing left to delete
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SaveManagerTest, FailedDeleteIsNotReportedAsDone) {
    fill_run(*state);
    ASSERT_TRUE(saves->save_run());
    files.fail_remove = true;
    saves->delete_run();
    // The file is still there, so the run must still be offered. Reporting it as deleted would let
    // an old run return later without explanation.
    EXPECT_TRUE(saves->has_run());
    EXPECT_FALSE(log.contains("SaveManager: 运行存档已删除"));
    EXPECT_EQ(log.lines(LogLevel::Error).size(), 1u);
}

// ---- interrupted writes --------------------------------------------------------------

enum class Kill { Torn, NoRename };
// Prints the kind of crash in a failure message instead of the raw enum value.
void PrintTo(Kill k, std::ostream* os) { *os << (k == Kill::Torn ? "torn write" : "no rename"); }

// Runs each test for two moments of a crash: in the middle of writing the temp file, and after it
// is written but before the rename. In both, the file under its real name must still be the
// previous one.
class KilledWriteTest : public SaveManagerTest, public ::testing::WithParamInterface<Kill> {
protected:
    void arm_next_write() {
        // write_calls is the number of writes so far, so the next one is that plus one: after a
        // single save the fault is set for write 2. Call this directly before the write that
        // should die, because a write in between would take the fault.
        const int next = files.write_calls + 1;
        (GetParam() == Kill::Torn ? files.torn_write_at : files.skip_rename_at) = next;
    }
};

TEST_P(KilledWriteTest, PreviousRunSaveSurvives) {
    fill_run(*state);
    ASSERT_TRUE(saves->save_run());  // day 7
    state->current_day = 8;
    state->money = 1;
    // Armed only after the first good save, which leaves an older version on disk to be preserved.
    arm_next_write();
    EXPECT_FALSE(saves->save_run());
    EXPECT_TRUE(files.exists(MemoryFiles::temp_path(RUN)));  // the crash left its debris

    restart();
    ASSERT_TRUE(saves->has_run());
    ASSERT_TRUE(saves->load_run());
    EXPECT_EQ(state->current_day, 7);
    EXPECT_EQ(state->money, 1234);
    // The leftover temp file must not be mistaken for a damaged save; nothing is set aside and the
    // old run simply loads.
    EXPECT_FALSE(files.exists(RUN_BACKUP));

    // The next day's save goes through over the leftover temp file.
    state->current_day = 8;
    // The fault was tied to a single write number, so it needs no disarming before this save.
    ASSERT_TRUE(saves->save_run());
    restart();
    ASSERT_TRUE(saves->load_run());
    EXPECT_EQ(state->current_day, 8);
}

TEST_P(KilledWriteTest, PreviousMetaSurvives) {
    ASSERT_TRUE(saves->meta_unlock_achievement("first_fish"));
    arm_next_write();
    EXPECT_TRUE(saves->meta_unlock_achievement("toilet_master"));  // newly added, not yet on disk

    // Until now the second unlock existed in memory only. Restarting shows what a crash costs: the
    // change being written, and none of the earlier progress.
    restart();
    EXPECT_TRUE(saves->meta_has_achievement("first_fish"));
    EXPECT_FALSE(saves->meta_has_achievement("toilet_master"));
    EXPECT_FALSE(files.exists(META_BACKUP));
}

INSTANTIATE_TEST_SUITE_P(Crashes, KilledWriteTest, ::testing::Values(Kill::Torn, Kill::NoRename),
                         [](const auto& info) {
                             return std::string(info.param == Kill::Torn ? "Torn" : "NoRename");
                         });

// ---- meta progress -------------------------------------------------------------------

TEST_F(SaveManagerTest, FirstUnlockCreatesMetaFile) {
    // Starting the game does not create the file; the first unlock does.
    EXPECT_FALSE(files.exists(META));
    clock.datetime = "2026-02-01T12:30:00";
    EXPECT_TRUE(saves->meta_unlock_achievement("first_fish"));
    // Compares the whole text, which fixes the sorted keys, the tabs, the short form of empty
    // lists and the absence of a newline at the end.
    EXPECT_EQ(
        files.files.at(META),
        "{\n\t\"achievements\": [\n\t\t\"first_fish\"\n\t],\n\t\"cleared_modes\": [],\n"
        "\t\"endings_seen\": [],\n\t\"saved_at\": \"2026-02-01T12:30:00\",\n\t\"version\": 1\n}");
}

TEST_F(SaveManagerTest, RepeatedUnlockWritesOnce) {
    EXPECT_TRUE(saves->meta_unlock_achievement("first_fish"));
    EXPECT_FALSE(saves->meta_unlock_achievement("first_fish"));
    EXPECT_FALSE(saves->meta_unlock_achievement(""));
    // The repeated id and the empty one are both refused before a write, so the three calls cost
    // one.
    EXPECT_EQ(files.write_calls, 1);
    EXPECT_EQ(saves->meta().achievements, (std::vector<std::string>{"first_fish"}));
    restart();
    EXPECT_TRUE(saves->meta_has_achievement("first_fish"));
}

TEST_F(SaveManagerTest, OnlyCatalogueAchievementsCount) {
    files.files[META] = R"({"achievements": ["first_fish", "retired_id"], "version": 1})";
    restart();
    EXPECT_TRUE(saves->meta_has_achievement("first_fish"));
    EXPECT_FALSE(saves->meta_has_achievement("retired_id"));  // in the file, not in the catalogue
    EXPECT_FALSE(saves->meta_has_achievement("toilet_master"));  // in the catalogue, not unlocked
    // Unknown ids are still recorded; the catalogue only filters reads.
    EXPECT_TRUE(saves->meta_unlock_achievement("future_id"));

    // Without a catalogue no id can be confirmed, so even a stored one is reported as not held.
    // The single warning below comes from this lookup; the earlier ones for unknown ids logged
    // none.
    saves->set_catalog(nullptr);
    EXPECT_FALSE(saves->meta_has_achievement("first_fish"));
    EXPECT_EQ(log.lines(LogLevel::Warning).size(), 1u);
}

// Each ending is stored twice, as mode:ending and as the bare id, without repeats. The four valid
// calls add 2 + 1 + 2 + 2 = 7 entries, the second call adding only easy_7d:balanced_drone because
// the bare id is already there. A call with an empty mode or ending changes nothing and writes
// nothing, hence four writes.
TEST_F(SaveManagerTest, EndingsAndClearedModes) {
    saves->meta_record_ending("normal_15d", "balanced_drone");
    saves->meta_record_ending("easy_7d", "balanced_drone");
    saves->meta_record_ending("normal_15d", "fired");
    saves->meta_record_ending("hard_30d", "collapsed");
    saves->meta_record_ending("", "fired");
    saves->meta_record_ending("easy_7d", "");
    const MetaRecord& m = saves->meta();
    EXPECT_EQ(m.cleared_modes, (std::vector<std::string>{"normal_15d", "easy_7d"}));
    EXPECT_EQ(m.endings_seen,
              (std::vector<std::string>{"normal_15d:balanced_drone", "balanced_drone",
                                        "easy_7d:balanced_drone", "normal_15d:fired", "fired",
                                        "hard_30d:collapsed", "collapsed"}));
    EXPECT_EQ(files.write_calls, 4);

    // A repeat adds nothing but is written again.
    saves->meta_record_ending("easy_7d", "balanced_drone");
    EXPECT_EQ(files.write_calls, 5);
    EXPECT_EQ(saves->meta_get_endings_seen().size(), 7u);

    restart();
    EXPECT_TRUE(saves->meta_has_ending("fired"));
    EXPECT_TRUE(saves->meta_has_ending("balanced_drone"));
    // Being a known ending in the catalogue is not enough; it has to have been recorded.
    EXPECT_FALSE(saves->meta_has_ending("speedrun_fired"));
    EXPECT_TRUE(saves->meta_has_cleared_mode("easy_7d"));
    EXPECT_FALSE(saves->meta_has_cleared_mode("hard_30d"));
}

// With no catalogue the service falls back on game-over endings it knows itself: speedrun_fired
// still does not clear easy_7d, and salted_fish_king does clear normal_15d.
TEST_F(SaveManagerTest, GameOverWithoutCatalogueUsesTheKnownEndings) {
    saves->set_catalog(nullptr);
    saves->meta_record_ending("easy_7d", "speedrun_fired");
    saves->meta_record_ending("normal_15d", "salted_fish_king");
    EXPECT_EQ(saves->meta().cleared_modes, (std::vector<std::string>{"normal_15d"}));
}

// Same shape as BrokenRun, for the meta file. There is no load call to check here, since the
// damage is found while the service starts.
struct BrokenMeta {
    const char* name;
    std::string text;
    std::string reason;
};
void PrintTo(const BrokenMeta& c, std::ostream* os) { *os << c.name; }

class BrokenMetaTest : public SaveManagerTest, public ::testing::WithParamInterface<BrokenMeta> {};

TEST_P(BrokenMetaTest, IsMovedAsideAndTheGameStartsEmpty) {
    // Planted before restart(), because the service built in the fixture's constructor has already
    // read an absent file.
    files.files[META] = GetParam().text;
    files.files["meta.corrupt.json"] = "an older release's copy";
    restart();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "SaveManager: " + GetParam().reason +
                                                    "，坏档将备份到 /mem/" + META_BACKUP));
    EXPECT_FALSE(files.exists(META));
    EXPECT_EQ(files.files.at(META_BACKUP), GetParam().text);
    EXPECT_EQ(files.files.at("meta.corrupt.json"), "an older release's copy");
    // The gallery does not just look empty: the player is told where the progress went.
    EXPECT_EQ(saves->notices().told(),
              std::vector<std::string>{std::string("图鉴进度文件有问题，已备份为 ") + META_BACKUP});
    EXPECT_TRUE(saves->meta().achievements.empty());
    EXPECT_TRUE(saves->meta().endings_seen.empty());
    EXPECT_EQ(saves->meta().version, 1);
    // The next change writes a fresh file.
    EXPECT_TRUE(saves->meta_unlock_achievement("first_fish"));
    EXPECT_TRUE(files.exists(META));
}

const std::string META_PARSE = "元数据 JSON 解析失败";

// DeepInside is 200 arrays within an object, so the limit also applies below the top level.
// TooLarge is one byte over the limit and consists of spaces; its own reason shows that the size
// is judged before the text is parsed, which would have failed as well.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMetaTest,
    ::testing::Values(
        BrokenMeta{"List", R"(["first_fish"])", META_PARSE}, BrokenMeta{"Empty", "", META_PARSE},
        BrokenMeta{"Truncated", R"({"achievements": ["first_f)", META_PARSE},
        BrokenMeta{"Deep", std::string(5000, '[') + std::string(5000, ']'), META_PARSE},
        BrokenMeta{"DeepInside",
                   "{\"achievements\": " + std::string(200, '[') + std::string(200, ']') + "}",
                   META_PARSE},
        BrokenMeta{"TooLarge", std::string(SaveManager::MAX_FILE_BYTES + 1, ' '),
                   "元数据文件过大（超过 1048576 字节）"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each broken file gets its own copy; the five newest are kept.
TEST_F(SaveManagerTest, SetAsideCopiesKeepTheNewestFive) {
    // Each round breaks the file one second later and starts the game, which moves it aside. After
    // seven rounds the copies from seconds 02 to 06 remain. The clock then stays at 06, so the
    // eighth copy becomes 06-2 and pushes out 02.
    for (int i = 0; i < 7; ++i) {
        clock.datetime = "2026-12-30T10:15:0" + std::to_string(i);
        files.files[META] = "broken " + std::to_string(i);
        restart();
    }
    // Two in the same second are both kept, the second numbered.
    files.files[META] = "broken again";
    restart();
    std::vector<std::string> kept = files.list("meta.corrupt-");
    // list() is not relied on for order. Sorted by name, 06-2 comes before plain 06 although it is
    // newer, because '-' has a lower character code than '.'.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{
                        "meta.corrupt-20261230-101503.json", "meta.corrupt-20261230-101504.json",
                        "meta.corrupt-20261230-101505.json", "meta.corrupt-20261230-101506-2.json",
                        "meta.corrupt-20261230-101506.json"}));
    EXPECT_EQ(files.files.at("meta.corrupt-20261230-101506-2.json"), "broken again");
}

// A newer release's file is shown as far as it can be read, and never written over.
TEST_F(SaveManagerTest, MetaFromANewerVersionIsKeptUntouched) {
    const std::string newer =
        R"({"version": 2, "achievements": ["first_fish"], "pets": {"cat": 1}})";
    files.files[META] = newer;
    restart();
    EXPECT_TRUE(saves->meta_has_achievement("first_fish"));
    EXPECT_FALSE(saves->meta_writable());
    // The unlock counts for this session and returns true, but the write is held back. Storing it
    // in the version 1 format could lose what the newer release added.
    EXPECT_TRUE(saves->meta_unlock_achievement("toilet_master"));
    EXPECT_FALSE(saves->save_meta());
    EXPECT_EQ(files.files.at(META), newer);
    EXPECT_TRUE(files.list("meta.corrupt").empty());
    EXPECT_EQ(saves->notices().told(),
              std::vector<std::string>{"图鉴进度来自更新版本的游戏，本次新解锁的内容不会保存"});
}

TEST_F(SaveManagerTest, UnknownMembersOfTheMetaFileAreKeptOnRewrite) {
    // saved_at is replaced at each write, so its odd value is no loss. With pets carried over, the
    // rewrite drops nothing, and therefore no copy is set aside.
    files.files[META] =
        R"({"version": 1, "saved_at": "yesterday", "pets": {"cat": 1}, "achievements": ["first_fish"]})";
    restart();
    ASSERT_TRUE(saves->meta_unlock_achievement("toilet_master"));
    const Json written = Json::parse(files.files.at(META));
    EXPECT_EQ(written["pets"], Json({{"cat", 1}}));
    EXPECT_EQ(written["achievements"], Json::array({"first_fish", "toilet_master"}));
    EXPECT_EQ(written["saved_at"], "2026-01-05T09:00:00");
    EXPECT_TRUE(files.list("meta.corrupt").empty());
}

// A meta file that parses but holds parts the service cannot keep. `dropped` is the description of
// those parts that the warning must contain.
struct OddMeta {
    const char* name;
    std::string text;
    std::string dropped;
    std::vector<std::string> achievements;  // what could be read
};
void PrintTo(const OddMeta& c, std::ostream* os) { *os << c.name; }

class OddMetaTest : public SaveManagerTest, public ::testing::WithParamInterface<OddMeta> {};

// What a rewrite would drop is copied aside before the rewrite; what can be read stays.
TEST_P(OddMetaTest, IsCopiedAsideBeforeItIsRewritten) {
    const OddMeta& c = GetParam();
    files.files[META] = c.text;
    // The start does all the work here: it copies the original aside, keeps what it could read and
    // rewrites the file. The checks below find the rewritten list in META although nothing has
    // been unlocked yet.
    restart();
    EXPECT_EQ(files.files.at(META_BACKUP), c.text);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "SaveManager: 元数据有无法读取的内容（" + c.dropped +
                                                    "），坏档将备份到 /mem/" + META_BACKUP))
        << log.lines(LogLevel::Warning).front();
    EXPECT_EQ(saves->meta().achievements, c.achievements);
    EXPECT_EQ(Json::parse(files.files.at(META))["achievements"], Json(c.achievements));
    // One copy per broken file, not one per later write.
    ASSERT_TRUE(saves->meta_unlock_achievement("zzz"));
    EXPECT_EQ(files.list("meta.corrupt").size(), 1u);
}

// Reading keeps what it can. ["first_fish", 3, null, "first_fish"] gives one first_fish, and the
// reason mentions only the entries that are not text. Of two lists under the same key the later
// one is kept, so the first survives only in the copy. A textual version is merely noted here,
// while in a run save it reads as 0 and gets the save refused.
INSTANTIATE_TEST_SUITE_P(
    Files, OddMetaTest,
    ::testing::Values(
        OddMeta{"ListIsText", R"({"achievements": ["first_fish"], "endings_seen": "fired"})",
                "endings_seen 不是列表", {"first_fish"}},
        OddMeta{"EntryNotText", R"({"achievements": ["first_fish", 3, null, "first_fish"]})",
                "achievements 含有非文本条目", {"first_fish"}},
        OddMeta{"DuplicateList",
                R"({"achievements": ["first_fish"], "achievements": ["toilet_master"]})",
                "重复的 achievements", {"toilet_master"}},
        OddMeta{"VersionText", R"({"version": "1", "achievements": ["first_fish"]})",
                "version 不是整数", {"first_fish"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike an unreadable run save, this file cannot stay where it is: the next unlock writes the
// same name, and the progress nobody could read would be replaced by the new entry alone.
TEST_F(SaveManagerTest, UnreadableMetaIsSetAsideNotOverwritten) {
    const std::string progress = R"({"achievements": ["first_fish"]})";
    files.files[META] = progress;
    files.unreadable.insert(META);
    restart();
    EXPECT_TRUE(saves->meta().achievements.empty());
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             std::string("SaveManager: 元数据文件无法读取（err=13），坏档将备份到 /mem/") +
                                 META_BACKUP));
    ASSERT_TRUE(saves->meta_unlock_achievement("toilet_master"));
    EXPECT_EQ(files.files.at(META_BACKUP), progress);
}

TEST_F(SaveManagerTest, FailedMetaWriteKeepsTheChangeForTheNextWrite) {
    files.fail_every_write = true;
    EXPECT_TRUE(saves->meta_unlock_achievement("first_fish"));
    EXPECT_TRUE(log.contains(
        LogLevel::Error,
        "SaveManager.save_meta: 无法写入 /mem/meta.json（write：No space left on device，err=28）"));
    EXPECT_TRUE(saves->meta_has_achievement("first_fish"));
    EXPECT_FALSE(saves->save_meta());

    // A run save that goes through takes the waiting progress along.
    files.fail_every_write = false;
    fill_run(*state);
    // save_run() also writes the meta progress left over from the failed attempt, so the
    // achievement reaches the disk without another unlock.
    ASSERT_TRUE(saves->save_run());
    EXPECT_EQ(Json::parse(files.files.at(META))["achievements"], Json::array({"first_fish"}));
    saves->meta_record_ending("easy_7d", "balanced_drone");
    restart();
    EXPECT_TRUE(saves->meta_has_achievement("first_fish"));
    EXPECT_TRUE(saves->meta_has_ending("balanced_drone"));
}

// Two copies of the game on one data directory: each write merges with the file, so
// neither drops what the other unlocked.
TEST_F(SaveManagerTest, TwoCopiesOnOneDirectoryKeepEachOthersProgress) {
    // The second copy has its own state and service but shares files, clock and log, so the file
    // is the only way progress passes between the two.
    GameState other_state(log);
    SaveManager other(other_state, files, clock, log);
    other.set_catalog(&catalog);
    catalog.achievements.insert({"t1", "t2", "rare_day1_fail_saved"});

    ASSERT_TRUE(saves->meta_unlock_achievement("t1"));
    // `other` started when there was no meta file and has not heard of t1. Writing only what it
    // holds would erase t1; it has to read the file again and merge first.
    ASSERT_TRUE(other.meta_unlock_achievement("rare_day1_fail_saved"));
    other.meta_record_ending("easy_7d", "balanced_drone");
    ASSERT_TRUE(saves->meta_unlock_achievement("t2"));

    const Json written = Json::parse(files.files.at(META));
    // Entries already in the file come first and the new one follows, which gives t1, the other
    // copy's id, then t2.
    EXPECT_EQ(written["achievements"], Json::array({"t1", "rare_day1_fail_saved", "t2"}));
    EXPECT_EQ(written["cleared_modes"], Json::array({"easy_7d"}));
    EXPECT_TRUE(saves->meta_has_achievement("rare_day1_fail_saved"));  // seen by the gallery too
}

// A data directory that cannot hold a lock file cannot hold a save: the player hears it at
// start, once. Locking that is merely unsupported there says nothing to them.
TEST_F(SaveManagerTest, ADirectoryThatTakesNoFileIsToldAtStart) {
    struct Case {
        int lock_errno;
        bool claimed;
        std::vector<std::string> told;
    };
    // Only EWOULDBLOCK means that another copy holds the lock, and only then is the claim refused.
    // The first three errors predict that saving will fail, so the claim stands but the player
    // gets the same notice a failed save would give. ENOLCK says locking is not available, which
    // has no bearing on saving.
    const Case cases[] = {
        {EROFS, true, {"进度暂时无法保存：存档目录只读"}},
        {EACCES, true, {"进度暂时无法保存：没有写入存档目录的权限"}},
        {ENOSPC, true, {"进度暂时无法保存：磁盘已满"}},
        {ENOLCK, true, {}},
        {EWOULDBLOCK, false,
         {"另一个游戏窗口正在使用同一存档：图鉴进度会合并保存，对局存档以最后保存的为准"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock_errno);
        // Set before restart(), which supplies a service with no notices told, so each case starts
        // clean.
        files.lock_errno = c.lock_errno;
        restart();
        EXPECT_EQ(saves->claim_data_dir(), c.claimed);
        EXPECT_EQ(saves->notices().told(), c.told);
        // The rest applies only to a claim that stood and came with a notice, that is to the first
        // three cases.
        if (!c.claimed || c.told.empty()) continue;
        // The save that then fails for the same cause is not told a second time.
        files.fail_every_write = true;
        // The same errno now comes from the write. Its cause was already told at the claim, so the
        // list must not grow.
        files.write_errno = c.lock_errno;
        fill_run(*state);
        EXPECT_FALSE(saves->save_run());
        EXPECT_EQ(saves->notices().told(), c.told);
        // The files outlive restart(), so a fault left armed would carry over into the next case.
        files.fail_every_write = false;
    }
}

}  // namespace
}  // namespace deskfish
