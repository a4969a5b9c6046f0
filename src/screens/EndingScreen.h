#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/Rarity.h"
#include "screens/EndingScreenView.h"
#include "screens/Services.h"

namespace deskfish {

// The run summary behind the ending card: the final stats with text bars, what the player
// did most, a one-line verdict, the run's best achievements and a chart of the run.
class EndingScreen {
public:
    static constexpr const char* BAR_FILL = "█";
    static constexpr const char* BAR_EMPTY = "░";
    static constexpr int BAR_LENGTH = 12;
    static constexpr Rgb COLOR_DANGER{0.95, 0.3, 0.3};
    static constexpr Rgb COLOR_SAFE{0.7, 0.9, 0.7};
    static constexpr Rgb COLOR_DEFAULT{1.0, 1.0, 1.0};
    static constexpr int HIGHLIGHT_SLOTS = 3;

    // Needs state and endings; the other services may be null.
    EndingScreen(const Services& services, EndingScreenView& view);

    void start();
    void back_pressed();
    void menu_pressed();
    // Escape / back is the back button; always consumed.
    bool cancel_input();

    const EndingSummary& summary() const { return _summary; }

    // Pieces of the summary, open to tests.
    static Rgb highlight_color(Rarity rarity);
    static std::string mode_label(const std::string& mode);
    static int bar_cells(int value);
    static std::string bar_text(int value);
    static std::string days_line(const GameState& state);
    static std::vector<EndingStatRow> stat_rows(const GameState& state);
    static std::string _pick_summary_line(const GameState& state);

private:
    std::string _populate_performance() const;
    void _populate_highlights();
    void leave(const char* screen);

    Services _services;
    EndingScreenView& _view;
    EndingSummary _summary;
    bool _left = false;
};

}  // namespace deskfish
