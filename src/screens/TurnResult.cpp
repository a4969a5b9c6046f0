#include "screens/TurnResult.h"

#include <string_view>

namespace deskfish {

namespace {

constexpr std::string_view DELTA_JOIN = "   ";
constexpr std::string_view DELTA_SEPARATOR = "    ·    ";

std::string trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

bool is_unlock_line(const std::string& line) {
    return line.find("新行动解锁") != std::string::npos ||
           line.find("新内容解锁") != std::string::npos;
}

std::string strip_brackets(std::string line) {
    constexpr std::string_view open = "【";
    constexpr std::string_view close = "】";
    if (line.starts_with(open)) line.erase(0, open.size());
    if (line.ends_with(close)) line.erase(line.size() - close.size());
    return line;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const auto hit = text.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(text, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text, pos);
    return out;
}

}  // namespace

TurnResultPanelModel build_turn_result_panel(const TurnResult& result) {
    TurnResultPanelModel panel;
    const bool danger = !result.danger_lines.empty();
    panel.header = danger ? "风险结算" : "本回合结果";
    panel.subheader = danger ? "状态有波动，先稳住" : "行动反馈";
    for (std::size_t i = 0; i < result.danger_lines.size() && i < 2; ++i) {
        panel.danger_rows.push_back(result.danger_lines[i]);
    }
    panel.state_rows = result.state_lines;
    if (!result.delta_text.empty())
        panel.delta_row = replace_all(result.delta_text, DELTA_JOIN, DELTA_SEPARATOR);

    for (const std::string& raw : result.lines) {
        std::string line = trim(raw);
        if (line.empty()) continue;
        if (is_unlock_line(line)) {
            panel.unlock_rows.push_back(strip_brackets(std::move(line)));
            continue;
        }
        if (!panel.body_text.empty()) panel.body_text += "\n\n";
        panel.body_text += line;
    }
    panel.reward_rows = result.reward_lines;
    return panel;
}

std::string build_delta_text(const StatSnapshot& before, const StatSnapshot& after) {
    struct Piece {
        const char* label;
        int diff;
    };
    const Piece pieces[] = {
        {"金钱", after.money - before.money},   {"快乐", after.happiness - before.happiness},
        {"健康", after.health - before.health}, {"警觉", after.suspicion - before.suspicion},
        {"压力", after.stress - before.stress},
    };
    std::string text;
    for (const Piece& piece : pieces) {
        if (piece.diff == 0) continue;
        if (!text.empty()) text += DELTA_JOIN;
        text += piece.label;
        text += ' ';
        if (piece.diff > 0) text += '+';
        text += std::to_string(piece.diff);
    }
    return text;
}

}  // namespace deskfish
