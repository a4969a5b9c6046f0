#include "screens/WeekendScreen.h"

#include <algorithm>

#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/Random.h"

namespace deskfish {

namespace {

void add_change(std::vector<std::string>& parts, const char* label, int before, int after) {
    const long long change = static_cast<long long>(after) - before;
    if (change == 0) return;
    parts.push_back(strfmt(change > 0 ? "%s +%lld" : "%s %lld", label, change));
}

WeekendPill pill(const char* icon, int value, const char* label, bool danger) {
    return {.icon = icon,
            .value = strfmt("%d", value),
            .label = label,
            .danger = danger,
            .value_color = danger ? UIHelper::TXT_RED : UIHelper::TXT_A_WARM};
}

const WeekendResultArt* art_of(const std::string& name) {
    for (const WeekendResultArt& art : WEEKEND_RESULT_ART) {
        if (art.name == name) return &art;
    }
    return nullptr;
}

// The display effect's second line, or empty.
std::string second_line(const std::string& text) {
    const auto nl = text.find('\n');
    if (nl == std::string::npos) return {};
    std::string line = text.substr(nl + 1);
    const auto end = line.find('\n');
    if (end != std::string::npos) line.resize(end);
    const bool blank = std::all_of(line.begin(), line.end(),
                                   [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
    return blank ? std::string() : line;
}

}  // namespace

WeekendScreen::WeekendScreen(const Services& services, WeekendView& view)
    : _services(services), _view(view) {}

const WeekendChoice* WeekendScreen::find_choice(const std::string& id) {
    for (const WeekendChoice& choice : WEEKEND_CHOICES) {
        if (choice.id == id) return &choice;
    }
    return nullptr;
}

void WeekendScreen::show_weekend(int start_day, std::function<void(int)> weekend_done) {
    _weekend_done = std::move(weekend_done);
    _start_day = start_day;
    _pending_next = start_day + 1;
    _result_shown = false;
    generate_weekend_choices();
    _shown = true;
    _view.show_weekend_page(build_page());
}

bool WeekendScreen::may_offer(const WeekendChoice& choice) const {
    const GameState& state = *_services.state;
    if (choice.offered_with_states.empty() && choice.offered_at_health < 0) return true;
    const bool by_state =
        std::any_of(choice.offered_with_states.begin(), choice.offered_with_states.end(),
                    [&state](const std::string& id) { return state.has_state(id); });
    return by_state || (choice.offered_at_health >= 0 && state.health <= choice.offered_at_health);
}

void WeekendScreen::generate_weekend_choices() {
    _selected_choices.clear();
    std::vector<const WeekendChoice*> pool;
    for (const WeekendChoice& choice : WEEKEND_CHOICES) {
        if (choice.always_first) {
            _selected_choices.push_back(&choice);
        } else if (may_offer(choice)) {
            pool.push_back(&choice);
        }
    }
    _services.random->shuffle(pool);
    for (const WeekendChoice* choice : pool) {
        if (static_cast<int>(_selected_choices.size()) >= OFFER_SIZE) break;
        _selected_choices.push_back(choice);
    }
}

WeekendPage WeekendScreen::build_page() const {
    const GameState& state = *_services.state;
    WeekendPage page;
    page.title = strfmt("🎉 第 %d 周・周末复盘", _start_day == 6 ? 1 : 2);
    page.subtitle = "先判断状态，再决定下周怎么扛";
    page.pills = {
        pill("💰", state.money, "余额", state.money < 120),
        pill("💪", state.health, "健康", state.health <= 35),
        pill("😓", state.stress, "压力", state.stress >= 70),
        pill("👁", state.suspicion, "警觉", state.suspicion >= 60),
        pill("❌", state.week_qte_fail_count, "露馅", state.week_qte_fail_count >= 3),
    };
    page.section_title = "✦  选择你的周末安排  ✦";
    for (const WeekendChoice* choice : _selected_choices) {
        OptionCardRecord card;
        card.variant = "weekend";
        card.icon = choice->icon;
        card.title = choice->name;
        card.group = choice->group;
        card.cat = choice->cat;
        card.price = choice->cost;
        card.desc = choice->desc;
        card.effect = choice->display_effect;
        card.can_select = choice->cost <= 0 || state.money >= choice->cost;
        card.disable_hint = "余额不足";
        page.cards.push_back(std::move(card));
    }
    return page;
}

void WeekendScreen::press_card(int index) {
    if (!_shown || _result_shown || index < 0 ||
        index >= static_cast<int>(_selected_choices.size()))
        return;
    const WeekendChoice& choice = *_selected_choices[static_cast<std::size_t>(index)];
    if (choice.cost > 0 && _services.state->money < choice.cost) return;
    on_choice(choice);
}

WeekendScreen::Snapshot WeekendScreen::snapshot() const {
    const GameState& s = *_services.state;
    return {s.money, s.happiness, s.health, s.suspicion, s.stress};
}

void WeekendScreen::on_choice(const WeekendChoice& choice) {
    GameState& state = *_services.state;
    const Snapshot before = snapshot();
    if (choice.cost > 0) state.money -= choice.cost;
    if (!choice.effects.empty()) _services.events->apply_effects(choice.effects);
    if (choice.buff.present()) add_buff(state, choice.buff, choice.name, choice.name);
    if (!choice.clear_states.empty()) state.remove_states(choice.clear_states);
    state.refresh_stat_states();
    state.week_qte_fail_count = 0;
    _pending_next = _start_day + 1;
    _services.log->infof("WeekendScreen: 周末选择 %s", choice.id.c_str());

    const Snapshot now = snapshot();
    std::vector<std::string> parts;
    add_change(parts, "金钱", before.money, now.money);
    add_change(parts, "快乐", before.happiness, now.happiness);
    add_change(parts, "健康", before.health, now.health);
    add_change(parts, "警觉", before.suspicion, now.suspicion);
    add_change(parts, "压力", before.stress, now.stress);

    WeekendResultPage result;
    const WeekendResultArt* art = art_of(choice.name);
    if (art) result.image_path = art->picture;
    result.title = choice.name;
    result.flavor = art ? art->flavor : "周末就这样过去了。";
    for (const std::string& part : parts) {
        if (!result.stats_line.empty()) result.stats_line += "  ";
        result.stats_line += part;
    }
    if (choice.buff.present() || !choice.clear_states.empty()) {
        std::string lasting = second_line(choice.display_effect);
        if (lasting.empty()) lasting = choice.state_summary;
        if (!lasting.empty()) result.lasting_line = "✦ " + lasting;
    }
    result.button_text = "进入下一周";
    _result_shown = true;
    _view.show_weekend_result(result);
}

void WeekendScreen::next_week_pressed() {
    if (!_shown || !_result_shown) return;
    _result_shown = false;
    _shown = false;
    _view.hide_weekend();
    auto done = std::move(_weekend_done);
    _weekend_done = nullptr;
    if (done) done(_pending_next);
}

}  // namespace deskfish
