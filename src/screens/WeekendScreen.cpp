/*
 * Runs a weekend as two steps, a page of choices and then a result page, and hands the next day to
 * the caller's callback. Opening it draws the choices and sends the page to the view; a card press
 * applies one choice to the shared game state and swaps in the result; the continue button hides
 * the overlay and runs the callback. Two flags, shown and result shown, decide which input counts
 * at each step, so presses that come out of turn are ignored.
 */
#include "screens/WeekendScreen.h"

#include <algorithm>

#include <fmt/format.h>

#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/StatSnapshot.h"

namespace deskfish {

namespace {

WeekendPill pill(const char* icon, int value, const char* label, bool danger) {
    return {.icon = icon,
            .value = std::to_string(value),
            .label = label,
            .danger = danger,
            .value_color = danger ? UIHelper::TXT_RED : UIHelper::TXT_A_WARM};
}

// The display effect's second line, or empty.
std::string second_line(const std::string& text) {
    // Keeps only the text between the first and second newline: "a\nb\nc" gives "b". A line of
    // nothing but spaces, tabs or carriage returns counts as empty, so the caller can fall back to
    // other text.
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

// The view is held by reference and must outlive this object.
WeekendScreen::WeekendScreen(const Services& services, WeekendView& view)
    : _services(services), _view(view) {}

// The flags, day and drawn choices are all set before the view is called, so a view that reacts at
// once finds the weekend already open.
void WeekendScreen::show_weekend(int start_day, std::function<void(int)> weekend_done) {
    _weekend_done = std::move(weekend_done);
    _start_day = start_day;
    _pending_next = start_day + 1;
    _result_shown = false;
    _selected_choices = draw_weekend_choices(*_services.state, *_services.random);
    _shown = true;
    _view.show_weekend_page(build_page());
}

WeekendPage WeekendScreen::build_page() const {
    const GameState& state = *_services.state;
    WeekendPage page;
    // Day 6 is titled week 1; any other start day is titled week 2.
    page.title = fmt::format("🎉 第 {} 周・周末复盘", _start_day == 6 ? 1 : 2);
    page.subtitle = "先判断状态，再决定下周怎么扛";
    // The status card's own warning levels, apart from the HUD's: money and the week's lost
    // checks count here, and health warns earlier.
    page.pills = {
        pill("💰", state.money, "余额", state.money < 120),
        pill("💪", state.health, "健康", state.health <= 35),
        pill("😓", state.stress, "压力", state.stress >= 70),
        pill("👁", state.suspicion, "警觉", state.suspicion >= 60),
        pill("❌", state.week_qte_fail_count, "露馅", state.week_qte_fail_count >= 3),
    };
    page.section_title = "✦  选择你的周末安排  ✦";
    // Cards go out in the order of _selected_choices, because press_card uses the pressed index to
    // look the choice up there.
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
        // A free choice stays selectable even when money is below zero. press_card applies the
        // same test again, so the two conditions must change together.
        card.can_select = choice->cost <= 0 || state.money >= choice->cost;
        card.disable_hint = "余额不足";
        page.cards.push_back(std::move(card));
    }
    return page;
}

void WeekendScreen::press_card(int index) {
    // Once the result is up, a further card press is dropped; otherwise a second choice would be
    // applied to the same weekend.
    if (!_shown || _result_shown || index < 0 ||
        index >= static_cast<int>(_selected_choices.size()))
        return;
    const WeekendChoice& choice = *_selected_choices[static_cast<std::size_t>(index)];
    if (choice.cost > 0 && _services.state->money < choice.cost) return;
    on_choice(choice);
}

void WeekendScreen::on_choice(const WeekendChoice& choice) {
    GameState& state = *_services.state;
    // Taken before the choice changes the state; the result's stats line is the difference between
    // this and a second snapshot.
    const StatSnapshot before = snapshot_stats(state);
    take_weekend_choice(state, *_services.events, choice);
    _pending_next = _start_day + 1;
    _services.log->infof("WeekendScreen: 周末选择 %s", choice.id.c_str());

    WeekendResultPage result;
    // The lookup goes by display name, so renaming a choice without its art entry loses the
    // picture and brings the stock flavour line.
    const WeekendResultArt* art = find_weekend_art(choice.name);
    if (art) result.image_path = art->picture;
    result.title = choice.name;
    result.flavor = art ? art->flavor : "周末就这样过去了。";
    result.stats_line = stat_changes_text(stat_changes(before, snapshot_stats(state)), "  ");
    // Only a choice with a buff or with conditions to clear gets this line. The second line of the
    // display effect is preferred, then state_summary; if both are empty the line stays empty and
    // hidden.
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
    // The callback is moved out and the member cleared before the call, so a callback that opens
    // another weekend does not have its new one wiped afterwards.
    auto done = std::move(_weekend_done);
    _weekend_done = nullptr;
    if (done) done(_pending_next);
}

}  // namespace deskfish
