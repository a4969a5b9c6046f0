#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "rules/Json.h"

namespace deskfish::sim {

struct SimulateOptions {
    std::string mode = "normal_15d";
    int runs = 1000;
    Policy policy = Policy::random;
    double qte_win = 0.6;
    int jobs = 1;
    std::uint64_t seed = 1;  // run i draws from StdRandom(seed + i)
    std::filesystem::path resources;
};

// Sums of the stats at the close of one day number, over the runs that closed it.
struct DaySums {
    long long runs = 0;
    long long happiness = 0, stress = 0, suspicion = 0, health = 0, money = 0;
};

// The tension figures of every run, added up.
struct TensionSums {
    long long turns_from_day_2 = 0;
    long long happy = 0, calm = 0, at_ease = 0, in_danger = 0;
    long long danger_health = 0, danger_stress = 0, danger_suspicion = 0, danger_money = 0;
    long long runs_with_danger = 0;
    long long first_danger_day = 0;  // summed over the runs with danger
    long long money_at_end = 0;
    MoneyFlow money;

    void add(const RunTension& run);
    void merge(const TensionSums& other);
};

struct SimulationReport {
    SimulateOptions options;
    long long runs = 0;
    long long turns = 0;
    long long qte_played = 0;
    long long qte_won = 0;
    long long achievements = 0;
    int achievements_min = 0;
    int achievements_max = 0;
    long long fired = 0;  // fired and speedrun_fired
    long long collapsed = 0;
    long long failed_runs = 0;  // stuck or left the game screen the wrong way
    long long log_errors = 0;
    std::string first_failure;
    std::map<std::string, long long> endings;
    std::map<std::string, long long> achievement_counts;
    std::map<int, DaySums> days;
    TensionSums tension;
    double seconds = 0;

    void add(const RunResult& run);
    void merge(const SimulationReport& other);
};

// Plays the runs on `jobs` threads; `error` is set (and the report empty) when the game data
// cannot be loaded.
SimulationReport simulate(const SimulateOptions& options, std::string& error);

std::string report_table(const SimulationReport& report);
Json report_json(const SimulationReport& report);

}  // namespace deskfish::sim
