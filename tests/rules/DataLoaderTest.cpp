/*
 * Checks how DataLoader turns five JSON files into lookup tables and what it logs on the way.
 * Loading happens during construction, so most tests write files first, build the loader, then
 * compare both the log and the tables. A missing, unreadable or malformed file costs only its own
 * table, and the closing summary line is still logged. Later tests cover the nesting limit,
 * lookups, the parsed action records, reloading and the shipped data. Messages are compared
 * literally, so changing their wording means changing these tests.
 */
#include "rules/DataLoader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rules/Files.h"
#include "rules/Log.h"
#include "support/MemoryFiles.h"
#include "support/TempDir.h"

namespace deskfish {
namespace {

using test::TempDir;

// The entry counts matter: two events, one state and three endings reappear in the summary lines
// that the tests compare.
const char* const EVENTS = R"({"events": [{"id": "boss_patrol"}, {"id": "coworker_snack"}]})";
const char* const STATES = R"({"states": [{"id": "guilty"}]})";
const char* const ENDINGS =
    R"({"endings": [{"id": "fired"}, {"id": "collapsed"}, {"id": "balanced_drone"}]})";
const char* const RULES = R"({"slot_count": {"easy_7d": 4}})";

// A resource directory with all five files; a test overrides or drops what it needs.
struct Fixture {
    TempDir dir;
    MemoryLog log;

    // The default holds two actions; tests on action parsing pass their own text, and the other
    // four files stay valid.
    explicit Fixture(
        const std::string& actions = R"({"actions": [{"id": "work_hard"}, {"id": "toilet"}]})") {
        dir.write(DataLoader::ACTIONS_PATH, actions);
        dir.write(DataLoader::EVENTS_PATH, EVENTS);
        dir.write(DataLoader::STATES_PATH, STATES);
        dir.write(DataLoader::ENDINGS_PATH, ENDINGS);
        dir.write(DataLoader::OPTION_GENERATION_PATH, RULES);
    }
    void drop(const std::string& path) const { std::filesystem::remove(dir.path() / path); }
    // Call this after all write and drop calls, since the files are read while the loader is being
    // built. A second call would replace the DiskFiles object given to the first loader.
    DataLoader load() {
        files = std::make_unique<DiskFiles>(dir.path());
        return DataLoader(*files, log);
    }
    // Kept in the fixture so that the object handed to the loader lives on after load returns;
    // load_json_file and load_all_data read files later on.
    std::unique_ptr<DiskFiles> files;
};

TEST(DataLoaderTest, LoadsAllFiveTablesAndLogsTheCounts) {
    Fixture fx;
    DataLoader data = fx.load();

    EXPECT_TRUE(fx.log.lines(LogLevel::Error).empty());
    EXPECT_TRUE(fx.log.lines(LogLevel::Warning).empty());
    // The option rules have no count in this line, so a problem with them shows only as an error.
    ASSERT_EQ(fx.log.lines(LogLevel::Info),
              std::vector<std::string>{
                  "DataLoader: 加载完成 — actions=2, events=2, states=1, endings=3"});
    // Keys come back in file order, not sorted.
    EXPECT_EQ(data.get_all_actions().keys(), (std::vector<std::string>{"work_hard", "toilet"}));
    EXPECT_EQ(data.get_all_endings().keys(),
              (std::vector<std::string>{"fired", "collapsed", "balanced_drone"}));
    ASSERT_NE(data.get_event_config("coworker_snack"), nullptr);
    ASSERT_NE(data.get_state_config("guilty"), nullptr);
    ASSERT_NE(data.get_ending_config("collapsed"), nullptr);
    EXPECT_EQ(json_int(data.get_option_generation_rules()["slot_count"], "easy_7d", 0), 4);
}

TEST(DataLoaderTest, LaterDuplicateReplacesEarlierAndItemsWithoutTextIdAreSkipped) {
    // Three entries lack a usable id: one has none, one has a number and one is no object. Each
    // adds a warning, while the duplicate toilet adds none.
    Fixture fx(R"({"actions": [
        {"id": "toilet", "name": "first"},
        {"name": "no id"},
        {"id": 7},
        "not an object",
        {"id": "work_hard"},
        {"id": "toilet", "name": "second"}
    ]})");
    DataLoader data = fx.load();

    const std::string skipped =
        "DataLoader: 'data/actions/action_config.json' 中有条目缺少 'id' 字段，已跳过";
    EXPECT_EQ(fx.log.lines(LogLevel::Warning),
              (std::vector<std::string>{skipped, skipped, skipped}));
    // The duplicate keeps the position of the first toilet but takes the content of the second, so
    // the order is toilet, work_hard and the count is 2.
    EXPECT_EQ(data.get_all_actions().keys(), (std::vector<std::string>{"toilet", "work_hard"}));
    const Json* toilet = data.get_action_config("toilet");
    ASSERT_NE(toilet, nullptr);
    EXPECT_EQ(json_string(*toilet, "name", ""), "second");
    EXPECT_TRUE(fx.log.contains("DataLoader: 加载完成 — actions=2, events=2, states=1, endings=3"));
}

TEST(DataLoaderTest, MissingListMemberEmptiesOnlyThatTable) {
    // The member is called action instead of actions, which counts as missing; the states file
    // below has the right member but an object where a list belongs. The two faults have different
    // messages.
    Fixture fx(R"({"action": [{"id": "work_hard"}]})");
    fx.dir.write(DataLoader::STATES_PATH, R"({"states": {"id": "guilty"}})");
    DataLoader data = fx.load();

    EXPECT_EQ(fx.log.lines(LogLevel::Error),
              (std::vector<std::string>{
                  "DataLoader: 'data/actions/action_config.json' 中缺少顶层字段 'actions'",
                  "DataLoader: 'data/states/state_config.json' 中的顶层字段 'states' 不是列表",
              }));
    EXPECT_TRUE(data.get_all_actions().empty());
    // Both faulty tables count 0, while events and endings keep their entries.
    EXPECT_TRUE(fx.log.contains("DataLoader: 加载完成 — actions=0, events=2, states=0, endings=3"));
}

TEST(DataLoaderTest, SyntaxErrorReportsItsLineAndLeavesOnlyThatTableEmpty) {
    Fixture fx;
    // The faulty entry is on the fourth line, after one valid event. That event is not kept
    // either: the whole table ends up empty.
    fx.dir.write(DataLoader::EVENTS_PATH,
                 "{\n  \"events\": [\n    {\"id\": \"a\"},\n    {\"id\": }\n  ]\n}\n");
    DataLoader data = fx.load();

    const std::vector<std::string> errors = fx.log.lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    const std::string prefix = "DataLoader: JSON 解析失败 — data/events/event_config.json（行4：";
    // rfind with position 0 matches only at the start, so this is a prefix test. The rest of the
    // message is the parser's and is not compared in full.
    EXPECT_EQ(errors[0].rfind(prefix, 0), 0u) << errors[0];
    // The parser's own words follow, without nlohmann's exception tag.
    EXPECT_NE(errors[0].find("syntax error"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("[json.exception"), std::string::npos) << errors[0];
    EXPECT_TRUE(data.get_all_events().empty());
    EXPECT_TRUE(fx.log.contains("DataLoader: 加载完成 — actions=2, events=0, states=1, endings=3"));
}

TEST(DataLoaderTest, ErrorLineOfAnUnterminatedDocumentIsItsLastLine) {
    Fixture fx;
    fx.dir.write(DataLoader::ENDINGS_PATH, "{\"endings\": [\n\n");
    // The returned loader is not needed; building it has already filled the log.
    fx.load();
    const std::vector<std::string> errors = fx.log.lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0].rfind("DataLoader: JSON 解析失败 — data/endings/ending_config.json（行3：", 0),
        0u)
        << errors[0];
}

TEST(DataLoaderTest, MissingFilesAreReportedAndTheRestLoads) {
    Fixture fx;
    fx.drop(DataLoader::STATES_PATH);
    fx.drop(DataLoader::OPTION_GENERATION_PATH);
    DataLoader data = fx.load();

    // The errors appear in loading order, with states before the option rules.
    EXPECT_EQ(fx.log.lines(LogLevel::Error),
              (std::vector<std::string>{
                  "DataLoader: 文件不存在 — data/states/state_config.json",
                  "DataLoader: 文件不存在 — data/option_generation.json",
              }));
    // Still an object, merely empty, so readers can look up members and get their defaults.
    EXPECT_TRUE(data.get_option_generation_rules().is_object());
    EXPECT_TRUE(data.get_option_generation_rules().empty());
    EXPECT_TRUE(fx.log.contains("DataLoader: 加载完成 — actions=2, events=2, states=0, endings=3"));
}

TEST(DataLoaderTest, UnreadableFileReportsThePlatformErrorCode) {
    test::MemoryFiles files;
    files.files[DataLoader::ACTIONS_PATH] = R"({"actions": [{"id": "work_hard"}]})";
    // The other three files are absent and cause errors of their own, which is why only the first
    // error is compared below.
    files.files[DataLoader::EVENTS_PATH] = EVENTS;
    files.unreadable.insert(DataLoader::ACTIONS_PATH);
    MemoryLog log;
    DataLoader data(files, log);

    // Actions are loaded first, so their error is at the front. The code is formatted from EACCES
    // because its number belongs to the platform.
    EXPECT_EQ(
        log.lines(LogLevel::Error).front(),
        fmt::format("DataLoader: 无法打开文件 — data/actions/action_config.json（错误码：{}）", EACCES));
    EXPECT_TRUE(data.get_all_actions().empty());
    EXPECT_TRUE(log.contains("DataLoader: 加载完成 — actions=0, events=2, states=0, endings=0"));
}

TEST(DataLoaderTest, OptionRulesThatAreNoObjectAreIgnored) {
    Fixture fx;
    // Valid JSON of the wrong shape: parsing succeeds, and the check of the top level has to
    // refuse it.
    fx.dir.write(DataLoader::OPTION_GENERATION_PATH, "[1, 2]");
    DataLoader data = fx.load();
    EXPECT_TRUE(fx.log.contains(
        LogLevel::Error, "DataLoader: 'data/option_generation.json' 的顶层不是对象，已忽略"));
    EXPECT_TRUE(data.get_option_generation_rules().empty());
}

// Wraps core in depth lists, so nested(2) gives [[1]].
std::string nested(int depth, const std::string& core = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + core +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(DataLoaderTest, NestingIsLimitedWithoutExhaustingTheStack) {
    Fixture fx;
    DataLoader data = fx.load();
    // Drops the summary of the initial load, because the exact list of errors is compared at the
    // end.
    fx.log.clear();

    // The object around the list counts as the first level.
    fx.dir.write("deep_ok.json", "{\"a\": " + nested(DataLoader::MAX_JSON_DEPTH - 1) + "}");
    EXPECT_TRUE(data.load_json_file("deep_ok.json").has_value());

    fx.dir.write("deep_bad.json", "{\"a\":\n" + nested(DataLoader::MAX_JSON_DEPTH) + "}");
    EXPECT_FALSE(data.load_json_file("deep_bad.json").has_value());

    // A million levels: code that called itself once per level could run out of stack before
    // reporting anything.
    fx.dir.write("abyss.json", nested(1'000'000));
    EXPECT_FALSE(data.load_json_file("abyss.json").has_value());

    // Brackets inside strings are text, not nesting.
    fx.dir.write("strings.json",
                 "{\"a\": \"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}");
    // The text also has an escaped quote between the two runs of brackets. Taking it for the end
    // of the string would make the 500 braces after it count as nesting.
    EXPECT_TRUE(data.load_json_file("strings.json").has_value());

    // Exactly two errors also shows that the two accepted files logged none.
    EXPECT_EQ(fx.log.lines(LogLevel::Error),
              (std::vector<std::string>{
                  "DataLoader: JSON 解析失败 — deep_bad.json（行2：嵌套超过 64 层）",
                  "DataLoader: JSON 解析失败 — abyss.json（行1：嵌套超过 64 层）",
              }));
}

TEST(DataLoaderTest, InvalidBytesAreAParseErrorNotACrash) {
    Fixture fx;
    DataLoader data = fx.load();
    fx.log.clear();
    // Covers invalid UTF-8, three zero bytes, empty text and extra text after a complete value.
    // The explicit length of 3 is needed, since a plain literal would end at its first zero byte
    // and merely repeat the empty case.
    for (const std::string& text : {std::string("{\"a\": \"\xff\xfe\"}"), std::string("\0\0\0", 3),
                                    std::string(), std::string("{\"a\": 1} trailing")}) {
        fx.dir.write("bad.json", text);
        EXPECT_FALSE(data.load_json_file("bad.json").has_value());
    }
    const std::vector<std::string> errors = fx.log.lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 4u);
    for (const std::string& line : errors)
        EXPECT_EQ(line.rfind("DataLoader: JSON 解析失败 — bad.json（行1：", 0), 0u) << line;
}

TEST(DataLoaderTest, LookupsOfUnknownIdsWarnAndReturnNothing) {
    Fixture fx;
    DataLoader data = fx.load();
    fx.log.clear();

    struct Case {
        // A pointer to a member function, so that one loop can try all four lookups, which share
        // this signature.
        const Json* (DataLoader::*get)(std::string_view) const;
        std::string id;
        std::string warning;
    };
    // The event lookup is given an action's id, which shows that the tables are searched
    // separately.
    const std::vector<Case> cases = {
        {&DataLoader::get_action_config, "nap", "DataLoader: 找不到 action id='nap'"},
        {&DataLoader::get_action_config, "", "DataLoader: 找不到 action id=''"},
        {&DataLoader::get_event_config, "work_hard", "DataLoader: 找不到 event id='work_hard'"},
        {&DataLoader::get_state_config, "sleepy", "DataLoader: 找不到 state id='sleepy'"},
        {&DataLoader::get_ending_config, "rich", "DataLoader: 找不到 ending id='rich'"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison below demands exactly one warning per lookup.
        fx.log.clear();
        EXPECT_EQ((data.*c.get)(c.id), nullptr) << c.id;
        EXPECT_EQ(fx.log.lines(LogLevel::Warning), std::vector<std::string>{c.warning});
    }
}

TEST(DataLoaderTest, ActionRecordReadersUseTheirDefaults) {
    // Has nothing but an id, so each reader must fall back to its default.
    const Json bare = Json::parse(R"({"id": "nap"})");
    const Json full = Json::parse(R"({"id": "nap", "name": "午睡", "description": "zzz",
        "effects": {"stress": -4.8, "health": 2, "bogus": "x"}, "difficulty": ["hard"]})");

    EXPECT_EQ(action_name(&bare, "nap"), "nap");
    // A null record is accepted too, and the id serves as the name.
    EXPECT_EQ(action_name(nullptr, "nap"), "nap");
    EXPECT_EQ(action_name(&full, "nap"), "午睡");
    EXPECT_EQ(action_description(&bare), "");
    EXPECT_EQ(action_description(&full), "zzz");
    EXPECT_TRUE(action_effects(&bare).empty());
    // Fractions are cut toward zero, so -4.8 becomes -4 and not -5. A value that is no number
    // becomes 0, but its key stays in the list.
    EXPECT_EQ(action_effects(&full), (Effects{{"stress", -4}, {"health", 2}, {"bogus", 0}}));

    struct Case {
        const Json* record;
        const char* mode;
        bool offered;
    };
    // Without a difficulty list an action is offered in easy and normal but not in hard. A list
    // replaces that default entirely, so ["hard"] excludes easy.
    for (const Case& c : std::vector<Case>{{&bare, "easy", true},
                                           {&bare, "normal", true},
                                           {&bare, "hard", false},
                                           {&full, "hard", true},
                                           {&full, "easy", false}})
        EXPECT_EQ(action_offered_in(c.record, c.mode), c.offered)
            << json_string(*c.record, "name", "") << c.mode;
}

// The parsed records are what the turn reads instead of the JSON: each must say exactly what
// the readers say of the record it came from, whatever shape the record has.
TEST(DataLoaderTest, ParsedActionRecordsAgreeWithTheReaders) {
    // The records mix missing members, wrong types, an empty list, an unknown mode and a number
    // far beyond the range of a 32-bit integer. No fixed results are written down for these; the
    // test demands that both ways of reading agree.
    Fixture fx(R"({"actions": [
        {"id": "nap"},
        {"id": "full", "name": "午睡", "description": "zzz", "difficulty": ["hard", 3, "easy"],
         "effects": {"stress": -4.8, "money": 7, "fish_proficiency": 1e12, "bogus": "x"}},
        {"id": "odd", "name": 5, "description": null, "effects": [1, 2], "difficulty": "hard"},
        {"id": "none", "effects": {}, "difficulty": []},
        {"id": "mid", "difficulty": ["normal", "nightmare"]},
        {"id": "nap", "name": "later", "effects": {"coworker_affinity": -2}}
    ]})");
    DataLoader data = fx.load();
    fx.log.clear();

    // Six entries but five ids, because the second nap replaces the first.
    ASSERT_EQ(data.get_all_actions().size(), 5u);
    for (const auto& [id, record] : data.get_all_actions()) {
        const ActionInfo* info = data.get_action_info(id);
        ASSERT_NE(info, nullptr) << id;
        EXPECT_EQ(info->id, id);
        EXPECT_EQ(info->name, action_name(&record, id)) << id;
        EXPECT_EQ(info->description, action_description(&record)) << id;
        EXPECT_EQ(info->effects, action_effects(&record)) << id;
        // effect_stats runs parallel to effects, entry for entry; the sizes must match before the
        // loop below may index one while walking the other.
        ASSERT_EQ(info->effect_stats.size(), info->effects.size()) << id;
        std::size_t i = 0;
        for (const auto& [key, value] : info->effects) {
            (void)value;
            // The index moves on together with the walk over effects, so this also checks that
            // both have the same order.
            EXPECT_EQ(info->effect_stats[i++], stat_id(key)) << id << key;
        }
        // The three game modes are worked out at load; any other goes through the list.
        for (const char* mode : {"easy", "normal", "hard", "", "easy_7d", "nightmare", "norma"})
            EXPECT_EQ(info->offered_in(mode), action_offered_in(&record, mode)) << id << mode;
    }
    // The parsed record must follow the replacement as well, not keep the data of the first nap.
    EXPECT_EQ(data.get_action_info("nap")->name, "later");
    // None of the lookups so far may have warned, which leaves the log free for the exact
    // comparison after the unknown id.
    EXPECT_TRUE(fx.log.lines(LogLevel::Warning).empty());

    EXPECT_EQ(data.get_action_info("sleep"), nullptr);
    EXPECT_EQ(fx.log.lines(LogLevel::Warning),
              std::vector<std::string>{"DataLoader: 找不到 action id='sleep'"});
    // The quiet lookup finds the same records and warns of none.
    EXPECT_EQ(data.find_action_info("full"), data.get_action_info("full"));
    EXPECT_EQ(data.find_action_info("sleep"), nullptr);
    // Still the one warning from get_action_info, so find_action_info added nothing.
    EXPECT_EQ(fx.log.lines(LogLevel::Warning).size(), 1u);

    // A reload that loses the table loses the parsed records with it, and says so in its count.
    const int loads = data.load_count();
    fx.drop(DataLoader::ACTIONS_PATH);
    // Reloads through the same loader, and the table must become empty instead of keeping its old
    // entries.
    data.load_all_data();
    EXPECT_EQ(data.get_action_info("full"), nullptr);
    // The count rises although a file was missing, so it counts load passes, not successful ones.
    EXPECT_EQ(data.load_count(), loads + 1);
}

TEST(DataLoaderTest, ShippedDataLoadsCleanlyWithAllNineActions) {
    // Reads the project's real data, so an edit to those files can fail this test without any
    // change in code.
    DiskFiles files(test::source_dir());
    MemoryLog log;
    DataLoader data(files, log);

    EXPECT_TRUE(log.lines(LogLevel::Error).empty());
    EXPECT_TRUE(log.lines(LogLevel::Warning).empty());
    const std::vector<std::string> ids = {"work_hard",   "fake_work",    "chat_coworker",
                                          "chat_friend", "browse_phone", "toilet",
                                          "watch_video", "play_game",    "sick_leave"};
    // Equal sizes, together with finding each listed id below, rule out any further action; a new
    // one has to be added to the list above.
    EXPECT_EQ(data.get_all_actions().size(), ids.size());
    for (const std::string& id : ids) {
        const Json* record = data.get_action_config(id);
        ASSERT_NE(record, nullptr) << id;
        // action_name falls back to the id, so a name equal to the id would mean that the record
        // has none.
        EXPECT_NE(action_name(record, id), id) << id;
        EXPECT_FALSE(action_description(record).empty()) << id;
        EXPECT_FALSE(action_effects(record).empty()) << id;
        // Hard is not part of the default, so each shipped action needs a difficulty list that
        // names it along with the other two.
        for (const char* mode : {"easy", "normal", "hard"})
            EXPECT_TRUE(action_offered_in(record, mode)) << id << mode;
    }
    EXPECT_FALSE(data.get_all_endings().empty());
    EXPECT_FALSE(data.get_all_events().empty());
    EXPECT_FALSE(data.get_all_states().empty());
    EXPECT_FALSE(data.get_option_generation_rules().empty());
}

}  // namespace
}  // namespace deskfish
