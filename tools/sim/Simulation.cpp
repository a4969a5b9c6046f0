/*
 * Plays a batch of game runs across worker threads and condenses them into one report, rendered as
 * a text table or as JSON. Each worker adds its runs to a private partial report, and once the
 * threads are joined the parts are merged. Reports hold raw sums and counts, with averages and
 * rates worked out only while rendering, which is what lets parts be combined by plain addition.
 * Failed runs count toward the general totals but not toward endings, days or tension, so the
 * renderers use two different run counts as divisors.
 */
#include "Simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "rules/EndingResolver.h"
#include "rules/Log.h"

namespace deskfish::sim {

namespace {

bool is_fired(const std::string& ending) {
    return ending == "fired" || ending == "speedrun_fired";
}

// Gives a fraction from 0 to 1 for a part within its whole, so 1 of 4 is 0.25; the table
// multiplies by 100. An empty whole yields 0 instead of dividing by zero.
double share(long long part, long long whole) {
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

// The cast keeps the division from truncating: a sum of 5 over 2 gives 2.5. With nothing counted
// the result is 0.
double mean(long long sum, long long n) {
    return n > 0 ? static_cast<double>(sum) / n : 0.0;
}

}  // namespace

void TensionSums::add(const RunTension& r) {
    turns_from_day_2 += r.turns_from_day_2;
    happy += r.happy;
    calm += r.calm;
    at_ease += r.at_ease;
    in_danger += r.in_danger;
    danger_health += r.danger_health;
    danger_stress += r.danger_stress;
    danger_suspicion += r.danger_suspicion;
    danger_money += r.danger_money;
    // A day of 0 marks a run without danger, which must stay out of both the sum and its divisor.
    // Runs with first danger days 3, 0 and 5 give 8 over 2 runs, an average of day 4.
    if (r.first_danger_day > 0) {
        ++runs_with_danger;
        first_danger_day += r.first_danger_day;
    }
    money_at_end += r.money_at_end;
    money.merge(r.money);
}

// Adds sums that were already filtered by add, so the danger day needs no test here. Simulate
// merges even with one job, so a field added to the struct but left out here would stay at its
// default in the final report.
void TensionSums::merge(const TensionSums& o) {
    turns_from_day_2 += o.turns_from_day_2;
    happy += o.happy;
    calm += o.calm;
    at_ease += o.at_ease;
    in_danger += o.in_danger;
    danger_health += o.danger_health;
    danger_stress += o.danger_stress;
    danger_suspicion += o.danger_suspicion;
    danger_money += o.danger_money;
    runs_with_danger += o.runs_with_danger;
    first_danger_day += o.first_danger_day;
    money_at_end += o.money_at_end;
    money.merge(o.money);
}

void SimulationReport::add(const RunResult& run) {
    const int unlocked = static_cast<int>(run.achievements.size());
    // The first run sets both bounds; starting from the default 0 would pin the minimum there.
    // This relies on runs still being the old count, so it must come before the increment.
    achievements_min = runs == 0 ? unlocked : std::min(achievements_min, unlocked);
    achievements_max = runs == 0 ? unlocked : std::max(achievements_max, unlocked);
    ++runs;
    turns += run.turns;
    qte_played += run.qte_played;
    qte_won += run.qte_won;
    achievements += unlocked;
    log_errors += run.log_errors;
    // A run counts as finished only with no error, exactly one end screen and an ending id.
    // Everything added above includes failed runs, while everything below leaves them out.
    if (!run.error.empty() || run.end_screens != 1 || run.ending_id.empty()) {
        ++failed_runs;
        // Only the earliest failure this report meets is kept as a sample; the rest are just
        // counted.
        if (first_failure.empty())
            first_failure = run.error.empty() ? "run ended more than once" : run.error;
        return;
    }
    ++endings[run.ending_id];
    if (is_fired(run.ending_id)) ++fired;
    if (run.ending_id == "collapsed") ++collapsed;
    for (const std::string& id : run.achievements) ++achievement_counts[id];
    tension.add(run.tension);
    for (const DayStats& d : run.days) {
        // Indexing creates a zeroed entry the first time a day is seen. A run adds only to the
        // days it recorded, so each day needs its own run count: if 100 runs close day 1 and 40
        // close day 9, the day 9 averages divide by 40.
        DaySums& sums = days[d.day];
        ++sums.runs;
        sums.happiness += d.happiness;
        sums.stress += d.stress;
        sums.suspicion += d.suspicion;
        sums.health += d.health;
        sums.money += d.money;
    }
}

void SimulationReport::merge(const SimulationReport& o) {
    // A worker that got no runs still has a minimum of 0, which would wrongly become the merged
    // minimum. This happens, for instance, when there are more jobs than runs.
    if (o.runs == 0) return;
    // An empty target takes the other side's bounds as they are, for the same reason; both tests
    // need runs from before the addition below.
    achievements_min =
        runs == 0 ? o.achievements_min : std::min(achievements_min, o.achievements_min);
    achievements_max =
        runs == 0 ? o.achievements_max : std::max(achievements_max, o.achievements_max);
    runs += o.runs;
    turns += o.turns;
    qte_played += o.qte_played;
    qte_won += o.qte_won;
    achievements += o.achievements;
    fired += o.fired;
    collapsed += o.collapsed;
    failed_runs += o.failed_runs;
    log_errors += o.log_errors;
    // The target's own failure wins, so the order of merging decides which message survives.
    if (first_failure.empty()) first_failure = o.first_failure;
    for (const auto& [id, n] : o.endings) endings[id] += n;
    for (const auto& [id, n] : o.achievement_counts) achievement_counts[id] += n;
    tension.merge(o.tension);
    for (const auto& [day, s] : o.days) {
        DaySums& t = days[day];
        t.runs += s.runs;
        t.happiness += s.happiness;
        t.stress += s.stress;
        t.suspicion += s.suspicion;
        t.health += s.health;
        t.money += s.money;
    }
}

// Blocks until every worker is done. Options and elapsed time are filled in here because merge
// does not carry them.
SimulationReport simulate(const SimulateOptions& options, std::string& error) {
    // Zero or negative job counts fall back to one worker.
    const int jobs = std::max(1, options.jobs);
    // One slot per worker, sized before any thread starts and never resized, so each thread can
    // write to its own element without a lock.
    std::vector<SimulationReport> parts(static_cast<std::size_t>(jobs));
    std::atomic<int> next{0};
    std::mutex error_mutex;
    const auto started = std::chrono::steady_clock::now();

    const auto worker = [&](std::size_t slot) {
        // Every worker builds its own game, so the loading time is part of the measured seconds.
        HeadlessGame game(options.resources);
        if (!game.ok()) {
            // Several workers may fail to load at once; the lock guards the shared string and the
            // first message is kept.
            const std::lock_guard lock(error_mutex);
            if (error.empty()) error = "cannot load the game data: " + game.load_error();
            return;
        }
        SimulationReport& part = parts[slot];
        // The atomic increment hands each index to exactly one worker, and a faster worker simply
        // takes more of them. The seed depends on the index and not on the thread: with seed 1,
        // run 4 gets seed 5 whatever the job count.
        for (int i = next++; i < options.runs; i = next++) {
            part.add(game.play(options.mode, options.policy, options.qte_win,
                               options.seed + static_cast<std::uint64_t>(i)));
        }
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread does the work of slot 0 itself, so a single job
    // creates no extra thread.
    for (int j = 1; j < jobs; ++j) threads.emplace_back(worker, static_cast<std::size_t>(j));
    worker(0);
    // Joining comes before error and parts are read below, which is why those reads need no lock.
    for (std::thread& t : threads) t.join();

    SimulationReport report;
    report.options = options;
    // One worker failing to load is enough to drop all results; the caller gets only the options
    // back.
    if (!error.empty()) return report;
    // Parts merge in slot order, so the reported first failure comes from the lowest slot that had
    // one, not necessarily from the lowest run index.
    for (const SimulationReport& part : parts) report.merge(part);
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

std::string report_table(const SimulationReport& r) {
    const SimulateOptions& o = r.options;
    std::string out;
    // The iterator appends to the string itself, so formatted lines and the plain += headings
    // below can be mixed freely.
    auto line = std::back_inserter(out);
    fmt::format_to(line, "mode {}  policy {}  qte-win {:.2f}  runs {}  jobs {}  seed {}\n", o.mode,
                   policy_name(o.policy), o.qte_win, r.runs, o.jobs, o.seed);
    fmt::format_to(line, "turns {}  ({:.1f} per run)  {:.3f} s  {:.0f} turns/s  {:.0f} runs/s\n", r.turns,
                   mean(r.turns, r.runs), r.seconds, r.seconds > 0 ? r.turns / r.seconds : 0.0,
                   r.seconds > 0 ? r.runs / r.seconds : 0.0);
    // The win rate is taken over boss checks played, not over runs.
    fmt::format_to(line, "fired {:.1f}%  collapsed {:.1f}%  boss checks {:.2f} per run, won {:.1f}%\n",
                   100 * share(r.fired, r.runs), 100 * share(r.collapsed, r.runs),
                   mean(r.qte_played, r.runs), 100 * share(r.qte_won, r.qte_played));
    fmt::format_to(line, "achievements per run: mean {:.2f}  min {}  max {}\n", mean(r.achievements, r.runs),
                   r.achievements_min, r.achievements_max);
    if (r.failed_runs > 0 || r.log_errors > 0)
        fmt::format_to(line, "FAILED runs {} ({})  error log lines {}\n", r.failed_runs, r.first_failure,
                       r.log_errors);

    const TensionSums& t = r.tension;
    // Failed runs never reached the tension sums, so per-run figures from them divide by the
    // finished runs: 100 runs with 2 failed give 98.
    const long long played = r.runs - r.failed_runs;
    fmt::format_to(line,
                   "\ntension, turns from day 2 ({}):  at ease {:.1f}%  (happiness >= 90 {:.1f}%,"
                   " stress <= 10 {:.1f}%)\n",
                   t.turns_from_day_2, 100 * share(t.at_ease, t.turns_from_day_2),
                   100 * share(t.happy, t.turns_from_day_2), 100 * share(t.calm, t.turns_from_day_2));
    fmt::format_to(line, "  in danger {:.1f}%  (health {:.1f}%, stress {:.1f}%, suspicion {:.1f}%, money {:.1f}%)\n",
                   100 * share(t.in_danger, t.turns_from_day_2),
                   100 * share(t.danger_health, t.turns_from_day_2),
                   100 * share(t.danger_stress, t.turns_from_day_2),
                   100 * share(t.danger_suspicion, t.turns_from_day_2),
                   100 * share(t.danger_money, t.turns_from_day_2));
    // The two figures have different divisors: finished runs for the share, and only the runs that
    // met danger for the average day.
    fmt::format_to(line, "  runs ever in danger {:.1f}%, first on day {:.2f} on average\n",
                   100 * share(t.runs_with_danger, played), mean(t.first_danger_day, t.runs_with_danger));
    const MoneyFlow& m = t.money;
    fmt::format_to(line,
                   "money per run: earned {:.1f} (salary {:.1f}, weekend {:.1f}, cards {:.1f})  spent {:.1f}"
                   " (boss fines {:.1f}, shop {:.1f}, weekend {:.1f}, cards {:.1f})  at the end {:.1f}\n",
                   mean(m.earned(), played), mean(m.salary, played), mean(m.weekend_earned, played),
                   mean(m.actions_earned, played), mean(m.spent(), played), mean(m.boss_fines, played),
                   mean(m.shop, played), mean(m.weekend_spent, played), mean(m.actions_spent, played),
                   mean(t.money_at_end, played));

    out += "\nending                      runs     share  rarity     title\n";
    // Walking the full list of endings, not the counted ones, also prints a row of 0 for endings
    // no run reached. Shares are over all runs, so with 1 failure in 10 they add up to 90% at
    // most.
    for (const EndingDef& def : EndingResolver::ALL_ENDINGS) {
        const auto it = r.endings.find(std::string(def.id));
        const long long n = it == r.endings.end() ? 0 : it->second;
        // Ids and rarities are ASCII, so fmt's padding by width is padding by bytes here.
        fmt::format_to(line, "{:<26} {:6}  {:7.2f}%  {:<9}  {}\n", def.id, n, 100 * share(n, r.runs), def.rarity,
                       def.title);
    }

    out += "\nday   runs  happiness  stress  suspicion  health   money\n";
    for (const auto& [day, s] : r.days) {
        fmt::format_to(line, "{:3} {:6}  {:9.1f}  {:6.1f}  {:9.1f}  {:6.1f}  {:6.1f}\n", day, s.runs,
                       mean(s.happiness, s.runs), mean(s.stress, s.runs), mean(s.suspicion, s.runs),
                       mean(s.health, s.runs), mean(s.money, s.runs));
    }

    // Copied into a vector because a map cannot be reordered by count.
    std::vector<std::pair<std::string, long long>> ach(r.achievement_counts.begin(),
                                                       r.achievement_counts.end());
    // The map delivers ids in ascending order and the stable sort keeps that order among equal
    // counts, so the listing is the same each time for the same totals.
    std::stable_sort(ach.begin(), ach.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    fmt::format_to(line, "\nachievements unlocked ({} kinds)\n", ach.size());
    for (const auto& [id, n] : ach)
        fmt::format_to(line, "{:<34} {:6}  {:7.2f}% of runs\n", id, n, 100 * share(n, r.runs));
    return out;
}

// Carries most of the table's figures, but rates stay fractions from 0 to 1 instead of
// percentages.
Json report_json(const SimulationReport& r) {
    const SimulateOptions& o = r.options;
    Json j = Json::object();
    j["mode"] = o.mode;
    j["policy"] = policy_name(o.policy);
    j["qte_win"] = o.qte_win;
    j["jobs"] = o.jobs;
    j["seed"] = o.seed;
    j["runs"] = r.runs;
    j["failed_runs"] = r.failed_runs;
    // The key is present only when a run failed, so readers must not expect it.
    if (!r.first_failure.empty()) j["first_failure"] = r.first_failure;
    j["error_log_lines"] = r.log_errors;
    j["turns"] = r.turns;
    j["seconds"] = r.seconds;
    j["turns_per_second"] = r.seconds > 0 ? r.turns / r.seconds : 0.0;
    j["fired_rate"] = share(r.fired, r.runs);
    j["collapse_rate"] = share(r.collapsed, r.runs);
    j["boss_checks_per_run"] = mean(r.qte_played, r.runs);
    j["boss_check_win_rate"] = share(r.qte_won, r.qte_played);
    j["achievements_per_run"] = {{"mean", mean(r.achievements, r.runs)},
                                 {"min", r.achievements_min},
                                 {"max", r.achievements_max}};
    Json endings = Json::object();
    // Each listed ending gets a key, with 0 when unreached, whereas the achievements below appear
    // only if some run unlocked them.
    for (const EndingDef& def : EndingResolver::ALL_ENDINGS) {
        const auto it = r.endings.find(std::string(def.id));
        endings[std::string(def.id)] = it == r.endings.end() ? 0 : it->second;
    }
    j["endings"] = std::move(endings);
    Json ach = Json::object();
    for (const auto& [id, n] : r.achievement_counts) ach[id] = n;
    j["achievements"] = std::move(ach);
    Json days = Json::array();
    // The map is ordered by day number, so the array comes out in ascending days.
    for (const auto& [day, s] : r.days) {
        days.push_back({{"day", day},
                        {"runs", s.runs},
                        {"happiness", mean(s.happiness, s.runs)},
                        {"stress", mean(s.stress, s.runs)},
                        {"suspicion", mean(s.suspicion, s.runs)},
                        {"health", mean(s.health, s.runs)},
                        {"money", mean(s.money, s.runs)}});
    }
    j["days"] = std::move(days);

    const TensionSums& t = r.tension;
    // Same divisor as in the table: finished runs only, to match what the tension and money sums
    // contain.
    const long long played = r.runs - r.failed_runs;
    const long long n = t.turns_from_day_2;
    j["tension"] = {{"turns_from_day_2", n},
                    {"at_ease", share(t.at_ease, n)},
                    {"happiness_90", share(t.happy, n)},
                    {"stress_10", share(t.calm, n)},
                    {"in_danger", share(t.in_danger, n)},
                    {"danger_by_stat",
                     {{"health", share(t.danger_health, n)},
                      {"stress", share(t.danger_stress, n)},
                      {"suspicion", share(t.danger_suspicion, n)},
                      {"money", share(t.danger_money, n)}}},
                    {"runs_with_danger", share(t.runs_with_danger, played)},
                    {"first_danger_day", mean(t.first_danger_day, t.runs_with_danger)}};
    const MoneyFlow& m = t.money;
    j["money_per_run"] = {{"earned",
                           {{"total", mean(m.earned(), played)},
                            {"salary", mean(m.salary, played)},
                            {"weekend", mean(m.weekend_earned, played)},
                            {"cards", mean(m.actions_earned, played)}}},
                          {"spent",
                           {{"total", mean(m.spent(), played)},
                            {"boss_fines", mean(m.boss_fines, played)},
                            {"shop", mean(m.shop, played)},
                            {"weekend", mean(m.weekend_spent, played)},
                            {"cards", mean(m.actions_spent, played)}}},
                          {"at_end", mean(t.money_at_end, played)}};
    return j;
}

}  // namespace deskfish::sim
