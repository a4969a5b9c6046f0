#pragma once

#include <string>
#include <string_view>

#include "screens/EndingShareScreenView.h"
#include "screens/Services.h"

namespace deskfish {

struct EndingRecord;

// The ending card, the first screen after a run: the ending's art, title, first line and
// stamp. Entering it records the run's ending in the meta progress.
class EndingShareScreen {
public:
    static constexpr int ART_BORDER = 3;
    static constexpr int STAMP_BORDER = 4;
    static constexpr int STAMP_RADIUS = 6;
    static constexpr int STAMP_MARGIN_X = 18;
    static constexpr int STAMP_MARGIN_Y = 8;
    static constexpr const char* DEFAULT_ART_KEY = "balanced_drone";

    // Needs state and endings; the other services may be null.
    EndingShareScreen(const Services& services, EndingShareScreenView& view);

    void start();
    void details_pressed();
    void menu_pressed();
    // Escape / back leads to the menu; Enter opens the details. Both always consumed.
    bool cancel_input();
    bool accept_input();

    const EndingShareCard& card() const { return _card; }

    // The card's looks for an ending, without the art lookup.
    static EndingShareCard build_card(const EndingRecord& ending);
    static std::string first_line(std::string_view text);

private:
    void leave(const char* screen);

    Services _services;
    EndingShareScreenView& _view;
    EndingShareCard _card;
    bool _left = false;
};

}  // namespace deskfish
