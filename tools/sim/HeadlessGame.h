#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "InMemoryFiles.h"
#include "Tension.h"
#include "Transcript.h"
#include "rules/AudioBackend.h"
#include "rules/Clock.h"
#include "rules/Files.h"
#include "rules/Json.h"
#include "rules/Log.h"
#include "rules/Random.h"
#include "screens/Services.h"

namespace deskfish {
class GameState;
class ServiceSet;
}  // namespace deskfish

namespace deskfish::sim {

// How the headless player picks options, shop items and weekend plans.
//  random   - any offered option, shop item or plan, uniformly (skips the shop half the time)
//  cautious - keeps suspicion and health safe, buys relief when it can spare the money
//  slacker  - the most fun option each turn, spends on fun
//  greedy   - works for the salary, never spends more than it must
//  faker, streamer, wellness, diligent, loo, balancer - players with a plan (StylePolicies.h)
enum class Policy {
    random,
    cautious,
    slacker,
    greedy,
    faker,
    streamer,
    wellness,
    diligent,
    loo,
    balancer
};

inline constexpr std::array<Policy, 10> POLICIES = {
    Policy::random, Policy::cautious, Policy::slacker,  Policy::greedy, Policy::faker,
    Policy::streamer, Policy::wellness, Policy::diligent, Policy::loo,  Policy::balancer};

std::optional<Policy> parse_policy(std::string_view name);
const char* policy_name(Policy policy);

inline constexpr std::array<std::string_view, 3> MODES = {"easy_7d", "normal_15d", "hard_30d"};
bool is_mode(std::string_view mode);

// Stats at the close of a work day, after the salary.
struct DayStats {
    int day = 0;
    int happiness = 0, stress = 0, suspicion = 0, health = 0, money = 0;
};

struct RunResult {
    std::string mode;
    std::string ending_id;  // empty when the run never reached its end
    std::string ending_rarity;
    int turns = 0;
    int qte_played = 0;
    int qte_won = 0;
    int end_screens = 0;  // times the game screen left for the ending; 1 in a sound run
    std::vector<std::string> achievements;  // in unlock order, the ending's last
    int achievements_before_ending = 0;     // unlocked during the turns, each with its popup
    int popups_shown = 0;
    std::vector<DayStats> days;
    RunTension tension;
    std::string error;   // what went wrong when the run could not be played out
    int log_errors = 0;  // error lines the services logged during the run
    std::string first_log_error;
};

// Called after each turn's finish step, with the state as the result panel shows it.
using TurnHook = std::function<void(const GameState&)>;

// Log that drops information lines and counts errors (first one kept) for the run report.
class CountingLog final : public Log {
public:
    void write(LogLevel level, std::string_view line) override;
    // Information lines are only dropped, so they are not even formatted.
    bool enabled(LogLevel level) const override {
        return level != LogLevel::Info || transcript != nullptr;
    }
    int errors = 0;
    int warnings = 0;
    std::string first_error;
    std::vector<std::string>* problems = nullptr;  // when set, warnings and errors land here
    Transcript* transcript = nullptr;              // when set, every line lands here too
};

// A Random whose source is replaced for each run.
class SeededRandom final : public Random {
public:
    void reseed(std::uint64_t seed) { _source = std::make_unique<StdRandom>(seed); }
    double uniform() override { return _source->uniform(); }
    int range(int lo, int hi) override { return _source->range(lo, hi); }

private:
    std::unique_ptr<StdRandom> _source = std::make_unique<StdRandom>(0);
};

class SilentAudio final : public AudioBackend {
public:
    bool has_bus(const std::string&) const override { return false; }
    std::unique_ptr<AudioPlayer> create_player(const std::string&, bool) override {
        return nullptr;
    }
};

// The whole game without a window: the real services and screen logic (game screen, boss
// check, night shop, weekend, achievement popups, ending card and summary), with headless views
// that answer at once and a player that presses what its policy picks. Mini-games are played
// through their real input, won with probability `qte_win`. One instance per thread; runs reuse its
// services.
class HeadlessGame {
public:
    // `resource_root` holds data/ and assets/. Fails (see ok()) when the data cannot load.
    // The player's files stay in memory unless `user_data` (not owned) is given.
    explicit HeadlessGame(const std::filesystem::path& resource_root, Files* user_data = nullptr);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool ok() const { return _ok; }
    const std::string& load_error() const { return _load_error; }

    // One whole run of `mode` from a fresh profile, every draw from `seed`.
    RunResult play(const std::string& mode, Policy policy, double qte_win, std::uint64_t seed,
                   const TurnHook& after_turn = {});

    // Plays the run in the state as it is (a loaded save, say) to its end.
    RunResult play_on(Policy policy, double qte_win, std::uint64_t seed,
                      const TurnHook& after_turn = {});

    // Loads `text` as the run save of a fresh profile; the warning and error lines of the load
    // go to `problems`.
    bool load_run_text(const std::string& text, std::vector<std::string>& problems);

    const Services& services() const { return _services; }

    // When set (not owned), the runs write every call to their views, and every log line,
    // into it; null stops that.
    void set_transcript(Transcript* transcript);

private:
    class Session;
    void fresh_profile();

    CountingLog _log;
    SeededRandom _random;
    ManualClock _clock;
    DiskFiles _resources;
    InMemoryFiles _memory_data;
    Files* _user_data;
    SilentAudio _audio;
    std::unique_ptr<ServiceSet> _set;
    Services _services;
    bool _ok = false;
    std::string _load_error;
    Transcript* _transcript = nullptr;
};

// Scores a stat change the way `policy` would value it in `state`; used for options, shop
// items and weekend plans alike.
double policy_score(Policy policy, const GameState& state, const Effects& effects);

}  // namespace deskfish::sim
