#pragma once

#include <string>

namespace deskfish {

// The stand-in ending card: the ending's name and first line, and a note that the card is
// provisional.
struct TempEndingCard {
    std::string title;        // "【%s】" with the ending's title
    std::string description;  // the description's first line
    std::string rarity;       // "normal", "legendary" or "game_over"
    std::string mode;         // the run's mode id
    std::string notice;       // says the screen is a stand-in
};

class TempEndingView {
public:
    virtual ~TempEndingView() = default;
    virtual void show_ending(const TempEndingCard& card) = 0;
    // True when the switch will happen; false leaves this screen in charge.
    virtual bool switch_screen(const std::string& name) = 0;
};

}  // namespace deskfish
