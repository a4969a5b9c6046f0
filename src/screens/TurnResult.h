#pragma once

#include <string>
#include <vector>

#include "rules/StatSnapshot.h"

namespace deskfish {

// The outcome of one turn, in the order the result panel shows it.
struct TurnResult {
    StatSnapshot changes;    // of the headline stats over the turn; the panel's delta row
    std::string delta_text;  // the same changes as one line (build_delta_text)
    std::vector<std::string> danger_lines;
    std::vector<std::string> state_lines;  // condition gained / lost
    std::vector<std::string> lines;        // the turn's narrative
    std::vector<std::string> reward_lines;
};

// Everything TurnResultPanel displays. An empty text or list means that area is hidden.
struct TurnResultPanelModel {
    std::string header;
    std::string subheader;
    std::vector<std::string> danger_rows;
    std::vector<std::string> state_rows;
    std::string delta_row;
    std::string body_text;  // paragraphs separated by an empty line
    std::vector<std::string> unlock_rows;
    std::vector<std::string> reward_rows;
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
