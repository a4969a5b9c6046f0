/*
 * Holds RunStateWriter::save_text to the exact bytes of a reference text, which is the run save
 * built as one Json document and dumped with sorted keys. writes_document compares the two for a
 * given state, and the tests feed it states from headless games, hand-made extremes, short byte
 * sequences and a seeded generator. During the headless games CheckedSaves makes the same
 * comparison a second way, on the text the game itself hands to its files. A change to the save's
 * layout therefore has to be made in both the writer and the reference, or these tests fail.
 */
#include "rules/RunStateWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "rules/GameState.h"
#include "rules/Json.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"
#include "support/MemoryFiles.h"

namespace deskfish {
namespace {

using namespace std::string_literals;

// The replace handler makes nlohmann put U+FFFD where a string is not valid UTF-8; its default
// handler would throw on the broken texts used below.
constexpr auto REPLACE = nlohmann::json::error_handler_t::replace;
// A fixed stamp given to both sides, so no clock can make the texts differ.
const std::string SAVED_AT = "2026-01-05T09:00:00";

// The run save as SaveManager wrote it before the writer: the whole document built from
// to_dict(), then printed with sorted keys.
std::string document_text(const GameState& s, const std::string& saved_at,
                          int version = SaveManager::SAVE_VERSION) {
    // The order of these assignments does not reach the text, because the dump sorts the keys.
    Json doc = Json::object();
    doc["version"] = version;
    doc["saved_at"] = saved_at;
    doc["mode"] = s.mode;
    doc["day"] = s.current_day;
    doc["state"] = s.to_dict();
    return dump_sorted(doc, REPLACE);
}

// Equal texts, or where they part, with a little of each around it (a whole save is too long
// to read in a failure message).
::testing::AssertionResult same_text(const std::string& written, const std::string& expected) {
    if (written == expected) return ::testing::AssertionSuccess();
    // Stops at the first unequal byte or at the end of the shorter text, so when one text is a
    // prefix of the other they part at the shorter one's size.
    std::size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at]) ++at;
    // Held at 0 because the unsigned subtraction would wrap. With at = 200 the excerpt covers
    // bytes 120 to 279. As at never passes the end of either text, from is a valid start for both
    // substr calls.
    const std::size_t from = at < 80 ? 0 : at - 80;
    return ::testing::AssertionFailure()
           << "differs at byte " << at << " (sizes " << written.size() << " and "
           << expected.size() << ")\nwritten:  ..." << written.substr(from, 160)
           << "\nexpected: ..." << expected.substr(from, 160);
}

::testing::AssertionResult writes_document(const GameState& s,
                                           const std::string& saved_at = SAVED_AT,
                                           int version = SaveManager::SAVE_VERSION) {
    return same_text(RunStateWriter::save_text(s, saved_at, version),
                     document_text(s, saved_at, version));
}

// The player's files of a headless game; every run save written is checked, at the moment
// of writing, against the document of the state it was written from.
class CheckedSaves final : public Files {
public:
    bool exists(const std::string& path) const override { return files.exists(path); }
    ReadResult read_text(const std::string& path) const override { return files.read_text(path); }
    bool write_text(const std::string& path, std::string_view text) override {
        // Other files pass unchecked, and so does a run save written while state is still null.
        if (path == SaveManager::RUN_FILE && state != nullptr) {
            ++run_saves;
            // The game chose this stamp, so it is read back from the written text and given to the
            // reference. The comparison then covers everything but the stamp's own value. Text
            // that does not parse, or has no saved_at, throws here.
            const std::string saved_at = Json::parse(text).at("saved_at").get<std::string>();
            const auto same = same_text(std::string(text), document_text(*state, saved_at));
            // The count goes up on every mismatch, since it stands left of the limit in the
            // condition's evaluation; the limit of three applies to the messages alone.
            if (!same && ++mismatches <= 3) ADD_FAILURE() << "save of day " << state->current_day
                                                          << ": " << same.message();
        }
        // The text is stored even after a mismatch, so the game plays on and later saves are
        // checked too.
        return files.write_text(path, text);
    }
    bool remove(const std::string& path) override { return files.remove(path); }
    bool rename(const std::string& from, const std::string& to) override {
        return files.rename(from, to);
    }
    std::filesystem::path absolute(const std::string& path) const override {
        return files.absolute(path);
    }

    test::MemoryFiles files;
    // Not owned. It must point at the state of the very game that writes through this object, or
    // the reference is built from the wrong run.
    const GameState* state = nullptr;
    // Lets the test tell "no mismatch" from "nothing was ever compared".
    int run_saves = 0;
    int mismatches = 0;
};

// True for a value such as 0.75, false for 20.0. A NaN counts as a fraction, as it is unequal to
// itself, while an infinity does not.
bool has_fraction(const NumberMap& numbers) {
    for (const auto& [key, v] : numbers)
        if (std::floor(v) != v) return true;
    return false;
}

// The cast matters where char is signed: a byte such as 0xe6 would be negative there and never
// reach 0x80.
bool has_non_ascii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

TEST(RunStateWriter, MatchesTheDocumentForEverySaveAndTurnOfSeededRuns) {
    // Declared before the game, which is given its address, so that it is destroyed after the
    // game.
    CheckedSaves saves;
    sim::HeadlessGame game(DESKFISH_SOURCE_DIR, &saves);
    ASSERT_TRUE(game.ok()) << game.load_error();
    // The state exists only once the game is built, so the checking of run saves starts here.
    saves.state = game.services().state;

    // What the runs must have reached for the comparison to mean something.
    bool timed_buff = false, fraction = false, flags = false, chinese_text = false;
    int turn_mismatches = 0;
    // Nine policies with two seeds make eighteen runs for each mode.
    const sim::Policy policies[] = {sim::Policy::random,   sim::Policy::cautious,
                                    sim::Policy::slacker,  sim::Policy::greedy,
                                    sim::Policy::faker,    sim::Policy::streamer,
                                    sim::Policy::wellness, sim::Policy::diligent,
                                    sim::Policy::loo};
    for (const std::string_view mode : sim::MODES) {
        for (const sim::Policy policy : policies) {
            for (const std::uint64_t seed : {1u, 2u}) {
                // Called by play with the live state, which also compares turns that write no
                // save. The captured flags and counter are shared by all the runs.
                const auto after_turn = [&](const GameState& s) {
                    const auto same = writes_document(s);
                    if (!same && ++turn_mismatches <= 3)
                        ADD_FAILURE() << mode << " " << sim::policy_name(policy) << " seed "
                                      << seed << " day " << s.current_day << ": "
                                      << same.message();
                    // Gathered with |= so that one run reaching a feature is enough, and later
                    // runs without it do not clear the flag.
                    timed_buff |= !s.timed_buffs.empty();
                    for (const auto& [id, buff] : s.timed_buffs) {
                        fraction |= has_fraction(buff.mods);
                        chinese_text |= has_non_ascii(buff.name);
                    }
                    fraction |= has_fraction(s.active_day_mods) ||
                                has_fraction(s.night_shop_next_day_mods);
                    flags |= !s.flags.empty();
                };
                const sim::RunResult run =
                    game.play(std::string(mode), policy, 0.6, seed, after_turn);
                // Ends the whole test at the first run that reports an error, before the totals
                // below are judged.
                ASSERT_TRUE(run.error.empty()) << run.error;
            }
        }
    }
    // The totals are checked once at the end, as the messages above stop after three. The
    // expectations that follow fail if the runs never saved or never reached the kinds of value
    // the comparison is meant to cover.
    EXPECT_EQ(turn_mismatches, 0);
    EXPECT_EQ(saves.mismatches, 0);
    EXPECT_GT(saves.run_saves, 0);
    EXPECT_TRUE(timed_buff);
    EXPECT_TRUE(fraction);
    EXPECT_TRUE(flags);
    EXPECT_TRUE(chinese_text);
}

// Texts that need escaping, replacing or nothing at all, for keys and values alike.
const std::vector<std::string> AWKWARD_TEXTS = {
    "",
    "plain_id",
    "摸鱼 🐟 老板来了",
    "quote \" back \\ slash / tab \t nl \n cr \r bs \b ff \f",
    "nul \0 unit \x1f del \x7f"s,
    "\xe2\x80\xa8 line separator, \xef\xbb\xbf bom, \xef\xbf\xbf nonchar",
    "lone continuation \x80 here",
    "truncated \xe6\x91",
    "overlong \xc0\xaf and \xe0\x80\xaf",
    "surrogate \xed\xa0\x80",
    "past the end \xf4\x90\x80\x80 and \xf5\x80",
    "\xff\xfe",
    "ends in a lead byte \xf0",
};

// Also the base for several edge cases, which call it and then overwrite some members. The reset
// comes first so that nothing it sets can replace the values given here.
void fill_every_field(GameState& s) {
    s.reset_for_new_game("normal_15d");
    s.current_day = 7;
    s.is_weekend = true;
    s.money = 1234;
    s.active_states = {"guilty", "tired"};
    s.inventory = Json{{"coffee", 2}, {"note", "便签"}};
    s.achievements = {"first_fish"};
    s.action_total_counts["toilet"] = 9;
    s.action_total_counts["fake_work"] = 4;
    s.action_streak_counts["toilet"] = 3;
    s.recent_actions = {"toilet", "fake_work", "toilet"};
    s.recent_option_history = Json::array({Json::array({"toilet", "work_hard"})});
    s.daily_action_counts["toilet"] = 2;
    s.flags = Json{{"route_gamer_stage", 2}, {"last_excuse", "开会"}, {"seen", Json{{"a", true}}}};
    s.night_shop_next_day_bonus["happiness"] = 5;
    s.night_shop_next_day_mods["qte_time_bonus"] = 0.3;
    s.active_day_mods["salary_bonus"] = 20;
    s.timed_buffs["gym"] = TimedBuff{"健身卡", 2, NumberMap{{"stress_mult", 0.75}},
                                     Effects{{"health", 3}}};
    s.shop_purchase_counts["coffee"] = 2;
    s.states["guilty"] = true;
    s.push_recent_action("toilet");
}

// The name labels a failure through SCOPED_TRACE. change gets a newly built state, so a case that
// needs filled members must fill them itself, and no case sees the edits of another.
struct EdgeCase {
    const char* name;
    std::function<void(GameState&)> change;
};

TEST(RunStateWriter, MatchesTheDocumentOnHandMadeEdgeCases) {
    constexpr int INT_LO = std::numeric_limits<int>::min();
    constexpr int INT_HI = std::numeric_limits<int>::max();
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double INF = std::numeric_limits<double>::infinity();
    const EdgeCase cases[] = {
        {"a fresh state: every map and list empty", [](GameState&) {}},
        {"every field set", fill_every_field},
        {"empty free-form values",
         [](GameState& s) {
             // Empties the free-form members after filling the rest, so the empty values stand
             // among full neighbours.
             fill_every_field(s);
             s.flags = Json::object();
             s.inventory = Json::object();
             s.recent_option_history = Json::array();
             // A default-made buff next to the filled gym one.
             s.timed_buffs["bare"] = TimedBuff{};
         }},
        {"free-form values that are no object",
         [](GameState& s) {
             // These members are plain Json and can hold any type. The object below names z before
             // a, so its keys must still be sorted although it stands where an array is usual.
             s.inventory = Json::array({1, "two", nullptr});
             s.flags = 42;
             s.recent_option_history = Json::object({{"z", 1}, {"a", Json::array()}});
         }},
        {"extreme whole numbers",
         [=](GameState& s) {
             fill_every_field(s);
             for (int* n : {&s.max_days, &s.current_day, &s.current_hour, &s.money,
                            &s.happiness, &s.health, &s.suspicion, &s.stress,
                            &s.coworker_affinity, &s.friend_affinity, &s.fish_proficiency,
                            &s.qte_success_count, &s.qte_fail_count, &s.near_miss_count,
                            &s.week_qte_fail_count})
                 *n = INT_LO;
             // Overwrites the minimum the loop has just stored, so that one of the plain fields
             // holds the upper limit.
             s.money = INT_HI;
             s.action_total_counts["neg"] = INT_LO;
             s.action_total_counts["pos"] = INT_HI;
             s.action_streak_counts["zero"] = 0;
             s.night_shop_next_day_bonus["money"] = -1;
             s.shop_purchase_counts["x"] = -999999;
             s.timed_buffs["old"] = TimedBuff{"旧", INT_LO, {}, Effects{{"stress", INT_HI}}};
             s.stat_history.push_back({INT_LO, INT_HI, -1, 0, 100, -100, INT_LO});
         }},
        {"number maps: fractions, whole values either side of 1e9, zeros, non-finite",
         [=](GameState& s) {
             s.mode = "hard_30d";
             // 999999999.0 and 1e9 lie on the two sides of the bound in the case's name, and
             // 2147483648.0 and -2147483649.0 are one past what a 32-bit int holds. 0.1 + 0.2 is a
             // different double from 0.3 and takes 17 digits to print exactly. 4503599627370496.5
             // is 2^52 + 0.5, where doubles are 1 apart, so it is stored as a whole number.
             const double values[] = {0.3,    -0.25,       0.1 + 0.2,       1e-7,
                                      5e-324, 999999999.0, -999999999.0,    1e9,
                                      -1e9,   1e9 + 0.5,   123456789.125,   1e21,
                                      1e300,  -0.0,        0.0,             NaN,
                                      INF,    -INF,        2147483648.0,    -2147483649.0,
                                      1.5,    -1.5,        1.0 / 3.0,       4503599627370496.5};
             int i = 0;
             for (double v : values) {
                 // Keys run from k0 to k23, and their sorted order differs from this one: k10
                 // comes before k2.
                 const std::string key = "k" + std::to_string(i++);
                 s.active_day_mods[key] = v;
                 // Negating swaps the two zeros and the two infinities. Doubling moves values
                 // across the bounds: 999999999.0 becomes 1999999998.0, and 1.5 becomes the whole
                 // number 3.0.
                 s.night_shop_next_day_mods[key] = -v;
                 s.timed_buffs["b"].mods[key] = v * 2;
             }
         }},
        {"free-form values of every JSON type",
         [](GameState& s) {
             s.mode = "easy_7d";
             // uint_hi does not fit a signed 64-bit integer, whole_double is a floating value
             // without a fraction, and binary is a nlohmann type that JSON itself does not have.
             s.flags = Json{{"null", nullptr},
                            {"true", true},
                            {"false", false},
                            {"int_lo", std::numeric_limits<std::int64_t>::min()},
                            {"int_hi", std::numeric_limits<std::int64_t>::max()},
                            {"uint_hi", std::numeric_limits<std::uint64_t>::max()},
                            {"zero", 0},
                            {"double", 0.3},
                            {"whole_double", 5.0},
                            {"neg_zero", -0.0},
                            {"nan", std::numeric_limits<double>::quiet_NaN()},
                            {"inf", -std::numeric_limits<double>::infinity()},
                            {"text", "下班！"},
                            {"empty_array", Json::array()},
                            {"empty_object", Json::object()},
                            {"nested", Json{{"z", Json::array({Json::object({{"y", 1}, {"x", 2}}),
                                                              Json::array({Json::array()}),
                                                              nullptr})},
                                            {"a", Json{{"b", Json{{"c", "d"}}}}}}},
                            {"binary", Json::binary({1, 2, 255})}};
             s.inventory = s.flags;
             // Puts the same object inside an array, so its values are also written one level
             // deeper.
             s.recent_option_history = Json::array({s.flags, Json::array({"a", "b"}), 7});
         }},
        {"keys whose byte order differs from insertion order",
         [](GameState& s) {
             s.mode = "normal_15d";
             // By bytes, A, B, Z and _ come before a, and é, 中 and 🐟 come after ~; comparing
             // signed chars would put those three first. "a" is listed twice, so its total count
             // ends at 2 while the plain assignments just repeat.
             for (const char* key : {"b", "a", "B", "_", "aa", "a b", "a", "中", "é", "~", "",
                                     "A", "ab", "a\x7f", "🐟", "Z"}) {
                 s.action_total_counts[key] += 1;
                 s.action_streak_counts[key] = 2;
                 s.daily_action_counts[key] = 3;
                 s.shop_purchase_counts[key] = 4;
                 s.night_shop_next_day_bonus[key] = 5;
                 s.night_shop_next_day_mods[key] = 0.5;
                 s.active_day_mods[key] = 6;
                 s.states[key] = true;
                 s.timed_buffs[key].name = key;
                 s.timed_buffs[key].mods[key] = 0.25;
                 s.timed_buffs[key].start_effects[key] = -1;
                 s.flags[key] = Json{{key, key}, {"x", key}};
                 s.inventory[key] = 1;
             }
         }},
        {"awkward text in every string and key",
         [](GameState& s) {
             fill_every_field(s);
             for (const std::string& t : AWKWARD_TEXTS) {
                 // The mode grows into one string of all the texts, so a sequence cut off at the
                 // end of one text is followed by the first byte of the next.
                 s.mode += t;
                 s.active_states.push_back(t);
                 s.achievements.push_back(t);
                 s.unlocked_actions.push_back(t);
                 s.recent_actions.push_back(t);
                 s.action_total_counts[t] = 1;
                 s.night_shop_next_day_mods[t] = 0.5;
                 s.states[t] = true;
                 // The same text serves as the buff's key, its name, a modifier key and an effect
                 // key.
                 s.timed_buffs[t] = TimedBuff{t, 1, NumberMap{{t, 1.25}}, Effects{{t, 2}}};
                 s.flags[t] = t;
                 s.inventory[t] = Json::array({t, Json{{t, t}}});
             }
         }},
        {"states that are off", [](GameState& s) {
             s.states["on"] = true;
             // The other hand-made cases assign only true, so the false entry is tried here.
             s.states["off"] = false;
         }},
        {"a long stat history",
         [](GameState& s) {
             s.reset_for_new_game("hard_30d");
             // Pushes ten times more than the limit. Money cycles from -3000 to 3000 and the hour
             // from 9 to 17, so the state changes from one push to the next.
             for (int i = 0; i < GameState::STAT_HISTORY_LIMIT + 10; ++i) {
                 s.money = (i % 7 - 3) * 1000;
                 s.current_hour = 9 + i % 9;
                 s.push_recent_action(i % 3 == 0 ? "toilet" : "work_hard");
             }
         }},
        {"deep nesting in the flags",
         [](GameState& s) {
             Json deep = "bottom";
             // Wraps the text 80 times, in an object for even i and an array for odd i, so the
             // outermost layer is an array and "bottom" sits directly under a "k".
             for (int i = 0; i < 80; ++i) deep = i % 2 ? Json::array({deep}) : Json{{"k", deep}};
             s.flags["deep"] = deep;
         }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The log comes before the state that is constructed with it, so it outlives that state.
        NullLog log;
        GameState s(log);
        c.change(s);
        EXPECT_TRUE(writes_document(s));
    }
}

TEST(RunStateWriter, WrapperMembersTakeWhateverTheyAreGiven) {
    NullLog log;
    GameState s(log);
    fill_every_field(s);
    // The state stays the same through both loops; the awkward texts reach the stamp here, and the
    // second loop varies the version alone.
    for (const std::string& saved_at : AWKWARD_TEXTS) {
        SCOPED_TRACE(saved_at);
        EXPECT_TRUE(writes_document(s, saved_at));
    }
    for (const int version : {0, 1, -7, std::numeric_limits<int>::max()}) {
        EXPECT_TRUE(writes_document(s, SAVED_AT, version));
    }
}

// Every string of one or two bytes, and three- and four-byte sequences at the edges of what
// UTF-8 allows, whole, cut short and followed by more text, as values and as keys.
TEST(RunStateWriter, WritesEveryShortByteSequenceAsNlohmannDoes) {
    std::vector<std::string> texts;
    for (int a = 0; a < 256; ++a) {
        // Built from a count and from a braced list, because a string made from a C string would
        // end at a zero byte.
        texts.emplace_back(1, static_cast<char>(a));
        for (int b = 0; b < 256; ++b) texts.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    // Holds the limits UTF-8 sets on a second byte: from 0xa0 after 0xe0, up to 0x9f after 0xed,
    // from 0x90 after 0xf0 and up to 0x8f after 0xf4. The others are plain ASCII or bytes that
    // cannot continue a sequence.
    const unsigned char edges[] = {0x00, 0x41, 0x7f, 0x80, 0x8f, 0x90,
                                   0x9f, 0xa0, 0xbf, 0xc0, 0xc2, 0xff};
    // Leads up to 0xef start three bytes, 0xf0 to 0xf4 start four, and 0xf5 to 0xf7 are not
    // allowed. So the same three bytes may be whole after one lead and cut short after another.
    for (int lead = 0xe0; lead <= 0xf7; ++lead) {
        for (const unsigned char second : edges) {
            for (const unsigned char third : edges) {
                const std::string three = {static_cast<char>(lead), static_cast<char>(second),
                                           static_cast<char>(third)};
                texts.push_back(three);
                texts.push_back(three + "x");
                for (const unsigned char fourth : edges) {
                    texts.push_back(three + static_cast<char>(fourth));
                    // The added bytes are one whole character, which must come through intact
                    // whatever was wrong before it.
                    texts.push_back(three + static_cast<char>(fourth) + "\xe4\xb8\xad");
                }
            }
        }
    }
    NullLog log;
    GameState as_values(log);
    as_values.flags["texts"] = Json::array();
    for (const std::string& t : texts) as_values.flags["texts"].push_back(t);
    EXPECT_TRUE(writes_document(as_values));

    // Appended straight to the members: the texts are distinct, and a by-key insert of this
    // many would take minutes.
    GameState as_keys(log);
    // get_ref gives the member list itself and throws if flags is not an object. The list is not
    // in byte order, as two-byte texts starting with 0xff precede three-byte ones starting with
    // 0xe0, so the sorting is tested as well.
    auto& members = as_keys.flags.get_ref<Json::object_t&>();
    for (const std::string& t : texts) members.emplace_back(t, 1);
    EXPECT_TRUE(writes_document(as_keys));
}

// Random states from pieces of every kind of text and number; the seed is fixed.
class RandomState {
public:
    explicit RandomState(std::uint32_t seed) : _rng(seed) {}

    // All values come from one generator in sequence, so adding, removing or moving a draw changes
    // everything drawn after it, later states included.
    void fill(GameState& s) {
        s.mode = text();
        for (int* n : {&s.max_days, &s.current_day, &s.current_hour, &s.money, &s.happiness,
                       &s.health, &s.suspicion, &s.stress, &s.coworker_affinity,
                       &s.friend_affinity, &s.fish_proficiency, &s.qte_success_count,
                       &s.qte_fail_count, &s.near_miss_count, &s.week_qte_fail_count})
            *n = whole();
        s.is_weekend = pick(2) == 0;
        s.active_states = texts();
        s.achievements = texts();
        s.unlocked_actions = texts();
        s.recent_actions = texts();
        s.inventory = json(0, true);
        s.flags = json(0, true);
        // One time in four this is a value of any type, otherwise an array with a single random
        // element.
        s.recent_option_history = pick(4) == 0 ? json(0, false) : Json::array({json(1, false)});
        for (OrderedMap<int>* m : {&s.action_total_counts, &s.action_streak_counts,
                                   &s.daily_action_counts, &s.shop_purchase_counts,
                                   &s.night_shop_next_day_bonus})
            *m = ints();
        s.night_shop_next_day_mods = decimals();
        s.active_day_mods = decimals();
        // Makes up to three draws, but a repeated key overwrites the earlier buff, so fewer may
        // remain.
        for (int i = pick(4); i > 0; --i)
            s.timed_buffs[text()] = TimedBuff{text(), whole(), decimals(), ints()};
        for (int i = pick(5); i > 0; --i) s.states[text()] = pick(3) != 0;
        // Fills the list directly with up to 29 rows of arbitrary numbers, without going through
        // push_recent_action.
        for (int i = pick(30); i > 0; --i)
            s.stat_history.push_back({whole(), whole(), whole(), whole(), whole(), whole(), whole()});
    }

    std::string text() {
        static const char* const PIECES[] = {
            "a", "Z", "_", " ", "work_hard", "0", "~", "\x7f", "\"", "\\", "/", "\t", "\n",
            "\x01", "\x1f", "摸", "鱼", "é", "🐟", "\xe2\x80\xa8", "\x80", "\xc3", "\xe6\x91",
            "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc0\xaf", "\xff"};
        std::string out;
        // Joins up to five pieces. Broken ones can meet and form a valid character, as \xe6\x91
        // followed by \x80 does, or stay broken.
        for (int i = pick(6); i > 0; --i) out += PIECES[pick(std::size(PIECES))];
        // The zero byte is added by itself, because the pieces are appended as C strings and would
        // end before it.
        if (pick(10) == 0) out.push_back('\0');
        return out;
    }

private:
    // Gives 0 to n - 1. n must be at least 1, since 0 - 1 wraps round to the largest size_t.
    int pick(std::size_t n) {
        return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(_rng));
    }

    int whole() {
        // Four equally likely sources: 0 to 100, -999 to 0, the full int range, and one of its two
        // ends.
        switch (pick(4)) {
            case 0: return pick(101);
            case 1: return -pick(1000);
            case 2: return std::uniform_int_distribution<int>(std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max())(_rng);
            default: return pick(2) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        }
    }

    double decimal() {
        switch (pick(5)) {
            case 0: return pick(200) - 100;
            // Eighths from -125 to 125, which binary holds exactly, such as 0.125.
            case 1: return (pick(2001) - 1000) / 8.0;
            case 2: return std::uniform_real_distribution<double>(-2e9, 2e9)(_rng);
            // Exponents from -1075 to 1024 spread the values over the whole double range, from
            // results so small that they round to zero up to the largest magnitudes.
            case 3: return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(_rng), pick(2100) - 1075);
            default: {
                const double odd[] = {std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(), -0.0, 1e9, -1e9,
                                      999999999.0, std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::denorm_min()};
                return odd[pick(std::size(odd))];
            }
        }
    }

    // Joins two 32-bit draws. The cast precedes the shift because the generator's result type may
    // be no wider than 32 bits.
    std::uint64_t wide() { return static_cast<std::uint64_t>(_rng()) << 32 | _rng(); }

    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (int i = pick(5); i > 0; --i) out.push_back(text());
        return out;
    }

    OrderedMap<int> ints() {
        OrderedMap<int> out;
        for (int i = pick(6); i > 0; --i) out[text()] = whole();
        return out;
    }

    NumberMap decimals() {
        NumberMap out;
        for (int i = pick(6); i > 0; --i) out[text()] = decimal();
        return out;
    }

    // With object set the result is an object whatever the depth. Otherwise, from depth 4 on,
    // pick(6) leaves out both containers, so the recursion started at depth 0 ends there.
    Json json(int depth, bool object) {
        const int kind = object ? 7 : pick(depth >= 4 ? 6 : 8);
        switch (kind) {
            case 0: return nullptr;
            case 1: return pick(2) == 0;
            // A shift of 0 to 63 bits gives small numbers as good a chance as huge ones. The
            // result is negative only when the shift is 0 and the top bit is set.
            case 2: return static_cast<std::int64_t>(wide() >> pick(64));
            // Kept unsigned, so values above the signed 64-bit maximum occur too.
            case 3: return wide() >> pick(64);
            case 4: return decimal();
            case 5: return text();
            case 6: {
                Json out = Json::array();
                for (int i = pick(4); i > 0; --i) out.push_back(json(depth + 1, false));
                return out;
            }
            default: {
                Json out = Json::object();
                for (int i = pick(6); i > 0; --i) out[text()] = json(depth + 1, false);
                return out;
            }
        }
    }

    // mt19937 gives the same numbers everywhere, but the distributions drawn from it may differ
    // between standard libraries, so a seed repeats its states only with the same one.
    std::mt19937 _rng;
};

TEST(RunStateWriter, MatchesTheDocumentOnRandomStates) {
    // Shared by all the rounds, so state i depends on the draws before it and can be reached again
    // only by starting from 0.
    RandomState random(20240506);
    for (int i = 0; i < 400; ++i) {
        NullLog log;
        GameState s(log);
        random.fill(s);
        const std::string saved_at = random.text();
        // The version runs from -200 to 199, which covers negative numbers and zero.
        const auto same = writes_document(s, saved_at, i - 200);
        ASSERT_TRUE(same) << "state " << i;
    }
}

}  // namespace
}  // namespace deskfish
