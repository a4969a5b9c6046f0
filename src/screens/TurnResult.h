#pragma once

#include <string>
#include <vector>

#include "rules/StatSnapshot.h"
#include "screens/DisplayText.h"

namespace deskfish {

// A line that changes how the run goes: the boss check's verdict and what it cost, the catch
// count, the end of the run, the day's pay. The panel shows these first, each in the colour of
// what it means for the player.
struct OutcomeLine {
    std::string text;
    Tone tone = Tone::Plain;
    bool heading = false;  // names the part below it ("—— 老板检查 ——") rather than a result
    bool operator==(const OutcomeLine&) const = default;
};

// How a turn leaves the run: going on, or over at its Continue, and why.
enum class RunEnd { none, fired, collapsed, finished };
// "", "fired", "collapsed" or "finished", for the view and the transcript.
std::string_view run_end_name(RunEnd end);

// The outcome of one turn, in the order the result panel shows it.
struct TurnResult {
    StatSnapshot changes;    // of the headline stats over the turn; the panel's delta row
    std::string delta_text;  // the same changes as one line (build_delta_text)
    std::vector<OutcomeLine> outcome;  // the boss check's lines, the catch count, the run's end
    std::vector<std::string> danger_lines;
    std::vector<std::string> state_lines;  // condition gained / lost
    std::vector<std::string> lines;        // the turn's narrative
    std::vector<std::string> reward_lines;
    RunEnd run_end = RunEnd::none;
};

// Everything TurnResultPanel displays. An empty text or list means that area is hidden.
struct TurnResultPanelModel {
    std::string header;
    std::string subheader;
    RunEnd run_end = RunEnd::none;  // the header says the run ends with this turn, and how
    // What decides the run, right under the header: the outcome lines, then the rewards.
    std::vector<OutcomeLine> outcome_rows;
    std::vector<std::string> danger_rows;
    std::vector<std::string> state_rows;
    std::string delta_row;
    std::string body_text;  // paragraphs separated by an empty line
    std::vector<std::string> unlock_rows;
    std::string continue_text;  // "继续", or "查看结局" when the run is over
    // What a screen reader says when the panel comes up: the header, the outcome lines, the
    // changes, the warnings and the condition changes, one a line (the narrative is left to
    // the reader's own pace).
    std::string spoken_text;
    bool operator==(const TurnResultPanelModel&) const = default;
};

// Lays a turn result out for the panel: header by danger, the changes with dot separators,
// body / unlock split.
TurnResultPanelModel build_turn_result_panel(const TurnResult& result);

// "金钱 +5   快乐 -2": the non-zero changes of the five headline stats, in their fixed order.
std::string build_delta_text(const StatSnapshot& before, const StatSnapshot& after);

// The two above written over an earlier result: every turn lays out a panel, and assigning
// into the old texts keeps their buffers instead of allocating fresh ones.
void update_turn_result_panel(TurnResultPanelModel& panel, const TurnResult& result);
void write_delta_text(std::string& text, const StatSnapshot& before, const StatSnapshot& after);

}  // namespace deskfish
