#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/AchievementResolver.h"
#include "screens/AchievementPopupView.h"
#include "screens/Services.h"
#include "screens/TurnResult.h"
#include "screens/TurnSeams.h"

namespace deskfish {

// The game screen's achievement point: holds the turn's result back, shows each new
// achievement in the popup overlay one at a time, then hands the held result to the panel.
class AchievementPopupQueue final : public AchievementPoint {
public:
    static constexpr const char* BUTTON_NEXT = "继续";
    static constexpr const char* BUTTON_LAST = "查看结算";

    // Uses achievements and resources for the art; either may be null (no picture then).
    AchievementPopupQueue(const Services& services, AchievementPopupView& view);

    void present_achievements(const std::vector<AchievementRecord>& records,
                              const TurnResult& result,
                              std::function<void(const TurnResult&)> show_result) override;

    // The overlay's `dismissed` event.
    void _on_achievement_popup_dismissed();

    const std::vector<AchievementRecord>& queue() const { return _achievement_popup_queue; }
    bool holding_result() const { return _held; }

private:
    void _show_next_achievement_popup();
    void _show_pending_turn_result();

    Services _services;
    AchievementPopupView& _view;
    std::vector<AchievementRecord> _achievement_popup_queue;
    // The held turn result; only meaningful while _held.
    TurnResult _queued_result_payload;
    bool _held = false;
    std::function<void(const TurnResult&)> _show_result;
};

}  // namespace deskfish
