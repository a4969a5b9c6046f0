/*
 * Builds the run summary from the finished GameState and hands it to the view in one piece. start
 * resets _summary, fills it through helpers that only read the state, then adds the achievements,
 * the chart and the top of the money axis before show_summary. The state and endings services are
 * used unchecked, while data, achievements, resources and audio are tested for null and their part
 * is skipped or replaced by a fallback. Afterwards both buttons and the cancel key go through
 * leave, which ignores presses once a screen switch has been accepted.
 */
#include "screens/EndingScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "rules/AchievementResolver.h"
#include "rules/AudioManager.h"
#include "rules/DangerThresholds.h"
#include "rules/DataLoader.h"
#include "rules/EndingResolver.h"
#include "rules/Files.h"
#include "rules/Log.h"
#include "screens/ArtShapes.h"

namespace deskfish {

namespace {

// The summary's rows. A stat is red when it is in danger (the HUD's thresholds) and green
// when it is at `good` or better, on the side away from its danger.
struct StatRule {
    StatId stat;
    int good;
};

// The rows are shown in this order. Each stat listed needs an entry that find_danger can return,
// since stat_rows dereferences the result.
constexpr StatRule STAT_RULES[] = {
    {.stat = StatId::happiness, .good = 80},
    {.stat = StatId::health, .good = 80},
    {.stat = StatId::suspicion, .good = 20},
    {.stat = StatId::stress, .good = 20},
};

std::string repeat(const char* cell, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += cell;
    return out;
}

int count_of(const GameState& state, const char* action) {
    auto it = state.action_total_counts.find(action);
    return it == state.action_total_counts.end() ? 0 : it->second;
}

// Summed in long long, so that adding up int counts does not overflow.
long long total_actions(const GameState& state) {
    long long total = 0;
    for (const auto& [id, n] : state.action_total_counts) total += n;
    return total;
}

}  // namespace

EndingScreen::EndingScreen(const Services& services, EndingScreenView& view)
    : _services(services), _view(view) {}

// common leaves the switch for the grey at the end, which also serves a value outside the enum.
Rgb EndingScreen::highlight_color(Rarity rarity) {
    switch (rarity) {
        case Rarity::legendary: return {1.0, 0.85, 0.2};
        case Rarity::epic: return {0.8, 0.5, 1.0};
        case Rarity::rare: return {0.4, 0.7, 1.0};
        case Rarity::common: break;
    }
    return {0.85, 0.85, 0.85};
}

// A mode without a known row is shown by its raw id.
std::string EndingScreen::mode_label(const std::string& mode) {
    const ModeRow& row = mode_row(mode);
    return row.mode == Mode::unknown ? mode : std::string(row.title);
}

// Rounds to the nearest of the 12 cells: 50 fills 6, 80 gives 9.6 and fills 10, 4 gives 0.48 and
// fills none. The clamp holds values outside 0 to 100 within the bar, so the filled and empty
// cells in bar_text add up to BAR_LENGTH.
int EndingScreen::bar_cells(int value) {
    const long filled = std::lround(static_cast<double>(value) * BAR_LENGTH / 100.0);
    return static_cast<int>(std::clamp<long>(filled, 0, BAR_LENGTH));
}

std::string EndingScreen::bar_text(int value) {
    const int filled = bar_cells(value);
    return "  " + repeat(BAR_FILL, filled) + repeat(BAR_EMPTY, BAR_LENGTH - filled);
}

// A fired or collapsed run shows the day it stopped on. A run played to its end has current_day
// already past max_days, since that is the test that leads the day cycle to end_run, so max_days
// is shown instead.
std::string EndingScreen::days_line(const GameState& state) {
    const std::string label = mode_label(state.mode);
    const std::string& type = state.flags.ending_type;
    if (type == "fired") return fmt::format("{} · 撑到第 {} 天", label, state.current_day);
    if (type == "collapsed") return fmt::format("{} · 第 {} 天倒下", label, state.current_day);
    return fmt::format("{} · 共 {} 天", label, state.max_days);
}

std::vector<EndingStatRow> EndingScreen::stat_rows(const GameState& state) {
    std::vector<EndingStatRow> rows;
    for (const StatRule& rule : STAT_RULES) {
        const StatRow& stat = stat_row(rule.stat);
        const int* ref = state.stat_ref(stat.key);
        const int value = ref ? *ref : 0;
        const bool danger = in_danger(rule.stat, value);
        // With high set, the danger lies at the top and good means at or below the limit, so 15
        // against 20 is good. Otherwise good means at or above it, as 85 against 80.
        const bool good = find_danger(rule.stat)->high ? value <= rule.good : value >= rule.good;
        EndingStatRow row;
        row.stat = stat.key;
        row.text = fmt::format("{}：{} / 100{}", stat.long_label, value, danger ? " ⚠" : "");
        row.bar = bar_text(value);
        // Danger is tested first, so it wins if a value meets both conditions.
        row.color = danger ? COLOR_DANGER : good ? COLOR_SAFE : COLOR_DEFAULT;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The first match wins, so the order of the tests is a ranking: health 15 with stress 90 gives the
// health line. Shares must exceed their limit, so 5 work_hard out of 10 actions is not enough and
// 6 is. Returning early without actions also keeps share from dividing by zero.
std::string EndingScreen::_pick_summary_line(const GameState& state) {
    const long long total = total_actions(state);
    if (total <= 0) return {};
    const auto share = [&](const char* action) {
        return static_cast<double>(count_of(state, action)) / total;
    };
    if (state.health <= 20) return "你的身体已经接近极限。";
    if (state.stress >= 80) return "压力几乎把你压垮了。";
    if (share("work_hard") > 0.5) return "你几乎把这局玩成了上班模拟器。";
    if (share("browse_phone") > 0.35) return "你大部分时间都在刷手机。";
    if (share("toilet") > 0.25) return "你在厕所待的时间比工位还长。";
    if (state.suspicion <= 10) return "老板几乎没有怀疑过你。";
    if (state.happiness >= 80) return "你看起来比大多数同事都开心。";
    if (state.qte_success_count >= 3 && state.qte_fail_count == 0)
        return "每次老板来都被你完美化解。";
    return "平平淡淡，又是普通的一周。";
}

std::string EndingScreen::_populate_performance() const {
    const GameState& state = *_services.state;
    const long long total = total_actions(state);
    std::string text = fmt::format("共行动 {} 回合", total);
    if (total > 0) {
        // Strictly greater, so a tie keeps the action that entered the map first.
        const std::string* best = nullptr;
        int best_count = 0;
        for (const auto& [id, n] : state.action_total_counts) {
            if (best == nullptr || n > best_count) {
                best = &id;
                best_count = n;
            }
        }
        // A total above zero means the map has an entry, so best is set here. The id stands in for
        // the name when there is no data service or no record.
        std::string name = *best;
        if (_services.data != nullptr) {
            if (const Json* record = _services.data->get_action_config(*best))
                name = json_string(*record, "name", *best);
        }
        text += "\n" + fmt::format("最常做：{}（{} 次）", name, best_count);
    }
    if (state.qte_success_count > 0 || state.qte_fail_count > 0) {
        text += "\n" + fmt::format("老板检查：躲过 {} 次 / 被抓 {} 次", state.qte_success_count,
                                   state.qte_fail_count);
    } else {
        text += "\n老板检查：本局未触发";
    }
    return text;
}

void EndingScreen::_populate_highlights() {
    const GameState& state = *_services.state;
    _summary.highlights.clear();
    if (state.achievements.empty()) {
        _summary.highlights_visible = false;
        _summary.count_line = "本局解锁成就：0";
        return;
    }
    _summary.highlights_visible = true;

    struct Entry {
        std::string id;
        std::string title;
        std::string desc;
        Rarity rarity;
        // Position in state.achievements, which settles the order between equal weights.
        std::size_t order;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < state.achievements.size(); ++i) {
        const std::string& id = state.achievements[i];
        std::optional<AchievementDef> def;
        if (_services.achievements != nullptr) {
            def = _services.achievements->get_achievement_def(id);  // warns for an unknown id
        } else if (const AchievementDef* row = AchievementResolver::find_achievement(id)) {
            def = *row;
        }
        // An id without a definition is dropped here, so it is missing from the count line as
        // well.
        if (!def) continue;
        entries.push_back({.id = id,
                           .title = def->title.empty() ? id : std::string(def->title),
                           .desc = std::string(def->desc),
                           .rarity = def->rarity,
                           .order = i});
    }
    // Heavier rarities come first; at equal weight the later position does, so 4 goes before 1.
    // Positions are unique, so no two entries tie and std::sort, which is not stable, still gives
    // one fixed order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int wa = rarity_row(a.rarity).weight;
        const int wb = rarity_row(b.rarity).weight;
        return wa != wb ? wa > wb : a.order > b.order;
    });

    for (std::size_t i = 0; i < entries.size() && i < HIGHLIGHT_SLOTS; ++i) {
        const Entry& e = entries[i];
        EndingHighlight slot;
        slot.id = e.id;
        slot.rarity = rarity_id(e.rarity);
        slot.text = fmt::format("{}【{}】\n  {}", e.title, rarity_row(e.rarity).label, e.desc);
        slot.color = highlight_color(e.rarity);
        if (_services.achievements != nullptr && _services.resources != nullptr) {
            if (auto art = _services.achievements->get_achievement_art(*_services.resources, e.id))
                slot.image = shaped_art(*_services.resources, *art, ArtShape::Tile);
        }
        _summary.highlights.push_back(std::move(slot));
    }

    // Counts all entries, not just those in the slots. The enum value is the index, so the names
    // bound below fit only while Rarity runs common, rare, epic, legendary from 0. The binding
    // needs exactly four elements, so a fifth rarity row would stop the build here.
    std::array<int, RARITY_ROWS.size()> by_rarity{};
    for (const Entry& e : entries) ++by_rarity[static_cast<std::size_t>(e.rarity)];
    const auto [common, rare, epic, legendary] = by_rarity;
    _summary.count_line = fmt::format("本局解锁成就：{}（普通 {} / 稀有 {} / 史诗 {} / 传奇 {}）",
                                      entries.size(), common, rare, epic, legendary);
}

void EndingScreen::start() {
    const GameState& state = *_services.state;
    _summary = {};
    _summary.heading = "本局数据";
    const EndingRecord ending = _services.endings->resolve_ending(state);
    _summary.ending_id = ending.id;
    _summary.ending_rarity = ending.rarity.empty() ? "normal" : ending.rarity;
    _summary.title = "【 " + ending.title + " 】";
    _summary.days_line = days_line(state);
    _summary.money_line = fmt::format("金钱：{}", state.money);
    _summary.stats = stat_rows(state);
    _summary.performance = _populate_performance();
    _summary.verdict = _pick_summary_line(state);

    // Comes before _populate_highlights, which reads state.achievements, so that anything the
    // check adds there is shown too.
    if (_services.achievements != nullptr) _services.achievements->check_on_ending();
    _populate_highlights();

    _summary.chart = state.stat_history;
    // The closing state is added as the last point, so the chart has a point even when the history
    // is empty.
    _summary.chart.push_back({state.current_day, state.current_hour, state.money, state.happiness,
                              state.health, state.suspicion, state.stress});
    // Starting at 1 keeps the top of the axis positive when money was zero or negative throughout.
    int money_max = 1;
    for (const StatPoint& p : _summary.chart) money_max = std::max(money_max, p.money);
    _summary.chart_money_max = money_max;

    _view.show_summary(_summary);
}

// _left is set only when the view accepts the switch, so after a refusal the buttons still work.
// Once it is set, further presses neither click nor switch.
void EndingScreen::leave(const char* screen) {
    if (_left) return;
    if (_services.audio != nullptr) _services.audio->play_sfx("ui_click");
    if (_view.switch_screen(screen)) _left = true;
}

void EndingScreen::back_pressed() {
    leave("EndingShareScreen");
}

void EndingScreen::menu_pressed() {
    leave("MainMenu");
}

bool EndingScreen::cancel_input() {
    back_pressed();
    return true;
}

}  // namespace deskfish
