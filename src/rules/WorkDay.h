#pragma once

#include <string>
#include <string_view>

namespace deskfish {

class EventResolver;
class GameState;

// The work day: its hours and its pay, what ends a run at the end of a turn, and what closes
// one work day and opens the next.
inline constexpr int WORK_START_HOUR = 9;
inline constexpr int WORK_END_HOUR = 16;  // a turn that ends past it ends the day
inline constexpr int DAILY_SALARY = 150;
inline constexpr int SUSPICION_DECAY = 6;  // at the start of every work day

// Lost boss checks that get the player fired in `mode` (an unknown mode counts as the short one).
int qte_fail_limit(std::string_view mode);

// The end of a turn's game-over tests, in order, the first that holds ends the run: money
// below 0 (set to 0, fired), the mode's limit of lost checks (fired), health 0 or less (set
// to 0, collapsed). Sets the ending type and returns the line that tells the player; empty
// when the run goes on.
std::string end_run_if_over(GameState& state);

// Pays the day's salary when the clock has passed the end of the work day; says whether it did.
bool pay_salary_if_day_over(GameState& state);

// Closes the work day just played: a day survived under strain is marked, the day's counts and
// day-long conditions and today's modifiers go, the day counter moves on.
void close_work_day(GameState& state);

// Opens the work day the counter stands on: the clock at 9, today's modifiers set and their
// start effects applied, the night shop's bonus applied, suspicion down by the decay. Returns
// the suspicion before the decay.
int open_work_day(GameState& state, EventResolver& events);

}  // namespace deskfish
