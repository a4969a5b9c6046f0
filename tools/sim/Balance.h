#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Simulation.h"
#include "rules/Json.h"

namespace deskfish::sim {

// Every player in every mode, for judging a whole action table at once.
struct BalanceOptions {
    std::vector<std::string> modes = {MODES.begin(), MODES.end()};
    int runs = 2000;
    int work_only_runs = 300;  // 0 leaves the work-only player out
    double qte_win = 0.7;
    int jobs = 1;
    std::uint64_t seed = 1;
    std::filesystem::path resources;
    std::filesystem::path baseline;  // another resource root to compare with; empty for none
};

// The label of the player who is offered nothing but `work_hard`.
inline constexpr const char* WORK_ONLY = "work-only";

struct PlayerReport {
    std::string player;  // a policy name or WORK_ONLY
    SimulationReport report;
};

struct ModeReports {
    std::string mode;
    std::vector<PlayerReport> players;  // in the order of POLICIES, the work-only player last
};

struct BalanceSet {
    std::vector<ModeReports> modes;  // in the order they were asked for
    const ModeReports* find(const std::string& mode) const;
};

// Plays the set for `resources`; `error` is set when the data cannot be loaded or a run
// could not be played out.
BalanceSet play_balance(const BalanceOptions& options, const std::filesystem::path& resources,
                        std::string& error);

// What the action table must give every planned player in the two modes the menus start.
struct BalanceGoal {
    std::string name;
    bool met = false;
    std::vector<std::string> misses;  // "mode policy figure" for each pair that falls short
};
std::vector<BalanceGoal> balance_goals(const BalanceSet& now, const BalanceSet* before);

// The tension table, the goals, the ending tables (and, with a baseline, its tension table
// and the endings it reached that are now out of reach), as Markdown.
std::string balance_markdown(const BalanceOptions& options, const BalanceSet& now,
                             const BalanceSet* before);
Json balance_json(const BalanceOptions& options, const BalanceSet& now, const BalanceSet* before);

// Copies the data tables under `from` to `to`, where only `work_hard` is offered.
bool write_work_only_resources(const std::filesystem::path& from, const std::filesystem::path& to,
                               std::string& error);

}  // namespace deskfish::sim
