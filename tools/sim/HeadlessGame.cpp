/*
 * Plays whole runs of the game without a window and reports how each one went. HeadlessGame owns
 * the services and the dice; play() resets the state for a new run, load_run_text() loads a saved
 * one, and play_on() hands whichever is there to a Session. The Session is every view and the
 * player at once: the screens call its view methods, which note what happened, and its loop makes
 * one press per step() until the game screen leaves for the ending or an error is set. Money and
 * achievements are measured by comparing the shared state before and after those presses, so the
 * order of reading and pressing matters.
 */
#include "HeadlessGame.h"

#include "StylePolicies.h"

#include <algorithm>
#include <cmath>

#include "rules/AchievementResolver.h"
#include "rules/ActionResolver.h"
#include "rules/DataLoader.h"
#include "rules/EndingResolver.h"
#include "rules/GameState.h"
#include "rules/SaveManager.h"
#include "rules/WorkDay.h"
#include "screens/AchievementPopupQueue.h"
#include "screens/BossCheckFlow.h"
#include "screens/BossCheckQTE.h"
#include "screens/EndingScreen.h"
#include "screens/EndingShareScreen.h"
#include "screens/GameScreen.h"
#include "screens/NightShopScreen.h"
#include "screens/ServiceSet.h"
#include "screens/WeekendScreen.h"

namespace deskfish::sim {

namespace {

// Far more steps than the longest run takes; past it the run is stuck.
constexpr int MAX_STEPS = 200000;
// A little past the overlay's own end pause, so the report always comes.
constexpr double PAUSE_STEP = BossCheckQTE::END_PAUSE + 0.05;

// A stat the record does not name counts as no change.
int effect(const Effects& effects, const char* key) {
    return effects.get(key, 0);
}

}  // namespace

// Exact, case-sensitive match. A new policy needs its name here and in policy_name(), or the two
// stop being inverses of each other.
std::optional<Policy> parse_policy(std::string_view name) {
    if (name == "random") return Policy::random;
    if (name == "cautious") return Policy::cautious;
    if (name == "slacker") return Policy::slacker;
    if (name == "greedy") return Policy::greedy;
    if (name == "faker") return Policy::faker;
    if (name == "streamer") return Policy::streamer;
    if (name == "wellness") return Policy::wellness;
    if (name == "diligent") return Policy::diligent;
    if (name == "loo") return Policy::loo;
    if (name == "balancer") return Policy::balancer;
    return std::nullopt;
}

const char* policy_name(Policy policy) {
    switch (policy) {
        case Policy::random:
            return "random";
        case Policy::cautious:
            return "cautious";
        case Policy::slacker:
            return "slacker";
        case Policy::greedy:
            return "greedy";
        case Policy::faker:
            return "faker";
        case Policy::streamer:
            return "streamer";
        case Policy::wellness:
            return "wellness";
        case Policy::diligent:
            return "diligent";
        case Policy::loo:
            return "loo";
        case Policy::balancer:
            return "balancer";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks enum switches can point out a policy without a case.
    return "random";
}

bool is_mode(std::string_view mode) {
    return std::find(MODES.begin(), MODES.end(), mode) != MODES.end();
}

// A line can land in several places: the transcript takes every level, `problems` takes warnings
// and errors, and the counters take their own level only.
void CountingLog::write(LogLevel level, std::string_view line) {
    if (transcript) {
        transcript->log(level == LogLevel::Info      ? "info"
                        : level == LogLevel::Warning ? "warning"
                                                     : "error",
                        line);
    }
    if (level != LogLevel::Info && problems) problems->emplace_back(line);
    if (level == LogLevel::Warning) ++warnings;
    if (level != LogLevel::Error) return;
    // The text is kept only while the count is still zero, so setting `errors` back to 0, as
    // play_on() does, also lets the next error become the first one.
    if (errors++ == 0) first_error = std::string(line);
}

// Higher is better, and only the order of scores matters to best_of() and press_option(). The
// weights read the state before the change, so a move that would cross a danger line is still
// judged by the side it starts from.
double policy_score(Policy policy, const GameState& s, const Effects& e) {
    const double happiness = effect(e, "happiness");
    const double stress = effect(e, "stress");
    const double suspicion = effect(e, "suspicion");
    const double health = effect(e, "health");
    const double money = effect(e, "money");
    const double fish = effect(e, "fish_proficiency");
    switch (policy) {
        // With suspicion at 50 and happiness at 60, a card giving +5 happiness and +10 suspicion
        // scores -10 * 3 + 5 * 0.3 = -28.5; at suspicion 0 the same card scores -8.5. A card that
        // lowers suspicion gains by the same factor.
        case Policy::cautious:
            // Every point of suspicion weighs more as the boss gets closer; health and stress
            // matter once they are near their danger lines.
            return -suspicion * (1.0 + s.suspicion / 25.0) + health * (s.health <= 50 ? 3.0 : 0.5) -
                   stress * (s.stress >= 60 ? 2.0 : 0.4) +
                   happiness * (s.happiness <= 35 ? 2.0 : 0.3) + money * 0.05;
        // Suspicion hardly counts until 70, then its weight jumps: +10 suspicion costs 1 point at
        // 69 and 15 points at 70. Health is ignored altogether above 25.
        case Policy::slacker:
            return 2.0 * happiness - 0.5 * stress + fish -
                   suspicion * (s.suspicion >= 70 ? 1.5 : 0.1) +
                   health * (s.health <= 25 ? 3.0 : 0.0);
        // Money counts one for one. The suspicion weight grows from 0 at no suspicion to 2 at 80,
        // and the other stats count only past their danger lines, so a card without money scores 0
        // in a calm state.
        case Policy::greedy:
            return money - suspicion * (s.suspicion / 40.0) +
                   health * (s.health <= 30 ? 3.0 : 0.0) - stress * (s.stress >= 85 ? 1.0 : 0.0) +
                   happiness * (s.happiness <= 20 ? 1.0 : 0.0);
        case Policy::random:
            // The callers draw for this policy themselves, so no ranking is needed.
            return 0.0;
        case Policy::faker:
        case Policy::streamer:
        case Policy::wellness:
        case Policy::diligent:
        case Policy::loo:
        case Policy::balancer:
            return style_score(policy, s, e);
    }
    return 0.0;
}

// One run's screens and headless views. Every view answers at once; what needs a player's
// press (Continue, a shop card, a mini-game) waits for the step loop.
class HeadlessGame::Session final : public GameScreenView,
                                    public BossAlertView,
                                    public BossCheckQTEView,
                                    public NightShopView,
                                    public WeekendView,
                                    public AchievementPopupView {
public:
    // play_on() seeds the game's dice with the plain seed; the changed seed gives the player a
    // different sequence from the same number. With two separate sources, an extra draw by the
    // player does not shift the game's own draws.
    Session(HeadlessGame& game, Policy policy, double qte_win, std::uint64_t seed,
            const TurnHook& hook)
        : _game(game),
          _s(game._services),
          _policy(policy),
          _qte_win(qte_win),
          _player(seed ^ 0x9e3779b97f4a7c15ULL),
          _hook(hook),
          _t(game._transcript),
          _qte(_s, *this),
          _flow(_s, _qte, *this),
          _shop(_s, *this),
          _weekend(_s, *this),
          _popups(_s, *this),
          _screen(_s, *this,
                  TurnSeams{.boss_check = &_flow,
                            .achievements = &_popups,
                            .night_shop = &_shop,
                            .weekend = &_weekend}) {}

    RunResult run();

    // GameScreenView
    void show_options(const std::array<OptionSlotView, OPTION_SLOT_COUNT>& cards) override {
        if (_t) _t->options(cards);
    }
    void set_options_enabled(bool enabled) override {
        if (_t) _t->options_enabled(enabled);
    }
    void show_hud(const HudModel& hud) override {
        if (_t) _t->hud(hud);
    }
    void pulse_stats(const std::vector<StatPulse>& pulses) override {
        if (_t) _t->pulses(pulses);
    }
    // Closes the books on a turn. count_turn_money() relies on the amounts press_option() set for
    // this same turn, and the hook runs last, once the turn is in the totals.
    void show_result(const TurnResultPanelModel& panel) override {
        if (_t) _t->result(panel);
        ++_result.turns;
        _achievements_at_last_result = _s.state->achievements.size();
        count_turn_money();
        _result.tension.add_turn(*_s.state);
        if (_hook) _hook(*_s.state);
    }
    void hide_result() override {
        if (_t) _t->call("hide_result");
    }
    void show_day_end(const DayEndView& panel) override {
        if (_t) _t->day_end(panel);
    }
    void show_option_area() override {
        if (_t) _t->call("show_option_area");
    }
    // The simulated player never leaves a run midway.
    void show_leave_confirm(const LeaveConfirmView&) override {}
    void hide_leave_confirm() override {}
    void switch_screen(const std::string& name) override {
        if (_t) _t->switch_screen("GameScreen", name);
        // Leaving for the ending is the only exit that counts as a finished run. Both outcomes are
        // just noted here; run() acts on them before its next step, outside the screen's own call.
        if (name == "EndingShareScreen")
            ++_result.end_screens;
        else
            _result.error = "game screen left for " + name;
    }
    // BossAlertView
    void play_boss_alert() override {
        if (_t) _t->call("play_boss_alert");
        // alert_done() is left to step(), so the flow is not called back from inside its own call
        // to the view.
        _alert_pending = true;
    }
    // BossCheckQTEView
    void render(const QteScreenView& screen) override {
        if (_t) _t->qte(screen);
    }
    void flash_mash_button() override {
        if (_t) _t->call("flash_mash_button");
    }
    void rhythm_hit_effect() override {
        if (_t) _t->call("rhythm_hit_effect");
    }
    // NightShopView
    void show_shop_page(const NightShopPage& page) override {
        if (_t) _t->shop_page(page);
    }
    void show_result_modal(const ResultModalRecord& modal) override {
        if (_t) _t->result_modal(modal);
    }
    void hide_result_modal() override {
        if (_t) _t->call("hide_result_modal");
    }
    void hide_shop() override {
        if (_t) _t->call("hide_shop");
    }
    // WeekendView
    void show_weekend_page(const WeekendPage& page) override {
        if (_t) _t->weekend_page(page);
    }
    void show_weekend_result(const WeekendResultPage& result) override {
        if (_t) _t->weekend_result(result);
    }
    void hide_weekend() override {
        if (_t) _t->call("hide_weekend");
    }
    // AchievementPopupView: the player dismisses each popup on the next step.
    void show_achievement(const std::string& title, const std::string& desc,
                          const std::string& rarity, const std::string& texture,
                          const std::string& button_text) override {
        if (_t) _t->achievement(title, desc, rarity, texture, button_text);
        _popup_shown = true;
        ++_result.popups_shown;
    }

private:
    bool step();
    void press_option();
    void play_qte();
    void shop_choice();
    void weekend_choice();
    void finish();
    void record_new_achievements();
    void count_turn_money();
    template <typename Item>
    int best_of(const std::vector<const Item*>& items,
                bool (*affordable)(const GameState&, const Item&),
                double (*value)(Policy, const GameState&, const Item&), double* best_score);

    // The declaration order is the construction order: _flow takes _qte, and _screen takes the
    // addresses of the flow, shop, weekend and popups, so it comes after all of them. _hook is
    // only a reference, so the caller's hook must outlive the Session.
    HeadlessGame& _game;
    const Services& _s;
    Policy _policy;
    double _qte_win;
    StdRandom _player;  // the player's own dice, apart from the game's
    const TurnHook& _hook;
    Transcript* _t;  // null unless the game records its views
    BossCheckQTE _qte;
    BossCheckFlow _flow;
    NightShopScreen _shop;
    WeekendScreen _weekend;
    AchievementPopupQueue _popups;
    GameScreen _screen;
    bool _alert_pending = false;
    bool _popup_shown = false;
    // Index of the first entry in the state's achievement list not yet copied to the result. The
    // two counts below it are lengths of that same list, taken at the start and at the latest
    // result panel.
    std::size_t _achievements_seen = 0;
    std::size_t _achievements_at_start = 0;
    std::size_t _achievements_at_last_result = 0;
    // Money at the press of this turn's card, and when its boss check began.
    int _turn_money = 0;
    // Empty until the turn's first mini-game; count_turn_money() reads that as a turn without a
    // boss check.
    std::optional<int> _check_money;
    RunResult _result;
};

// A loaded run may already hold achievements, so the list's length at the start is the baseline
// and only later unlocks are reported.
RunResult HeadlessGame::Session::run() {
    _result.mode = _s.state->mode;
    _achievements_seen = _s.state->achievements.size();
    _achievements_at_start = _achievements_at_last_result = _achievements_seen;
    _screen.start();
    for (int i = 0; i < MAX_STEPS; ++i) {
        // The error test comes before the ending test, so a run that broke is not walked through
        // its ending. An error set by finish() itself still comes back in the result.
        if (!_result.error.empty()) break;
        if (_result.end_screens > 0) {
            finish();
            return std::move(_result);
        }
        if (!step()) break;
    }
    // Reached by an error, by a step that found nothing to press, or by running out of steps. Only
    // the last two lack a message, and an earlier one is kept.
    if (_result.error.empty()) _result.error = "run got stuck";
    return std::move(_result);
}

// One press of the player, wherever the game waits for one; false when nothing takes input.
bool HeadlessGame::Session::step() {
    // The order decides who gets the press. The alert, mini-game, shop, weekend and popup are
    // tried before the game screen's own panels, because those panels may still report themselves
    // shown underneath. Each branch makes one press and returns, so the next step looks at the
    // state afresh.
    if (_alert_pending) {
        _alert_pending = false;
        _flow.alert_done();
        return true;
    }
    if (_qte.active() || _qte.ending()) {
        play_qte();
        return true;
    }
    if (_shop.shown()) {
        shop_choice();
        return true;
    }
    if (_weekend.shown()) {
        weekend_choice();
        return true;
    }
    if (_popup_shown) {
        _popup_shown = false;
        _popups._on_achievement_popup_dismissed();
        record_new_achievements();
        return true;
    }
    if (_screen.result_shown()) {
        // Taken before Continue is pressed, since that press moves the game on and the stats would
        // no longer be those of the day's close.
        if (_screen.next_step() == GameScreen::END_DAY) {
            const GameState& st = *_s.state;
            _result.days.push_back(DayStats{.day = st.current_day,
                                            .happiness = st.happiness,
                                            .stress = st.stress,
                                            .suspicion = st.suspicion,
                                            .health = st.health,
                                            .money = st.money});
        }
        _screen.continue_pressed();
        return true;
    }
    if (_screen.day_end_shown()) {
        _screen.day_end_pressed();
        return true;
    }
    if (_screen.options_enabled()) {
        press_option();
        return true;
    }
    return false;
}

// Empty slots are skipped, so `offered` holds slot numbers, not card positions: with slots 0 and 2
// filled, a draw of 1 picks slot 2.
void HeadlessGame::Session::press_option() {
    const auto& slots = _screen.slot_actions();
    std::vector<int> offered;
    for (int i = 0; i < OPTION_SLOT_COUNT; ++i) {
        if (!slots[static_cast<std::size_t>(i)].empty()) offered.push_back(i);
    }
    if (offered.empty()) {
        _result.error = "no option offered";
        return;
    }
    // Drawn for every policy, so each press uses at least one of the player's draws. The random
    // policy keeps this pick; for a style policy it also stands when the wanted id is in no
    // offered slot.
    int pick =
        offered[static_cast<std::size_t>(_player.range(0, static_cast<int>(offered.size()) - 1))];
    if (is_style_policy(_policy)) {
        std::vector<std::string> ids;
        for (int slot : offered) ids.push_back(slots[static_cast<std::size_t>(slot)]);
        const std::string want = style_pick(_policy, *_s.state, ids);
        for (int slot : offered)
            if (slots[static_cast<std::size_t>(slot)] == want) pick = slot;
    } else if (_policy != Policy::random) {
        double best = -1e18;
        for (int slot : offered) {
            const std::string& id = slots[static_cast<std::size_t>(slot)];
            // A local copy, so the sick leave changes below affect the scoring only and not the
            // loaded record.
            Effects effects = action_effects(_s.data->get_action_config(id));
            // The sick leave's rescue is no column of its record, but it is what the card does.
            if (id == "sick_leave") {
                effects["stress"] = effects.get("stress", 0) - ActionResolver::SICK_LEAVE_STRESS_RELIEF;
                effects["health"] = effects.get("health", 0) + ActionResolver::SICK_LEAVE_HEALTH_GAIN;
            }
            // A pinch of noise so equal scores do not always pick the same card.
            const double score =
                policy_score(_policy, *_s.state, effects) + _player.uniform() * 0.01;
            if (score > best) {
                best = score;
                pick = slot;
            }
        }
    }
    // Both must be set before the press, because show_result() measures the turn against them. A
    // check amount left from an earlier turn would put this turn's card money under the wrong
    // heading.
    _turn_money = _s.state->money;
    _check_money.reset();
    _screen.press_option(pick);
}

// Splits the money a turn moved into salary, what its card paid or cost, and the boss's fine.
void HeadlessGame::Session::count_turn_money() {
    // Say the card is pressed at 100, the check starts at 130 and the panel shows 110, with the
    // day not over. The total is +10, the card earned 130 - 100 = 30 and the fine is 10 - 0 - 30 =
    // -20, booked as 20. Spending and fines are kept as positive sums.
    MoneyFlow& flow = _result.tension.money;
    const int total = _s.state->money - _turn_money;
    // On the day's last turn the salary is already in the money when the panel shows, so it is
    // taken out first. Otherwise it would pass for card income, or hide a fine.
    const int salary = _screen.next_step() == GameScreen::END_DAY ? DAILY_SALARY : 0;
    const int card = _check_money ? *_check_money - _turn_money : total - salary;
    const int fine = total - salary - card;
    flow.salary += salary;
    if (card > 0) flow.actions_earned += card;
    if (card < 0) flow.actions_spent -= card;
    if (fine < 0) flow.boss_fines -= fine;
}

// Plays the running mini-game through its own input: the game's winning moves with
// probability `qte_win`, otherwise its losing ones (a wrong answer) or the clock running out.
void HeadlessGame::Session::play_qte() {
    // A finished mini-game still holds its end pause; one update longer than that pause takes it
    // past the end without a new roll or another count in qte_played.
    if (_qte.ending()) {
        _qte.update(PAUSE_STEP);
        return;
    }
    // Only the turn's first mini-game sets this. A later one in the same turn must not, or money
    // lost in between would be booked to the card.
    if (!_check_money) _check_money = _s.state->money;
    const bool win = _player.uniform() < _qte_win;
    const std::string mode = _qte.screen().mode;
    ++_result.qte_played;
    // Moves the clock and the game's own timer by the same span, slightly past the deadline. With
    // 0.2 s left, the clock goes on by 250 ms and the update gets 0.25 s. Rounding up keeps the
    // clock from falling short of the update.
    const auto run_out = [this] {
        const double left = _qte.screen().time_left + 0.05;
        _game._clock.advance_ms(static_cast<std::int64_t>(std::ceil(left * 1000)));
        _qte.update(left);
    };
    const std::vector<QteMove> moves = _qte.game()->moves(win);
    // An empty list means letting the time run out, whichever way the roll went, and nothing is
    // added to qte_won.
    if (moves.empty()) return run_out();
    const std::int64_t start = _game._clock.now_ms;
    for (const QteMove& move : moves) {
        if (!_qte.active()) break;
        // Move times count from the start of play, not from the previous move: at_ms of 300 and
        // then 500 puts the clock at start + 300 and start + 500. A move without a time is played
        // at the clock's current reading.
        if (move.at_ms) _game._clock.now_ms = start + *move.at_ms;
        _qte.play(move);
    }
    // Losing moves that leave the game running end up here too. Going on would make step() roll
    // for the same mini-game again.
    if (_qte.active()) {
        // The winning moves did not end the game: report it rather than hide it.
        _result.error = "mini-game " + mode + " did not end on the player's input";
        return;
    }
    if (win && _qte.screen().outcome == QteOutcomeLook::success)
        ++_result.qte_won;
    else if (win)
        _result.error = "mini-game " + mode + " lost on the winning moves";
}

template <typename Item>
int HeadlessGame::Session::best_of(const std::vector<const Item*>& items,
                                   bool (*affordable)(const GameState&, const Item&),
                                   double (*value)(Policy, const GameState&, const Item&),
                                   double* best_score) {
    // Returns an index into `items`, not into `choices`, or -1 when nothing is affordable; in that
    // case `best_score` is left untouched. The starting score lies far below any real one, so the
    // first choice always replaces it.
    int pick = -1;
    double best = -1e18;
    std::vector<int> choices;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (affordable(*_s.state, *items[i])) choices.push_back(static_cast<int>(i));
    }
    if (choices.empty()) return -1;
    if (_policy == Policy::random) {
        pick = choices[static_cast<std::size_t>(
            _player.range(0, static_cast<int>(choices.size()) - 1))];
        // A random pick has no score, so the caller gets 0 and must not use it as a reason to buy.
        best = 0;
    } else {
        for (int i : choices) {
            // The noise adds at most 0.01, enough to settle ties without overturning a real
            // difference.
            const double score = value(_policy, *_s.state, *items[static_cast<std::size_t>(i)]) +
                                 _player.uniform() * 0.01;
            if (score > best) {
                best = score;
                pick = i;
            }
        }
    }
    if (best_score) *best_score = best;
    return pick;
}

namespace {

// Works on its own copy, so the price can be set against what the item pays: a +10 money effect at
// a cost of 40 becomes -30. A negative cost adds money.
Effects with_money(Effects effects, int cost) {
    if (cost != 0) effects["money"] -= cost;
    return effects;
}

bool item_affordable(const GameState& s, const ShopItem& item) {
    return s.money >= item.cost;
}
double item_value(Policy p, const GameState& s, const ShopItem& item) {
    // Next-day effects and the buff's start effects are valued as if they came at once. Nothing
    // else in the buff is weighed. The copy keeps the shop's data unchanged.
    Effects all = item.effects;
    merge_number_dict(all, item.next_day_effects);
    merge_number_dict(all, item.buff.start_effects);
    return policy_score(p, s, with_money(all, item.cost));
}
bool choice_affordable(const GameState& s, const WeekendChoice& c) {
    // A free or paying plan can be taken even with money below zero, where the plain comparison
    // would refuse it. That matters because weekend_choice() treats having no affordable plan as
    // an error.
    return c.cost <= 0 || s.money >= c.cost;
}
double choice_value(Policy p, const GameState& s, const WeekendChoice& c) {
    Effects all = c.effects;
    merge_number_dict(all, c.buff.start_effects);
    return policy_score(p, s, with_money(all, c.cost));
}

}  // namespace

// One press per call: a result modal is dismissed first, and if the shop is still shown
// afterwards, the next step comes back here to choose again.
void HeadlessGame::Session::shop_choice() {
    if (_shop.modal_shown()) {
        _shop.modal_dismissed();
        return;
    }
    const GameState& state = *_s.state;
    double score = 0;
    const int pick = best_of<ShopItem>(_shop.offer(), item_affordable, item_value, &score);
    // `buy` starts as "something is affordable" and stands first in each condition below, so a
    // pick of -1 is never used as an index.
    bool buy = pick >= 0;
    switch (_policy) {
        case Policy::random:
            buy = buy && _player.uniform() < 0.5;
            break;
        // Keeps a reserve for the boss's fines.
        case Policy::cautious:
            // With 150 in hand and an item at 60, 90 would be left: too little for this policy's
            // reserve of 100, but enough for the style policies, which keep 60.
            buy = buy && score > 0 &&
                  state.money - _shop.offer()[static_cast<std::size_t>(pick)]->cost >= 100;
            break;
        case Policy::slacker:
            buy = buy && score > 0;
            break;
        case Policy::greedy:
            buy = false;
            break;
        // Keep enough for a fine or two.
        case Policy::faker:
        case Policy::streamer:
        case Policy::wellness:
        case Policy::diligent:
        case Policy::loo:
        case Policy::balancer:
            buy = buy && score > 0 &&
                  state.money - _shop.offer()[static_cast<std::size_t>(pick)]->cost >= 60;
            break;
    }
    if (buy) {
        // `state` refers to the live state, so the amount has to be copied before the press
        // changes it.
        const int before = state.money;
        _shop.press_card(pick);
        _result.tension.money.shop += before - state.money;
    } else
        _shop.skip_pressed();
}

// Unlike the shop, there is no skipping here: the player must take a plan before the next week can
// start.
void HeadlessGame::Session::weekend_choice() {
    if (_weekend.result_shown()) {
        _weekend.next_week_pressed();
        return;
    }
    const int pick = best_of<WeekendChoice>(_weekend.selected_choices(), choice_affordable,
                                            choice_value, nullptr);
    if (pick < 0) {
        _result.error = "no weekend plan the player can afford";
        return;
    }
    const int before = _s.state->money;
    _weekend.press_card(pick);
    // The net change, price and money effects together: going from 200 to 150 adds 50 to
    // weekend_spent and nothing to weekend_earned.
    const int paid = _s.state->money - before;
    if (paid > 0) _result.tension.money.weekend_earned += paid;
    if (paid < 0) _result.tension.money.weekend_spent -= paid;
    if (!_weekend.result_shown()) _result.error = "weekend plan was not taken";
}

// Unlocks show up in the run's list; anything new there since the last look is recorded.
void HeadlessGame::Session::record_new_achievements() {
    // Relies on the list only growing at its end. Calling this again without new unlocks adds
    // nothing, so it can follow any press that might unlock something.
    const std::vector<std::string>& held = _s.state->achievements;
    for (; _achievements_seen < held.size(); ++_achievements_seen)
        _result.achievements.push_back(held[_achievements_seen]);
}

// The ending card (which records the ending and its achievements), its details, and back to
// the menu, as a player leaves a finished run.
void HeadlessGame::Session::finish() {
    // Collects what the run's end unlocked before the ending card opens, so the result keeps the
    // unlock order.
    record_new_achievements();
    // The turns' unlocks, each shown by a popup before its result; the run's end may add
    // the ending's own before the ending card opens.
    _result.achievements_before_ending =
        static_cast<int>(_achievements_at_last_result - _achievements_at_start);
    // The view keeps its own copy of the card, so the shown ending can still be compared after
    // start() returns. Screen changes are only noted, and finish() opens the next screen itself.
    struct CardView final : EndingShareScreenView {
        void show_card(const EndingShareCard& shown) override {
            if (t) t->ending_card(shown);
            card = shown;
        }
        bool switch_screen(const std::string& name) override {
            if (t) t->switch_screen("EndingShareScreen", name);
            next = name;
            return true;
        }
        Transcript* t = nullptr;
        EndingShareCard card;
        std::string next;
    } card_view;
    struct SummaryView final : EndingScreenView {
        void show_summary(const EndingSummary& summary) override {
            if (t) t->ending_summary(summary);
            shown = true;
        }
        bool switch_screen(const std::string& name) override {
            if (t) t->switch_screen("EndingScreen", name);
            next = name;
            return true;
        }
        Transcript* t = nullptr;
        bool shown = false;
        std::string next;
    } summary_view;
    card_view.t = _t;
    summary_view.t = _t;

    EndingShareScreen card(_s, card_view);
    card.start();
    record_new_achievements();
    // Resolved again straight from the state, as a cross-check on the card. A mismatch is reported
    // but does not stop the walk, and a later error replaces its message.
    const EndingRecord ending = _s.endings->resolve_ending(*_s.state);
    _result.ending_id = card_view.card.ending_id;
    _result.ending_rarity = ending.rarity;
    if (ending.id != _result.ending_id)
        _result.error = "ending card shows '" + _result.ending_id + "', not " + ending.id;
    card.details_pressed();
    // The summary is opened only if the card really asked for it; otherwise the run ends here with
    // the error.
    if (card_view.next != "EndingScreen") {
        _result.error = "the ending card led to '" + card_view.next + "', not the summary";
        return;
    }
    EndingScreen summary(_s, summary_view);
    summary.start();
    record_new_achievements();
    summary.menu_pressed();
    if (!summary_view.shown || summary_view.next != "MainMenu")
        _result.error = "the summary led to '" + summary_view.next + "', not the menu";
}

HeadlessGame::HeadlessGame(const std::filesystem::path& resource_root, Files* user_data)
    : _resources(resource_root), _user_data(user_data ? user_data : &_memory_data) {
    // The set is given references to this object's own members. The header declares it after them,
    // so it is destroyed before anything it refers to.
    _set = std::make_unique<ServiceSet>(_log, _random, _clock, _resources, *_user_data, _audio);
    _services = _set->services();
    _services.audio = nullptr;  // nothing to hear; the screens play no sound without it
    // One loaded action is enough to count as ok. A logged error is still put into the load error
    // below, so that text can be filled while ok() is true.
    _ok = !_services.data->get_all_actions().empty();
    if (!_ok)
        _load_error =
            "no actions loaded from " + (resource_root / DataLoader::ACTIONS_PATH).string();
    if (!_log.first_error.empty())
        _load_error += (_load_error.empty() ? "" : ": ") + _log.first_error;
}

// Defined here because the header only forward-declares ServiceSet, and destroying the unique_ptr
// needs the full type.
HeadlessGame::~HeadlessGame() = default;

// Best called between runs: a Session copies the pointer when it is built, while the log uses the
// new one from its next line.
void HeadlessGame::set_transcript(Transcript* transcript) {
    _transcript = transcript;
    _log.transcript = transcript;
}

// When the caller passed `user_data`, these are the caller's own save files, and they are deleted.
// The meta is loaded after the removal, so that the previous run's file is not read back in.
void HeadlessGame::fresh_profile() {
    if (_user_data->exists(SaveManager::RUN_FILE)) _user_data->remove(SaveManager::RUN_FILE);
    if (_user_data->exists(SaveManager::META_FILE)) _user_data->remove(SaveManager::META_FILE);
    _services.saves->load_meta();
}

bool HeadlessGame::load_run_text(const std::string& text, std::vector<std::string>& problems) {
    fresh_profile();
    _user_data->write_text(SaveManager::RUN_FILE, text);
    // Set only around load_run(), so lines from fresh_profile() stay out of the list. It must be
    // cleared again, because it points at the caller's vector, which may be gone by the next
    // logged line.
    _log.problems = &problems;
    const bool ok = _services.saves->load_run();
    _log.problems = nullptr;
    return ok;
}

RunResult HeadlessGame::play(const std::string& mode, Policy policy, double qte_win,
                             std::uint64_t seed, const TurnHook& after_turn) {
    fresh_profile();
    _services.state->reset_for_new_game(mode);
    return play_on(policy, qte_win, seed, after_turn);
}

RunResult HeadlessGame::play_on(Policy policy, double qte_win, std::uint64_t seed,
                                const TurnHook& after_turn) {
    // The dice and the log counters outlive a run, so they are set anew here; otherwise the result
    // would depend on earlier runs and count their errors, or those of a load.
    _random.reseed(seed);
    _log.errors = 0;
    _log.warnings = 0;
    _log.first_error.clear();
    RunResult result;
    {
        // The inner block destroys the Session and its screens before the log is read, so an error
        // logged while they close is still counted.
        Session session(*this, policy, qte_win, seed, after_turn);
        result = session.run();
    }
    result.log_errors = _log.errors;
    result.first_log_error = _log.first_error;
    return result;
}

}  // namespace deskfish::sim
