#include "screens/TurnResult.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string_view>

#include "rules/StatLabels.h"

namespace deskfish {

namespace {

// Between two changes in the delta text, and in the panel's row.
constexpr char DELTA_JOIN[] = "   ";
constexpr char DELTA_SEPARATOR[] = "    ·    ";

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

// The headline stats' labels in the order their changes are listed. Each has two
// characters, six bytes, so the line below copies them with a size known when it compiles.
constexpr std::size_t DELTA_LABEL_SIZE = 6;
constexpr char DELTA_LABELS[5][DELTA_LABEL_SIZE + 1] = {"金钱", "快乐", "健康", "警觉", "压力"};
static_assert(std::all_of(std::begin(DELTA_LABELS), std::end(DELTA_LABELS), [](const char* label) {
    return std::string_view(label).size() == DELTA_LABEL_SIZE;
}));

// The non-zero changes as "金钱 +5" pieces in their fixed order, `join` between two. The
// line's longest form has a known size, so it is put together here and stored with one
// assignment instead of an append per piece.
template <std::size_t JoinSize>
void write_delta_line(std::string& out, const StatSnapshot& changes, const char (&join)[JoinSize]) {
    constexpr std::size_t join_size = JoinSize - 1;  // without the closing zero
    const int values[] = {changes.money, changes.happiness, changes.health, changes.suspicion,
                          changes.stress};
    static_assert(std::size(values) == std::size(DELTA_LABELS));
    char line[std::size(values) * (DELTA_LABEL_SIZE + DELTA_NUMBER_ROOM + join_size)];
    char* end = line;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (values[i] == 0) continue;
        if (end != line) {
            std::memcpy(end, join, join_size);
            end += join_size;
        }
        std::memcpy(end, DELTA_LABELS[i], DELTA_LABEL_SIZE);
        end = write_delta_number(end + DELTA_LABEL_SIZE, values[i]);
    }
    out.assign(line, end);
}

}  // namespace

TurnResultPanelModel build_turn_result_panel(const TurnResult& result) {
    TurnResultPanelModel panel;
    update_turn_result_panel(panel, result);
    return panel;
}

void update_turn_result_panel(TurnResultPanelModel& panel, const TurnResult& result) {
    const bool danger = !result.danger_lines.empty();
    panel.header.assign(danger ? "风险结算" : "本回合结果");
    panel.subheader.assign(danger ? "状态有波动，先稳住" : "行动反馈");
    // vector::assign copies into the rows already there, so their buffers are reused.
    const std::size_t dangers = std::min<std::size_t>(result.danger_lines.size(), 2);
    panel.danger_rows.assign(result.danger_lines.begin(),
                             result.danger_lines.begin() + static_cast<std::ptrdiff_t>(dangers));
    panel.state_rows = result.state_lines;
    write_delta_line(panel.delta_row, result.changes, DELTA_SEPARATOR);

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
    panel.reward_rows = result.reward_lines;
}

std::string build_delta_text(const StatSnapshot& before, const StatSnapshot& after) {
    std::string text;
    write_delta_text(text, before, after);
    return text;
}

StatSnapshot stat_changes(const StatSnapshot& before, const StatSnapshot& after) {
    return {.money = after.money - before.money,
            .happiness = after.happiness - before.happiness,
            .health = after.health - before.health,
            .suspicion = after.suspicion - before.suspicion,
            .stress = after.stress - before.stress};
}

void write_delta_text(std::string& text, const StatSnapshot& before, const StatSnapshot& after) {
    write_delta_line(text, stat_changes(before, after), DELTA_JOIN);
}

}  // namespace deskfish
