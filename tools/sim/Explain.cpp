/*
 * Tells what the rules would do next with one saved run. explain_file reads a save or a bare run
 * state, loads it through HeadlessGame, and fills an Explanation with the ending as things stand,
 * the boss-check chance after each unlocked action, how often each option is offered, and the
 * pending achievements. Trials run on copies of the loaded state, so none influences another.
 * explanation_table and explanation_json only format the finished Explanation.
 */
#include "Explain.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "HeadlessGame.h"
#include "rules/AchievementResolver.h"
#include "rules/ActionResolver.h"
#include "rules/DataLoader.h"
#include "rules/EndingResolver.h"
#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/OptionGenerator.h"
#include "rules/Files.h"
#include "rules/SaveManager.h"

namespace deskfish::sim {

namespace {

// With 400 draws the shares move in steps of 0.25 %.
constexpr int OFFER_SAMPLES = 400;

// Always the lowest outcome: every chance above zero triggers, so the check reports it.
class LowestRandom final : public Random {
public:
    // Being below any positive chance, 0.0 makes a check of the form "draw below chance" succeed
    // whenever it can.
    double uniform() override { return 0.0; }
    int range(int lo, int) override { return lo; }
};

}  // namespace

// On failure it returns false with `error` set and leaves `out` as it was, because `out` is first
// written after the run has loaded.
bool explain_file(const std::filesystem::path& path, const std::filesystem::path& resources,
                  Explanation& out, std::string& error) {
    // Plain files only, and never more than a save can be: a FIFO would block for ever and a
    // directory would read as an empty text.
    const DiskFiles dir(path.parent_path().empty() ? "." : path.parent_path());
    // The file is read by name from its parent directory; a bare name such as "run.json" has an
    // empty parent, for which "." stands in.
    const ReadResult read = dir.read_bounded(path.filename().string(), SaveManager::MAX_FILE_BYTES);
    if (!read.ok) {
        switch (read.error_code) {
        case EISDIR: error = path.string() + " is a directory, not a save file"; break;
        case EINVAL: error = path.string() + " is not a regular file"; break;
        case EFBIG:
            error = path.string() + " is larger than " +
                    std::to_string(SaveManager::MAX_FILE_BYTES) + " bytes, not a save file";
            break;
        default: error = "cannot read " + path.string() + ": " + error_text(read.error_code);
        }
        return false;
    }
    Json doc;
    std::string parse_error;
    // Valid JSON that is not an object, such as a list, is refused as well, then without a parse
    // error to quote.
    if (!SaveManager::parse_document(read.text, doc, &parse_error) || !doc.is_object()) {
        error = path.string() + " is not a JSON object" +
                (parse_error.empty() ? "" : ": " + parse_error);
        return false;
    }
    // A bare state goes into the save's envelope, so both load through the same checks.
    if (!doc.contains("state")) {
        // A "mode" key is what marks a bare state; without it there is nothing to load.
        if (!doc.contains("mode")) {
            error = path.string() +
                    " holds neither a run save nor a run state (no \"state\" or \"mode\")";
            return false;
        }
        Json wrapped = Json::object();
        // The envelope carries the current version, so a bare state is taken to be in today's
        // format.
        wrapped["version"] = SaveManager::SAVE_VERSION;
        wrapped["state"] = std::move(doc);
        doc = std::move(wrapped);
    }

    HeadlessGame game(resources);
    if (!game.ok()) {
        error = "cannot load the game data: " + game.load_error();
        return false;
    }
    std::vector<std::string> warnings;
    // The document goes back to text so that it passes through the game's own loading.
    if (!game.load_run_text(doc.dump(), warnings)) {
        error = path.string() + " does not load as a run save" +
                (warnings.empty() ? "" : ": " + warnings.front());
        return false;
    }
    const Services& s = game.services();
    const GameState& state = *s.state;
    out = Explanation{};
    // Set after the reset above, which would otherwise wipe the warnings.
    out.load_warnings = std::move(warnings);
    out.mode = state.mode;
    out.day = state.current_day;
    out.hour = state.current_hour;

    const EndingRecord ending = s.endings->resolve_ending(state);
    out.ending_id = ending.id;
    out.ending_title = ending.title;
    out.ending_rarity = ending.rarity;

    NullLog quiet;
    LowestRandom lowest;
    for (const std::string& id : state.unlocked_actions) {
        // A fresh copy for each action, so effects do not pile up from one to the next. Both
        // resolvers get the same copy, and the action is applied first, so the boss check sees its
        // effect.
        GameState scratch = state;
        ActionResolver actions(scratch, *s.data, quiet);
        EventResolver events(scratch, lowest, quiet);
        actions.apply_action(id);
        const BossCheckResult check = events.resolve_boss_check(id);
        // A check that did not trigger even on the lowest draw has no chance at all, so it is
        // recorded as 0.
        out.chances.push_back({id, check.triggered ? check.probability.value_or(0.0) : 0.0});
    }

    std::map<std::string, int> offered;
    for (int i = 0; i < OFFER_SAMPLES; ++i) {
        GameState scratch = state;
        // The seeds run from 1 to 400, so the same state and data give the same shares each time.
        StdRandom random(static_cast<std::uint64_t>(i) + 1);
        OptionGenerator options(scratch, *s.data, random, quiet);
        // One draw can offer several options and each is counted, so the shares may add up to more
        // than 1. An option seen in 100 of the 400 draws gets 0.25.
        for (const std::string& id : options.generate_options()) ++offered[id];
    }
    out.offer_samples = OFFER_SAMPLES;
    for (const auto& [id, n] : offered)
        out.offers.push_back({id, static_cast<double>(n) / OFFER_SAMPLES});
    // The map delivers the ids in sorted order, and the stable sort keeps that order among equal
    // shares.
    std::stable_sort(out.offers.begin(), out.offers.end(),
                     [](const OfferShare& a, const OfferShare& b) { return a.share > b.share; });

    out.pending_achievements = s.achievements->pending_ids();
    return true;
}

// Chances and shares are fractions and are multiplied by 100 here: 0.25 prints as 25.0%.
std::string explanation_table(const Explanation& e) {
    std::string out = fmt::format("mode {}  day {}  hour {}\n", e.mode, e.day, e.hour);
    for (const std::string& w : e.load_warnings) out += "load warning: " + w + "\n";
    out += fmt::format("ending now: {} ({})  {}\n", e.ending_id, e.ending_rarity, e.ending_title);
    out += "\naction               boss-check chance next turn (after the action, before its events)\n";
    for (const ActionChance& c : e.chances)
        out += fmt::format("{:<20} {:6.1f}%\n", c.action, 100 * c.boss_chance);
    out += fmt::format("\noptions the generator offers (share of {} draws)\n", e.offer_samples);
    for (const OfferShare& o : e.offers)
        out += fmt::format("{:<20} {:6.1f}%\n", o.action, 100 * o.share);
    out += "\npending achievements: ";
    if (e.pending_achievements.empty()) out += "none";
    for (std::size_t i = 0; i < e.pending_achievements.size(); ++i)
        out += (i ? ", " : "") + e.pending_achievements[i];
    out += "\n";
    return out;
}

// Keeps chances and shares as fractions from 0 to 1, unlike the table, and keys them by action id,
// so the order of the offers by share is not carried over.
Json explanation_json(const Explanation& e) {
    Json j = Json::object();
    j["mode"] = e.mode;
    j["day"] = e.day;
    j["hour"] = e.hour;
    j["ending"] = {{"id", e.ending_id}, {"title", e.ending_title}, {"rarity", e.ending_rarity}};
    Json chances = Json::object();
    for (const ActionChance& c : e.chances) chances[c.action] = c.boss_chance;
    j["boss_check_chance"] = std::move(chances);
    Json offers = Json::object();
    for (const OfferShare& o : e.offers) offers[o.action] = o.share;
    j["offer_share"] = std::move(offers);
    j["offer_samples"] = e.offer_samples;
    j["pending_achievements"] = e.pending_achievements;
    j["load_warnings"] = e.load_warnings;
    return j;
}

}  // namespace deskfish::sim
