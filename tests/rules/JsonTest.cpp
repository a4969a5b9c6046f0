#include "rules/Json.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/GameState.h"
#include "rules/Log.h"

namespace deskfish {
namespace {

// What the sorted writer must match byte for byte: nlohmann's own map-sorted, tab-indented dump.
std::string reference(const Json& value, nlohmann::json::error_handler_t handler =
                                             nlohmann::json::error_handler_t::strict) {
    const nlohmann::json sorted = nlohmann::json::parse(value.dump(-1, ' ', false, handler));
    return sorted.dump(1, '\t', false, handler);
}

Json ordered(const char* text) {
    return Json::parse(text);
}

TEST(DumpSorted, MatchesNlohmannSortedDumpOnVariedDocuments) {
    const char* documents[] = {
        R"({})",
        R"([])",
        R"(0.3)",
        R"("只有一个字符串")",
        R"(null)",
        R"({"b": 1, "a": 2, "B": 3, "_": 4, "aa": 5, "a b": 6})",
        R"({"z": {"y": {"x": [], "w": {}}, "v": [1, [2, [3, {}]], {"k": null}]}, "a": [[]]})",
        R"({"fractions": [0.3, 0.1, 2.5, -0.0, 1e-7, 1e21, 123456789.125, 5.0, -17.75]})",
        R"({"ints": [0, -1, 2147483647, -2147483648, 9223372036854775807, 18446744073709551615]})",
        R"({"flags": {"t": true, "f": false, "n": null}})",
        R"({"text": "摸鱼 🐟 老板来了", "中文键": "值", "é": "café", "🐟": 1, "a": "ä"})",
        R"({"escapes": "quote \" back \\ slash / tab \t nl \n cr \r bs \b ff \f nul \u0000 \u001f \u007f"})",
        R"({"key\"q": 1, "key\\s": 2, "key\nn": 3, "key": 4})",
        R"({"state": {"current_day": 3, "stats": {"stress": 40, "happiness": 55},
            "flags": {"qte_time_bonus": 0.3, "route": "fish"}, "history": [{"day": 1}, {"day": 2}]}})",
    };
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        const Json doc = ordered(text);
        EXPECT_EQ(dump_sorted(doc), reference(doc));
    }
}

TEST(DumpSorted, MatchesOnAWholeRunState) {
    NullLog log;
    GameState state(log);
    state.reset_for_new_game("normal_15d");
    state.money = 1234;
    state.flags.other["qte_time_bonus"] = 0.3;
    state.flags.other["最后的话"] = "下班！";
    const Json doc = state.to_dict();
    EXPECT_EQ(dump_sorted(doc), reference(doc));
}

TEST(DumpSorted, SortsKeysAsBytesAtEveryLevelWhateverTheInsertionOrder) {
    Json doc = Json::object();
    doc["zeta"] = 1;
    doc["Alpha"] = Json::object();
    doc["Alpha"]["z"] = 0.5;
    doc["Alpha"]["a"] = Json::array({Json::object({{"y", 1}, {"x", 2}})});
    doc["中"] = "x";
    doc["alpha"] = "lower";
    EXPECT_EQ(dump_sorted(doc),
              "{\n\t\"Alpha\": {\n\t\t\"a\": [\n\t\t\t{\n\t\t\t\t\"x\": 2,\n\t\t\t\t\"y\": 1\n"
              "\t\t\t}\n\t\t],\n\t\t\"z\": 0.5\n\t},\n\t\"alpha\": \"lower\",\n\t\"zeta\": 1,\n"
              "\t\"中\": \"x\"\n}");
    EXPECT_EQ(dump_sorted(doc), reference(doc));
}

TEST(DumpSorted, NonFiniteNumbersAreWrittenAsNull) {
    Json doc = Json::object();
    doc["nan"] = std::nan("");
    doc["inf"] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(dump_sorted(doc), "{\n\t\"inf\": null,\n\t\"nan\": null\n}");
}

TEST(DumpSorted, InvalidUtf8ThrowsUnlessReplaced) {
    Json doc = Json::object();
    doc["ok"] = "fine";
    doc["bad"] = std::string(
        "a\xff"
        "b");
    doc[std::string("k\xc3")] = 1;
    EXPECT_THROW(dump_sorted(doc), nlohmann::json::type_error);
    const auto replace = nlohmann::json::error_handler_t::replace;
    const std::string written = dump_sorted(doc, replace);
    EXPECT_EQ(written, reference(doc, replace));
    EXPECT_NE(written.find("a\xef\xbf\xbd"
                           "b"),
              std::string::npos);
}

}  // namespace
}  // namespace deskfish
