/*
 * Holds the text tables to their writing rules and checks lookup by id and the writing of effect
 * maps. all_lines() gathers lines from events, routes, conditions, action pools and mini games,
 * each with a label saying where it came from, and the rules common to them are tested on that
 * list; other tests go to a single table for its counts, endings or unlocks. The helpers work on
 * UTF-8 bytes, where the Chinese characters and marks they cut or swap take three bytes each.
 */
#include "rules/EventTables.h"
#include "rules/MiniGames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace deskfish {
namespace {

namespace tables = event_tables;

// where serves both failure messages and filtering; text is a view into the table and owns
// nothing.
struct Line {
    std::string where;
    std::string_view text;
};

// An empty pool adds nothing, so actions without lines need no special case.
void add(std::vector<Line>& out, const std::string& where, tables::Lines lines) {
    for (std::string_view l : lines) out.push_back({where, l});
}

// Every line of ours that the turn result can show (the quoted condition lines included).
std::vector<Line> all_lines() {
    std::vector<Line> out;
    for (const auto& e : tables::EVENT_DEFS) out.push_back({"event " + std::string(e.id), e.text});
    out.push_back({"event coworker_pressure_15d", tables::COWORKER_PRESSURE_TEXT});
    for (const auto& r : tables::ROUTE_EVENTS) out.push_back({"route " + std::string(r.flag), r.text});
    for (const auto& s : tables::STATE_DEFS) {
        // OurLinesAreOneSentenceEach picks lines out by the prefixes gained, lost and flavor, so
        // renaming one here would put those lines under rules not meant for them.
        out.push_back({"gained " + std::string(s.id), s.gained});
        // An empty lost text means a silent loss, not a line. Listing it would fail the non-empty
        // check, and two of them would count as a repeat.
        if (!s.lost.empty()) out.push_back({"lost " + std::string(s.id), s.lost});
    }
    for (const auto& a : ACTION_ROWS) add(out, "feedback " + std::string(a.id), a.feedback);
    for (const auto& p : tables::STATE_FLAVOR) add(out, "flavor " + std::string(p.key), p.lines);
    for (const auto& a : ACTION_ROWS) add(out, "excuse fail " + std::string(a.id), a.excuse_fail);
    for (const MiniGameRow& g : MINI_GAME_ROWS) {
        add(out, std::string(g.id) + " win", g.win_lines);
        add(out, std::string(g.id) + " loss", g.lose_lines);
    }
    return out;
}

bool ends_with(std::string_view s, std::string_view tail) {
    // The size test comes first because the subtraction is unsigned and would wrap for a tail
    // longer than s.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// substr stops at the end of s, so a head longer than s simply compares unequal.
bool starts_with(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

// The text with every “quoted” part taken out, so a question inside a quote is not a sentence end.
std::string outside_quotes(std::string_view s) {
    // Copies up to each opening quote, puts Q for the quoted part and goes on behind the closing
    // one: “走吗？”他问。 becomes Q他问。, with one sentence end instead of two.
    std::string out;
    constexpr std::string_view open = "“", close = "”";
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t q = s.find(open, pos);
        if (q == std::string_view::npos) {
            out.append(s.substr(pos));
            break;
        }
        out.append(s.substr(pos, q - pos));
        const std::size_t e = s.find(close, q + open.size());
        // LinesAreCleanChineseText searches for this marker; whatever follows the open quote is
        // dropped.
        if (e == std::string_view::npos) return out + "<unclosed quote>";
        out.append("Q");  // keeps "…”。" endings visible as an ending after a quote
        pos = e + close.size();
    }
    return out;
}

int sentence_ends(std::string_view s) {
    // Each mark is counted on its own, stepping over its full length after a hit: 好。走吗？ gives 2. A
    // whole UTF-8 mark cannot match in the middle of another character.
    int n = 0;
    for (std::string_view mark : {"。", "！", "？"})
        for (std::size_t p = s.find(mark); p != std::string_view::npos; p = s.find(mark, p + mark.size())) ++n;
    return n;
}

// Every row is found by its own id, and ids one letter off, cut short, run on or of another
// case are found nowhere.
TEST(EventContentTest, LookupsFindEveryRowAndNothingElse) {
    auto near_misses = [](std::string_view id) {
        std::vector<std::string> out;
        std::string last_changed(id);
        // x becomes y and everything else x, so the letter really changes. tired gives tirex,
        // xired, tire, tired_, tiredtired and Tired. The id must not be empty, and its first
        // letter must be lower case for the shift to upper case to work.
        last_changed.back() = last_changed.back() == 'x' ? 'y' : 'x';
        std::string first_changed(id);
        first_changed.front() = first_changed.front() == 'x' ? 'y' : 'x';
        out.push_back(last_changed);
        out.push_back(first_changed);
        out.emplace_back(id.substr(0, id.size() - 1));
        out.push_back(std::string(id) + "_");
        out.push_back(std::string(id) + std::string(id));  // past the longest id of any table
        std::string upper(id);
        upper.front() = static_cast<char>(upper.front() - 'a' + 'A');
        out.push_back(upper);
        return out;
    };
    for (const auto& def : tables::STATE_DEFS) {
        // Comparing addresses asks for this very row, so def has to be a reference. A second row
        // with the same id would fail, as one lookup cannot return both.
        EXPECT_EQ(tables::find_state(def.id), &def) << def.id;
        for (const std::string& miss : near_misses(def.id)) EXPECT_EQ(tables::find_state(miss), nullptr) << miss;
    }
    for (const auto& def : tables::EVENT_DEFS) {
        EXPECT_EQ(tables::find_event(def.id), &def) << def.id;
        for (const std::string& miss : near_misses(def.id)) EXPECT_EQ(tables::find_event(miss), nullptr) << miss;
    }
    // The empty id is tried by hand, as near_misses needs at least one letter to change.
    EXPECT_EQ(tables::find_state(""), nullptr);
    EXPECT_EQ(tables::find_event(""), nullptr);
}

// A kept map is written over in place only when that gives the same map as a fresh one.
TEST(EventContentTest, WrittenEffectsEqualFreshOnes) {
    // Between them the kept maps are empty, smaller than, as large as and larger than the expected
    // ones, and one has the first case's keys in the other order. Leftover entries such as c must
    // not survive.
    const std::vector<Effects> kept{
        {}, {{"money", 9}}, {{"happiness", 1}, {"suspicion", 1}}, {{"a", 1}, {"b", 2}, {"c", 3}}};
    struct Case {
        tables::FixedEffects fixed;
        Effects expected;
    };
    // In the last case stress is listed twice and the later value, 4, wins.
    const Case cases[] = {
        {{{{"suspicion", 10}, {"happiness", -2}}}, Effects{{"suspicion", 10}, {"happiness", -2}}},
        {{{{"happiness", 3}}}, Effects{{"happiness", 3}}},
        {{}, Effects{}},
        {{{{"stress", 1}, {"stress", 4}}}, Effects{{"stress", 4}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tables::to_effects(c.fixed), c.expected);
        for (const Effects& before : kept) {
            // A new copy each time, since write_effects changes the map it is given.
            Effects out = before;
            tables::write_effects(out, c.fixed);
            EXPECT_EQ(out, c.expected) << "over a map of " << before.size();
        }
    }
}

TEST(EventContentTest, NoTwoLinesAlike) {
    std::map<std::string_view, std::string> seen;
    for (const Line& l : all_lines()) {
        // emplace leaves an existing entry alone, so on a repeat the iterator still points to the
        // first place the text was seen.
        const auto [it, fresh] = seen.emplace(l.text, l.where);
        EXPECT_TRUE(fresh) << l.where << " repeats " << it->second << ": " << l.text;
    }
}

TEST(EventContentTest, LinesAreCleanChineseText) {
    for (const Line& l : all_lines()) {
        EXPECT_FALSE(l.text.empty()) << l.where;
        // These are single ASCII bytes, and no byte of a multi-byte UTF-8 character falls in that
        // range, so a hit is a real half-width mark or blank.
        for (char c : {',', '.', '?', '!', ':', ';', '(', ')', '"', ' ', '\t', '\n'})
            EXPECT_EQ(l.text.find(c), std::string_view::npos) << l.where << " has '" << c << "': " << l.text;
        EXPECT_EQ(outside_quotes(l.text).find("<unclosed quote>"), std::string::npos) << l.where << ": " << l.text;
        // The result panel moves any line with these words into its unlock box.
        EXPECT_EQ(l.text.find("新行动解锁"), std::string_view::npos) << l.where;
        EXPECT_EQ(l.text.find("新内容解锁"), std::string_view::npos) << l.where;
    }
}

TEST(EventContentTest, OurLinesAreOneSentenceEach) {
    for (const Line& l : all_lines()) {
        if (starts_with(l.where, "gained ") || starts_with(l.where, "lost ")) continue;  // given texts
        if (starts_with(l.where, "flavor ")) continue;                                    // checked below
        // A text that unlocks something closes with the bare phrase 已解锁 and has no sentence mark;
        // the other lines checked here have exactly one, at the end.
        const bool unlock_route = ends_with(l.text, "已解锁");
        const std::string bare = outside_quotes(l.text);
        EXPECT_EQ(sentence_ends(bare), unlock_route ? 0 : 1) << l.where << ": " << l.text;
        if (!unlock_route) {
            const bool ends_well = ends_with(bare, "。") || ends_with(bare, "！") || ends_with(bare, "？");
            EXPECT_TRUE(ends_well) << l.where << ": " << l.text;
        }
        EXPECT_EQ(l.text.find("（"), std::string_view::npos) << l.where << " looks like an aside: " << l.text;
    }
}

TEST(EventContentTest, FeedbackPoolsHoldTwelveSecondPersonLinesPerAction) {
    // Sick leave ends the day, and an id we do not know has no row: neither has a line.
    for (const ActionRow& a : ACTION_ROWS) {
        const bool has_pool = a.action != Action::sick_leave && a.action != Action::unknown;
        EXPECT_EQ(a.feedback.size(), has_pool ? 12u : 0u) << a.id;
        for (std::string_view line : a.feedback) {
            EXPECT_NE(line.find("你"), std::string_view::npos) << a.id << ": " << line;
            // Stricter than the general rule, which also lets a line end in ！ or ？.
            EXPECT_TRUE(ends_with(line, "。")) << a.id << ": " << line;
        }
    }
}

TEST(EventContentTest, AsidesAreFullSentencesInFullWidthParentheses) {
    const std::map<std::string_view, std::size_t> sizes{
        {"guilty", 4}, {"tired", 4},   {"reliable", 3},  {"hemorrhoids", 4}, {"overheated", 4}, {"reliable_plus", 4},
        {"depressed", 4}, {"burnout", 4}, {"tense", 4}, {"anxious", 4},   {"breakdown", 4},   {"toilet_slack", 4}};
    ASSERT_EQ(tables::STATE_FLAVOR.size(), sizes.size());
    for (const auto& pool : tables::STATE_FLAVOR) {
        // Asserted because sizes.at throws on an unknown key.
        ASSERT_TRUE(sizes.count(pool.key)) << pool.key;
        EXPECT_EQ(pool.lines.size(), sizes.at(pool.key)) << pool.key;
        for (std::string_view line : pool.lines) {
            ASSERT_TRUE(starts_with(line, "（") && ends_with(line, "）")) << pool.key << ": " << line;
            // Each parenthesis is three bytes, so three go at the front and six in all. The
            // assertion above has made sure both are there, which keeps size() - 6 from wrapping.
            const std::string_view inner = line.substr(3, line.size() - 6);
            const std::string bare = outside_quotes(inner);
            EXPECT_TRUE(ends_with(bare, "。") || ends_with(bare, "！") || ends_with(bare, "？")) << line;
            EXPECT_EQ(sentence_ends(bare), 1) << line;
            EXPECT_EQ(inner.find("（"), std::string_view::npos) << line;
            EXPECT_EQ(inner.find("）"), std::string_view::npos) << line;
        }
    }
    // With no pool to find, holding protected alone gives a feedback line without an aside.
    EXPECT_EQ(tables::find_lines(tables::STATE_FLAVOR, "protected"), nullptr);
}

TEST(EventContentTest, OutcomePoolsHaveTheirCounts) {
    const std::map<std::string_view, std::size_t> fail_sizes{{"watch_video", 7}, {"play_game", 6},
                                                              {"chat_coworker", 6}, {"chat_friend", 6},
                                                              {"browse_phone", 6}, {"fake_work", 6}, {"toilet", 6}};
    for (const ActionRow& a : ACTION_ROWS) {
        const auto size = fail_sizes.find(a.id);
        // An action missing from the map must have an empty pool, so giving fail lines to another
        // action means adding it above.
        EXPECT_EQ(a.excuse_fail.size(), size == fail_sizes.end() ? 0u : size->second) << a.id;
    }
}

// The first fail line of these actions throws the right excuse back as a question.
TEST(EventContentTest, FirstFailLineEchoesTheRightExcuse) {
    for (std::string_view action : {"watch_video", "play_game", "chat_coworker", "chat_friend", "browse_phone"}) {
        const ExcuseOptions& excuse = action_row(action).excuse;
        ASSERT_FALSE(excuse.options[0].empty()) << action;
        std::string echo(excuse.options[static_cast<std::size_t>(excuse.correct)]);
        // The excuse is in the first person and its echo in the second, so 我 turns into 你. Both
        // are three bytes, and the loop ends because each pass removes one 我.
        for (std::size_t p = echo.find("我"); p != std::string::npos; p = echo.find("我")) echo.replace(p, 3, "你");
        const std::string_view first = action_row(action).excuse_fail.front();
        // The question mark belongs inside the quotes, where outside_quotes hides it from the
        // sentence count.
        EXPECT_NE(first.find("“" + echo + "？”"), std::string_view::npos) << action << ": " << first;
    }
}

TEST(EventContentTest, UnlockRoutesEndWithTheirPhrase) {
    // Keyed by route flag: the id of the action unlocked and the phrase its text closes with.
    const std::map<std::string_view, std::pair<std::string_view, std::string_view>> unlocks{
        {"route_browse_phone_done", {"watch_video", "【看视频】已解锁"}},
        {"route_chat_coworker_done", {"chat_friend", "【跟网友聊天】已解锁"}},
        {"route_fake_work_rookie", {"play_game", "【打游戏】已解锁"}},
    };
    for (const auto& r : tables::ROUTE_EVENTS) {
        const auto it = unlocks.find(r.flag);
        if (it == unlocks.end()) {
            // A route not listed above must neither unlock an action nor mention 解锁, so the text
            // cannot promise what the route does not do.
            EXPECT_EQ(r.unlock, Action::unknown) << r.flag;
            EXPECT_EQ(r.text.find("解锁"), std::string_view::npos) << r.flag;
            continue;
        }
        EXPECT_EQ(action_id(r.unlock), it->second.first) << r.flag;
        EXPECT_TRUE(ends_with(r.text, it->second.second)) << r.flag << ": " << r.text;
    }
}

}  // namespace
}  // namespace deskfish
