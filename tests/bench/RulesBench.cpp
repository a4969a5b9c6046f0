// The cost of the game's logic: one whole turn, a whole run, and the day-start save that a
// run pays for every work day.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "HeadlessGame.h"
#include "InMemoryFiles.h"
#include "rules/AchievementResolver.h"
#include "rules/ActionResolver.h"
#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/WorkDay.h"
#include "rules/OptionGenerator.h"
#include "rules/SaveManager.h"
#include "screens/GameScreen.h"
#include "screens/ServiceSet.h"

namespace deskfish::sim {
namespace {

const std::filesystem::path RESOURCES = DESKFISH_RESOURCE_DIR;

// A state from the middle of a real normal_15d run: day 3, after its first turn.
const GameState& mid_run_state() {
    static HeadlessGame game(RESOURCES);
    static std::optional<GameState> snapshot;
    if (!snapshot) {
        game.play("normal_15d", Policy::cautious, 0.6, 7, [](const GameState& s) {
            if (!snapshot && s.current_day == 3) snapshot.emplace(s);
        });
    }
    return *snapshot;
}

class BlankView final : public GameScreenView {
public:
    void show_options(const std::array<OptionSlotView, OPTION_SLOT_COUNT>&) override {}
    void set_options_enabled(bool) override {}
    void show_hud(const HudModel&) override {}
    void pulse_stats(const std::vector<StatPulse>&) override {}
    void show_result(const TurnResultPanelModel&) override {}
    void hide_result() override {}
    void show_day_end(const DayEndView&) override {}
    void show_option_area() override {}
    void show_leave_confirm(const LeaveConfirmView&) override {}
    void hide_leave_confirm() override {}
    void switch_screen(const std::string&) override {}
};

// The services of the game over in-memory player files, built once per benchmark.
struct Game {
    NullLog log;
    StdRandom random{42};
    ManualClock clock;
    DiskFiles resources{RESOURCES};
    InMemoryFiles user_data;
    SilentAudio audio;
    ServiceSet set{log, random, clock, resources, user_data, audio};
    Services services = [this] {
        Services s = set.services();
        s.audio = nullptr;
        return s;
    }();
    GameState& state() { return *services.state; }
};

// The turns the turn benchmarks play from the mid-run state before they restore it: the rest
// of that work day but its last turn, whose Continue leads into the evening instead of a next
// turn. Restoring once per day rather than before every turn keeps most of the copy (below)
// out of the per-turn figure, while every measured turn is still a real turn of that day, in
// order, with all its steps.
int mid_day_turns(const GameState& s) {
    int turns = 0;
    for (int hour = s.current_hour; hour + s.hour_step() <= WORK_END_HOUR;
         hour += s.hour_step())
        ++turns;
    return std::max(turns, 1);
}

// Restoring the state is part of the turn benchmarks below, once per played day; this is
// what it costs alone.
void BM_StateRestore(benchmark::State& bench) {
    Game game;
    const GameState& start = mid_run_state();
    for (auto _ : bench) {
        game.state() = start;
        benchmark::DoNotOptimize(game.state().money);
    }
}
BENCHMARK(BM_StateRestore);

// One turn as the turn controller plays it: the press (action, events, route events,
// conditions, boss check), the finish step with its achievement check, the result panel,
// and Continue with the next options. The boss check, when it comes, passes straight on.
// The state goes back to the mid-run snapshot once per day (see mid_day_turns).
void BM_TurnThroughGameScreen(benchmark::State& bench) {
    Game game;
    const GameState& start = mid_run_state();
    game.state() = start;
    BlankView view;
    GameScreen screen(game.services, view);
    screen.start();
    const int per_day = mid_day_turns(start);
    int slot = 0;
    int left = 0;
    for (auto _ : bench) {
        if (left-- == 0) {
            game.state() = start;
            left = per_day - 1;
        }
        screen.press_option(slot);
        screen.continue_pressed();
        slot = (slot + 1) % 3;
    }
    bench.counters["turns_per_restore"] = per_day;
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_TurnThroughGameScreen);

// The same turn through the services alone, without the screen's texts, HUD and log lines.
void BM_TurnThroughServices(benchmark::State& bench) {
    Game game;
    const GameState& start = mid_run_state();
    const Services& s = game.services;
    const char* actions[] = {"fake_work", "browse_phone", "work_hard", "toilet"};
    const int per_day = mid_day_turns(start);
    int i = 0;
    int left = 0;
    for (auto _ : bench) {
        if (left-- == 0) {
            game.state() = start;
            left = per_day - 1;
        }
        const std::string id = actions[i++ % 4];
        s.actions->apply_action(id);
        benchmark::DoNotOptimize(s.events->resolve_after_action(id));
        benchmark::DoNotOptimize(s.events->check_route_events(id));
        s.events->check_states();
        benchmark::DoNotOptimize(s.events->resolve_boss_check(id));
        game.state().current_hour += game.state().hour_step();
        benchmark::DoNotOptimize(s.achievements->check());
        benchmark::DoNotOptimize(s.options->generate_options());
    }
    bench.counters["turns_per_restore"] = per_day;
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_TurnThroughServices);

// The save every work day starts with.
void BM_DayStartSave(benchmark::State& bench) {
    Game game;
    game.state() = mid_run_state();
    for (auto _ : bench) benchmark::DoNotOptimize(game.services.saves->save_run());
    bench.SetBytesProcessed(
        bench.iterations() *
        static_cast<std::int64_t>(game.user_data.files[SaveManager::RUN_FILE].size()));
}
BENCHMARK(BM_DayStartSave);

// A whole run, headless, as deskfish-sim plays it: every screen, mini-game and evening.
void BM_WholeRun(benchmark::State& bench, const char* mode, Policy policy) {
    HeadlessGame game(RESOURCES);
    std::uint64_t seed = 1;
    std::int64_t turns = 0;
    for (auto _ : bench) turns += game.play(mode, policy, 0.6, seed++).turns;
    bench.counters["turns_per_run"] =
        benchmark::Counter(static_cast<double>(turns) / bench.iterations());
    bench.counters["turns_per_second"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK_CAPTURE(BM_WholeRun, normal_15d_random, "normal_15d", Policy::random)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeRun, normal_15d_cautious, "normal_15d", Policy::cautious)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeRun, easy_7d_random, "easy_7d", Policy::random)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace deskfish::sim
