#pragma once

#include "screens/Services.h"
#include "screens/TempEndingView.h"

namespace deskfish {

// A plain stand-in for the ending card: names the run's ending, records it in the meta
// progress, and leads back to the menu.
class TempEnding {
public:
    static constexpr const char* NOTICE = "这是临时结局页，完整的结局卡片和本局总结还在赶工。";

    // Needs state and endings; saves, achievements and audio may be null.
    TempEnding(const Services& services, TempEndingView& view);

    // Entering: the ending music, the card, and the record in the meta progress.
    void start();
    void menu_pressed();
    // Escape / back also leads to the menu. Always consumed.
    bool cancel_input();

    const TempEndingCard& card() const { return _card; }

private:
    Services _services;
    TempEndingView& _view;
    TempEndingCard _card;
    bool _left = false;
};

}  // namespace deskfish
