#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "screens/BossCheckQTEView.h"
#include "screens/EndingScreenView.h"
#include "screens/EndingShareScreenView.h"
#include "screens/GameScreenView.h"
#include "screens/NightShopView.h"
#include "screens/WeekendView.h"

namespace deskfish::sim {

// Every text and number the screens hand their views, one call a line, in the order of the
// calls. The golden check keeps one over seeded runs, so a change anywhere between the rules
// and the view shows up as the first line that moved.
class Transcript {
public:
    void call(std::string_view name);  // a call that carries nothing
    void log(std::string_view level, std::string_view line);
    void options(const std::array<OptionSlotView, OPTION_SLOT_COUNT>& cards);
    void options_enabled(bool enabled);
    void hud(const HudModel& hud);
    void pulses(const std::vector<StatPulse>& pulses);
    void result(const TurnResultPanelModel& panel);
    void day_end(const DayEndView& panel);
    void switch_screen(std::string_view from, std::string_view name);
    void qte(const QteScreenView& screen);
    void shop_page(const NightShopPage& page);
    void result_modal(const ResultModalRecord& modal);
    void weekend_page(const WeekendPage& page);
    void weekend_result(const WeekendResultPage& result);
    void achievement(const std::string& title, const std::string& desc, const std::string& rarity,
                     const std::string& texture, const std::string& button_text);
    void ending_card(const EndingShareCard& card);
    void ending_summary(const EndingSummary& summary);

    const std::string& text() const { return _text; }
    void clear() { _text.clear(); }

private:
    std::string _text;
};

}  // namespace deskfish::sim
