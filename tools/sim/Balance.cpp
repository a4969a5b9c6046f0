/*
 * Plays every policy in each chosen mode and judges whether the action table is neither too easy
 * nor too harsh. play_balance gathers the simulation reports into a BalanceSet, adding on request
 * a player whose temporary copy of the data offers only hard work. balance_goals measures such a
 * set against fixed limits and, if given, a baseline set. balance_markdown and balance_json both
 * call it and put its verdicts beside the figures. A set can be incomplete when the error string
 * comes back filled, so callers check that before judging.
 */
#include "Balance.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "rules/DataLoader.h"
#include "rules/EndingResolver.h"

namespace deskfish::sim {

namespace {

namespace fs = std::filesystem;

// The two modes the menus start: the goals are theirs.
constexpr const char* GOAL_MODES[] = {"easy_7d", "normal_15d"};
// The limits are fractions, not per cents, and a figure exactly on a limit still meets its goal.
constexpr double MAX_AT_EASE = 0.30;
constexpr double MIN_IN_DANGER = 0.05;
constexpr double MAX_CAREFUL_LOST = 0.05;
constexpr Policy CAREFUL[] = {Policy::cautious, Policy::diligent};
// Tension in the menu modes must not be bought with a harsher thirty days: with the baseline,
// no player there may lose more than this much more of its runs.
constexpr const char* LONG_MODE = "hard_30d";
// Measured in points, not in proportion: going from 5 % to 7 % of runs lost is 2 points more and
// passes.
constexpr double MAX_LONG_MODE_EXTRA_LOST = 0.03;

// An empty whole gives 0 instead of a division by zero. A report without counted turns therefore
// has no danger either, and misses the danger goal.
double share(long long part, long long whole) {
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

// With nothing to average the result is 0, so a player who was never in danger shows 0.0 as the
// first danger day.
double mean(long long sum, long long n) {
    return n > 0 ? static_cast<double>(sum) / n : 0.0;
}

// Runs that were played to an end. The averages per run divide by this, while the shares of fired,
// collapsed and other endings divide by all runs.
long long played(const SimulationReport& r) {
    return r.runs - r.failed_runs;
}

double at_ease(const SimulationReport& r) {
    return share(r.tension.at_ease, r.tension.turns_from_day_2);
}

double in_danger(const SimulationReport& r) {
    return share(r.tension.in_danger, r.tension.turns_from_day_2);
}

// Fired and collapsed count together as lost, out of all runs, failed ones included.
double lost(const SimulationReport& r) {
    return share(r.fired + r.collapsed, r.runs);
}

// One pair that falls short of a goal, with its figure to a tenth of a per cent.
std::string miss(const std::string& mode, const std::string& player, double fraction) {
    return fmt::format("{} {} {:.1f} %", mode, player, 100 * fraction);
}

// A share in per cent, as many digits as a small figure needs to show at all.
std::string percent(double fraction) {
    // Gives 0.3 as "30", 0.005 as "0.5" and 0.0004 as "0.04". Only an exact zero prints as "0"; a
    // figure too small for two decimals still shows as "0.00".
    const double p = 100 * fraction;
    if (p == 0) return "0";
    if (p >= 1) return fmt::format("{:.0f}", p);
    if (p >= 0.1) return fmt::format("{:.1f}", p);
    return fmt::format("{:.2f}", p);
}

// An ending that never came up may be absent from the map, which counts as 0.
long long ending_count(const SimulationReport& r, std::string_view id) {
    const auto it = r.endings.find(std::string(id));
    return it == r.endings.end() ? 0 : it->second;
}

// Endings that some player reached in `mode`.
std::set<std::string> reached(const BalanceSet& set, const std::string& mode) {
    // Merges the endings of all players, the work-only one included. A mode that was not played
    // gives an empty set, and the set's sorted order is the order in which misses are later
    // listed.
    std::set<std::string> out;
    if (const ModeReports* m = set.find(mode))
        for (const auto& [player, report] : m->players)
            for (const auto& [id, n] : report.endings)
                if (n > 0) out.insert(id);
    return out;
}

// One row per mode and player. The header's columns and the arguments of the format call must be
// kept in the same order, as nothing ties them together.
std::string tension_table(const BalanceSet& set) {
    std::string out =
        "| mode | player | at ease | happiness ≥ 90 | stress ≤ 10 | in danger | health, stress, "
        "suspicion, money | runs ever in danger | first danger day | fired | collapsed | "
        "earned | spent | money at the end |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& [mode, players] : set.modes) {
        for (const auto& [player, r] : players) {
            // The work-only player has no choice to make, so its tension says nothing about the
            // balance of the table.
            if (player == WORK_ONLY) continue;
            const TensionSums& t = r.tension;
            // Turn shares divide by this count, which begins with day 2; the columns about runs
            // and money have their own divisors.
            const long long n = t.turns_from_day_2;
            out += fmt::format(
                "| `{}` | {} | {} | {} | {} | {} | {}, {}, {}, {} | {} | {:.1f} | {} | {} | {:.0f} | "
                "{:.0f} | {:.0f} |\n",
                mode, player, percent(share(t.at_ease, n)), percent(share(t.happy, n)),
                percent(share(t.calm, n)), percent(share(t.in_danger, n)), percent(share(t.danger_health, n)),
                percent(share(t.danger_stress, n)), percent(share(t.danger_suspicion, n)),
                percent(share(t.danger_money, n)), percent(share(t.runs_with_danger, played(r))),
                mean(t.first_danger_day, t.runs_with_danger), percent(share(r.fired, r.runs)),
                percent(share(r.collapsed, r.runs)), mean(t.money.earned(), played(r)),
                mean(t.money.spent(), played(r)), mean(t.money_at_end, played(r)));
        }
    }
    return out;
}

// Unlike the tension table, this one has a row for the work-only player too.
std::string endings_table(const BalanceSet& set) {
    std::string out =
        "| mode | player | fired | collapsed | endings (% of runs) |\n|---|---|---|---|---|\n";
    for (const auto& [mode, players] : set.modes) {
        for (const auto& [player, r] : players) {
            std::vector<std::pair<long long, std::string>> shown;
            for (const EndingDef& def : EndingResolver::ALL_ENDINGS) {
                // Game-over endings stay out of the list, since the fired and collapsed columns
                // already tell how many runs were lost.
                if (EndingResolver::is_game_over(def.id)) continue;
                const long long n = ending_count(r, def.id);
                // Keeps endings with at least 1 % of the runs: out of 2000 runs, 20 are enough and
                // 19 are not.
                if (share(n, r.runs) >= 0.01) shown.emplace_back(n, std::string(def.id));
            }
            // The stable sort leaves endings with equal counts in the order of ALL_ENDINGS, so the
            // same reports print the same table.
            std::stable_sort(shown.begin(), shown.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            std::string list;
            for (const auto& [n, id] : shown)
                list += (list.empty() ? "" : ", ") + id + " " + percent(share(n, r.runs));
            out += fmt::format("| `{}` | {} | {} | {} | {} |\n", mode, player, percent(share(r.fired, r.runs)),
                               percent(share(r.collapsed, r.runs)), list);
        }
    }
    return out;
}

// Endings are the rows and modes the columns. The header and the rule under it grow in one loop so
// that they keep the same number of columns.
std::string best_player_table(const BalanceSet& set) {
    std::string out = "| ending |";
    std::string rule = "|---|";
    for (const auto& [mode, players] : set.modes) {
        out += " `" + mode + "` |";
        rule += "---|";
    }
    out += "\n" + rule + "\n";
    for (const EndingDef& def : EndingResolver::ALL_ENDINGS) {
        out += "| `" + std::string(def.id) + "` |";
        for (const auto& [mode, players] : set.modes) {
            std::string best;
            // Starting at 0 with a strict comparison leaves `best` empty when nobody reached the
            // ending, which prints a dash. On a tie the earlier player stays.
            double best_share = 0;
            for (const auto& [player, r] : players) {
                const double s = share(ending_count(r, def.id), r.runs);
                if (s > best_share) {
                    best_share = s;
                    best = player;
                }
            }
            out += best.empty() ? " — |" : " " + best + " " + percent(best_share) + " |";
        }
        out += "\n";
    }
    return out;
}

// Relies on `met`, which balance_goals sets only at its end. A failed goal prints as its name, a
// dash, and then its misses parted by semicolons.
std::string goal_list(const std::vector<BalanceGoal>& goals) {
    std::string out;
    for (const BalanceGoal& g : goals) {
        out += "- " + std::string(g.met ? "met" : "**not met**") + ": " + g.name;
        for (std::size_t i = 0; i < g.misses.size(); ++i)
            out += (i == 0 ? " — " : "; ") + g.misses[i];
        out += "\n";
    }
    return out;
}

// The goal starts out as not met and without misses.
BalanceGoal named(std::string name) {
    BalanceGoal goal;
    goal.name = std::move(name);
    return goal;
}

// The outcome of creating the directory is not looked at by itself: if it failed, the copy fails
// as well, and that error is reported.
bool copy_file(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) error = "cannot copy " + from.string() + ": " + ec.message();
    return !ec;
}

}  // namespace

// The pointer leads into `modes`, so it is good only as long as that vector is not changed. A mode
// that was not played gives null.
const ModeReports* BalanceSet::find(const std::string& mode) const {
    for (const ModeReports& m : modes)
        if (m.mode == mode) return &m;
    return nullptr;
}

BalanceSet play_balance(const BalanceOptions& o, const fs::path& resources, std::string& error) {
    BalanceSet set;
    fs::path work_only;
    if (o.work_only_runs > 0) {
        // The process id in the name keeps two balance runs at the same time from sharing, and
        // deleting, one directory.
        work_only = fs::temp_directory_path() / fmt::format("deskfish-work-only-{}", ::getpid());
        if (!write_work_only_resources(resources, work_only, error)) return set;
    }
    // Plays one player and appends its report to the newest mode, so the mode must be pushed
    // before the first call. The label is separate from the policy because the work-only player
    // uses the random policy under its own name.
    const auto play = [&](const std::string& mode, Policy policy, int runs, const fs::path& root,
                          const std::string& label) {
        SimulateOptions s{.mode = mode,
                          .runs = runs,
                          .policy = policy,
                          .qte_win = o.qte_win,
                          .jobs = o.jobs,
                          .seed = o.seed,
                          .resources = root};
        SimulationReport report = simulate(s, error);
        // Runs that could not be played out count as an error even if the simulation as a whole
        // reported none; an earlier error is not overwritten.
        if (error.empty() && report.failed_runs > 0)
            error = mode + " " + label + ": " + report.first_failure;
        // The report is kept even after an error, so the set shows how far the play got.
        set.modes.back().players.push_back({label, std::move(report)});
        return error.empty();
    };
    for (const std::string& mode : o.modes) {
        set.modes.push_back({mode, {}});
        // The break leaves only this inner loop. The error checks below then skip the work-only
        // player and end the loop over modes.
        for (Policy policy : POLICIES)
            if (!play(mode, policy, o.runs, resources, policy_name(policy))) break;
        // With one action on offer the policy hardly matters. This player comes last, which is the
        // order ModeReports promises.
        if (error.empty() && o.work_only_runs > 0)
            play(mode, Policy::random, o.work_only_runs, work_only, WORK_ONLY);
        if (!error.empty()) break;
    }
    // Reached after a failed simulation too, since the loops above break instead of returning. The
    // error code is ignored so that a leftover directory does not spoil a finished result.
    if (!work_only.empty()) {
        std::error_code ec;
        fs::remove_all(work_only, ec);
    }
    return set;
}

// Collects the misses of each goal first and derives `met` from them at the end. The first three
// goals are in every result; the others appear only when the modes or the baseline they need are
// there.
std::vector<BalanceGoal> balance_goals(const BalanceSet& now, const BalanceSet* before) {
    BalanceGoal ease = named(fmt::format("at ease on at most {} % of the turns from day 2", percent(MAX_AT_EASE)));
    BalanceGoal danger = named(fmt::format("in danger on at least {} % of the turns from day 2", percent(MIN_IN_DANGER)));
    BalanceGoal careful = named(fmt::format("cautious and diligent fired or collapsed in at most {} % of their runs",
                                           percent(MAX_CAREFUL_LOST)));
    for (const char* mode : GOAL_MODES) {
        const ModeReports* m = now.find(mode);
        // A menu mode that was not asked for adds no misses.
        if (!m) continue;
        for (const auto& [player, r] : m->players) {
            if (player == WORK_ONLY) continue;
            if (at_ease(r) > MAX_AT_EASE)
                ease.misses.push_back(miss(mode, player, at_ease(r)));
            if (in_danger(r) < MIN_IN_DANGER)
                danger.misses.push_back(miss(mode, player, in_danger(r)));
        }
        for (const auto& [player, r] : m->players) {
            // A named copy: clang 14 cannot capture a structured binding.
            const std::string& name = player;
            // Policies are matched by their printed name, because a PlayerReport keeps only the
            // label.
            const bool is_careful = std::any_of(std::begin(CAREFUL), std::end(CAREFUL),
                                                [&](Policy p) { return name == policy_name(p); });
            if (is_careful && lost(r) > MAX_CAREFUL_LOST)
                careful.misses.push_back(miss(mode, player, lost(r)));
        }
    }
    std::vector<BalanceGoal> goals = {ease, danger, careful};

    // This goal is about one mode, so it is left out altogether when that mode was not played.
    if (now.find("normal_15d")) {
        BalanceGoal all = named("every ending reached in `normal_15d` by some player, the work-only one included");
        const std::set<std::string> seen = reached(now, "normal_15d");
        for (const EndingDef& def : EndingResolver::ALL_ENDINGS)
            if (!seen.count(std::string(def.id))) all.misses.emplace_back(def.id);
        goals.push_back(all);
    }
    if (before) {
        BalanceGoal kept = named("no ending the baseline reached in a mode is out of reach there now");
        for (const auto& [mode, players] : before->modes) {
            // Only modes present in both sets can be compared.
            if (!now.find(mode)) continue;
            const std::set<std::string> seen = reached(now, mode);
            // Takes what the baseline reached and today's set did not: with a and b before and b
            // and c now, only a is a miss.
            for (const std::string& id : reached(*before, mode))
                if (!seen.count(id)) kept.misses.push_back(mode + " " + id);
        }
        goals.push_back(kept);

        const ModeReports* was = before->find(LONG_MODE);
        const ModeReports* is = now.find(LONG_MODE);
        if (was && is) {
            BalanceGoal harsher = named(fmt::format(
                "no player in `{}` fired or collapsed in more than {} points more of its runs "
                "than with the baseline",
                LONG_MODE, percent(MAX_LONG_MODE_EXTRA_LOST)));
            for (const auto& [player, r] : is->players) {
                // Players are paired by name, the work-only one included. One who is missing from
                // the baseline has nothing to be compared with and adds no miss.
                for (const auto& [old_player, old_r] : was->players) {
                    if (old_player != player) continue;
                    // Going from 10 % to 14 % lost gives 0.04, above the limit, and is listed as
                    // "14.0 % (was 10.0 %)". A player who loses fewer runs than before gets a
                    // negative figure and passes.
                    const double extra = lost(r) - lost(old_r);
                    if (extra > MAX_LONG_MODE_EXTRA_LOST)
                        harsher.misses.push_back(fmt::format("{} {} {:.1f} % (was {:.1f} %)", LONG_MODE, player,
                                                             100 * lost(r), 100 * lost(old_r)));
                }
            }
            goals.push_back(harsher);
        }
    }
    // Must come after every miss has been added, since a goal is met exactly when its list is
    // empty.
    for (BalanceGoal& g : goals) g.met = g.misses.empty();
    return goals;
}

std::string balance_markdown(const BalanceOptions& o, const BalanceSet& now,
                             const BalanceSet* before) {
    std::string out = fmt::format("{} runs per player (work-only {}), mini-games won {} %, seed {}\n\n", o.runs,
                                  o.work_only_runs, percent(o.qte_win), o.seed);
    // A baseline adds its own tension table ahead of the current one. The ending tables further
    // down show only the current set.
    if (before) out += "### Baseline\n\n" + tension_table(*before) + "\n### Now\n\n";
    out += tension_table(now);
    out += "\n### Goals\n\n" + goal_list(balance_goals(now, before));
    out += "\n### Endings\n\n" + endings_table(now);
    out += "\n### Which player reaches which ending\n\n" + best_player_table(now);
    return out;
}

Json balance_json(const BalanceOptions& o, const BalanceSet& now, const BalanceSet* before) {
    // Reports are nested by mode and then by player label, and an empty set gives an empty object,
    // not null.
    const auto reports = [](const BalanceSet& set) {
        Json j = Json::object();
        for (const auto& [mode, players] : set.modes)
            for (const auto& [player, r] : players) j[mode][player] = report_json(r);
        return j;
    };
    Json j = Json::object();
    j["runs"] = o.runs;
    j["work_only_runs"] = o.work_only_runs;
    j["qte_win"] = o.qte_win;
    j["seed"] = o.seed;
    j["now"] = reports(now);
    // The key is missing without a baseline, so readers must test for it.
    if (before) j["baseline"] = reports(*before);
    Json goals = Json::array();
    // The goals are worked out afresh from the same sets as in the Markdown, so both outputs give
    // the same verdicts.
    for (const BalanceGoal& g : balance_goals(now, before))
        goals.push_back({{"goal", g.name}, {"met", g.met}, {"misses", g.misses}});
    j["goals"] = std::move(goals);
    return j;
}

// Copies four tables unchanged and rewrites the fifth, the actions, so that the result can stand
// in as a resource root. It stops at the first failure, with `error` set.
bool write_work_only_resources(const fs::path& from, const fs::path& to, std::string& error) {
    for (const char* table : {DataLoader::EVENTS_PATH, DataLoader::STATES_PATH,
                              DataLoader::ENDINGS_PATH, DataLoader::OPTION_GENERATION_PATH})
        if (!copy_file(from / table, to / table, error)) return false;
    std::ifstream in(from / DataLoader::ACTIONS_PATH);
    // Parsing without exceptions turns a missing file and broken JSON alike into a discarded
    // value, so one check covers both.
    Json actions = Json::parse(in, nullptr, false);
    if (actions.is_discarded() || !actions.contains("actions")) {
        error = "cannot read " + (from / DataLoader::ACTIONS_PATH).string();
        return false;
    }
    // Only the first slot is left, so every turn is hard work.
    for (Json& action : actions["actions"])
        if (action.value("id", "") != "work_hard") action["difficulty"] = Json::array();
    // A directory that cannot be made shows up as a stream that does not open, which the check
    // after writing reports.
    std::error_code ec;
    fs::create_directories((to / DataLoader::ACTIONS_PATH).parent_path(), ec);
    std::ofstream out(to / DataLoader::ACTIONS_PATH);
    out << actions.dump(1, '\t') << "\n";
    if (!out) error = "cannot write " + (to / DataLoader::ACTIONS_PATH).string();
    return static_cast<bool>(out);
}

}  // namespace deskfish::sim
