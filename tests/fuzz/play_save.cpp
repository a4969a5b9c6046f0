// Any bytes as save_run.json: a save that loads is played on to the end of its run through
// the screens, and every turn keeps the run's invariants. A loaded run is a run like any other.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "rules/GameState.h"
#include "rules/WorkDay.h"

namespace {

using namespace deskfish;

[[noreturn]] void broken(const char* what, int value) {
    std::fprintf(stderr, "play_save: %s (%d)\n", what, value);
    std::abort();
}

void check_turn(const GameState& s) {
    for (int stat : {s.happiness, s.stress, s.suspicion, s.health, s.coworker_affinity,
                     s.friend_affinity})
        if (stat < GameState::STAT_MIN || stat > GameState::STAT_MAX) broken("stat out of range", stat);
    if (s.money < 0) broken("money below zero after the finish step", s.money);
    if (s.current_day < 1 || s.current_day > s.max_days) broken("day outside the run", s.current_day);
    const int last_hour = WORK_END_HOUR + s.hour_step();
    if (s.current_hour <= WORK_START_HOUR || s.current_hour > last_hour)
        broken("hour outside the work day", s.current_hour);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sim::HeadlessGame game(DESKFISH_SOURCE_DIR);
    if (!game.ok()) broken("the game data did not load", 0);
    std::vector<std::string> problems;
    if (!game.load_run_text(std::string(reinterpret_cast<const char*>(data), size), problems))
        return 0;
    const sim::RunResult run = game.play_on(sim::Policy::random, 0.5, size, check_turn);
    if (!run.error.empty()) {
        std::fprintf(stderr, "play_save: %s\n", run.error.c_str());
        std::abort();
    }
    if (run.end_screens != 1) broken("the run did not end exactly once", run.end_screens);
    return 0;
}
