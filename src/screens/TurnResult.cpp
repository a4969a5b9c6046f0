#include "screens/TurnResult.h"

#include <algorithm>
#include <cstddef>
#include <string_view>


namespace deskfish {

namespace {

// Between two changes in the delta text, and in the panel's row.
constexpr std::string_view DELTA_JOIN = "   ";
constexpr std::string_view DELTA_SEPARATOR = "    ·    ";

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// By hand rather than find_first_not_of: that looks each character up in the set of blanks
// with a call of its own, and every line of every panel is trimmed.
std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// Whether the line holds 新行动解锁 or 新内容解锁 anywhere. Both end in 解锁, so one search
// for that (most lines have none) and a look at the three characters before each hit
// replace two searches of the whole line.
bool is_unlock_line(std::string_view line) {
    constexpr std::string_view tail = "解锁";
    constexpr std::string_view heads[] = {"新行动", "新内容"};
    constexpr std::size_t head_size = heads[0].size();
    static_assert(heads[1].size() == head_size);
    for (auto pos = line.find(tail); pos != std::string_view::npos;
         pos = line.find(tail, pos + 1)) {
        if (pos < head_size) continue;
        const std::string_view head = line.substr(pos - head_size, head_size);
        if (head == heads[0] || head == heads[1]) return true;
    }
    return false;
}

std::string_view strip_brackets(std::string_view line) {
    constexpr std::string_view open = "【";
    constexpr std::string_view close = "】";
    if (line.starts_with(open)) line.remove_prefix(open.size());
    if (line.ends_with(close)) line.remove_suffix(close.size());
    return line;
}

}  // namespace

std::string_view run_end_name(RunEnd end) {
    switch (end) {
        case RunEnd::fired:
            return "fired";
        case RunEnd::collapsed:
            return "collapsed";
        case RunEnd::finished:
            return "finished";
        case RunEnd::none:
            break;
    }
    return "";
}

TurnResultPanelModel build_turn_result_panel(const TurnResult& result) {
    TurnResultPanelModel panel;
    update_turn_result_panel(panel, result);
    return panel;
}

void update_turn_result_panel(TurnResultPanelModel& panel, const TurnResult& result) {
    const bool danger = !result.danger_lines.empty();
    panel.run_end = result.run_end;
    const bool run_over = result.run_end != RunEnd::none;
    switch (result.run_end) {
        case RunEnd::fired:
            panel.header.assign("本局结束 · 你被开除了");
            break;
        case RunEnd::collapsed:
            panel.header.assign("本局结束 · 你倒下了");
            break;
        case RunEnd::finished:
            panel.header.assign("本局结束 · 熬到了最后一天");
            break;
        case RunEnd::none:
            panel.header.assign(danger ? "风险结算" : "本回合结果");
            break;
    }
    if (run_over) panel.subheader.assign("继续，去看看这一局的结局");
    else panel.subheader.assign(danger ? "状态有波动，先稳住" : "行动反馈");
    panel.continue_text.assign(run_over ? "查看结局" : "继续");
    panel.outcome_rows = result.outcome;
    for (const std::string& reward : result.reward_lines)
        panel.outcome_rows.push_back({.text = reward, .tone = Tone::Good});
    // vector::assign copies into the rows already there, so their buffers are reused.
    const std::size_t dangers = std::min<std::size_t>(result.danger_lines.size(), 2);
    panel.danger_rows.assign(result.danger_lines.begin(),
                             result.danger_lines.begin() + static_cast<std::ptrdiff_t>(dangers));
    panel.state_rows = result.state_lines;
    write_stat_changes(panel.delta_row, result.changes, DELTA_SEPARATOR);

    panel.body_text.clear();
    std::size_t unlocks = 0;
    for (const std::string& raw : result.lines) {
        const std::string_view line = trim(raw);
        if (line.empty()) continue;
        if (is_unlock_line(line)) {
            if (unlocks == panel.unlock_rows.size()) panel.unlock_rows.emplace_back();
            panel.unlock_rows[unlocks++].assign(strip_brackets(line));
            continue;
        }
        if (!panel.body_text.empty()) panel.body_text += "\n\n";
        panel.body_text += line;
    }
    panel.unlock_rows.resize(unlocks);

    std::string& spoken = panel.spoken_text;
    spoken.clear();
    const auto say = [&spoken](std::string_view line) {
        if (line.empty()) return;
        if (!spoken.empty()) spoken += '\n';
        spoken += line;
    };
    say(panel.header);
    for (const OutcomeLine& line : panel.outcome_rows) say(line.text);
    say(panel.delta_row);
    for (const std::string& line : panel.danger_rows) say(line);
    for (const std::string& line : panel.state_rows) say(line);
}

std::string build_delta_text(const StatSnapshot& before, const StatSnapshot& after) {
    std::string text;
    write_delta_text(text, before, after);
    return text;
}

void write_delta_text(std::string& text, const StatSnapshot& before, const StatSnapshot& after) {
    write_stat_changes(text, stat_changes(before, after), DELTA_JOIN);
}

}  // namespace deskfish
