#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/WeekendChoices.h"
#include "screens/Services.h"
#include "screens/TurnSeams.h"
#include "screens/WeekendView.h"

namespace deskfish {

// The weekend of the 15-day mode: the week in review, four ways to spend it, the chosen one
// applied and shown on a result page, then the next work day handed back. It is the game
// screen's weekend point. There is no skip: the weekend ends only through a choice.
class WeekendScreen final : public WeekendPoint {
public:
    // Needs state, events and random.
    WeekendScreen(const Services& services, WeekendView& view);

    // Opens the weekend on `start_day` (6 or 11); `weekend_done` runs once with the next day.
    void show_weekend(int start_day, std::function<void(int next_day)> weekend_done) override;

    // Input from the view.
    void press_card(int index);
    void next_week_pressed();
    // Escape / back do nothing here; returns whether the overlay swallowed the input.
    bool cancel_input() const { return _shown; }

    bool shown() const { return _shown; }
    bool result_shown() const { return _result_shown; }
    int start_day() const { return _start_day; }
    int pending_next() const { return _pending_next; }
    const std::vector<const WeekendChoice*>& selected_choices() const { return _selected_choices; }

private:
    WeekendPage build_page() const;
    void on_choice(const WeekendChoice& choice);

    Services _services;
    WeekendView& _view;
    std::function<void(int)> _weekend_done;
    int _start_day = 6;
    std::vector<const WeekendChoice*> _selected_choices;
    int _pending_next = 7;
    bool _shown = false;
    bool _result_shown = false;
};

}  // namespace deskfish
