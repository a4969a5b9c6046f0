/*
 * Shows a turn's achievements one popup at a time and holds the turn's result back until the last
 * is dismissed. present_achievements() fills the queue and shows the first; each dismissal shows
 * the next, and an empty queue releases the result through the stored callback.
 */
#include "screens/AchievementPopupQueue.h"

#include <utility>

#include "rules/Files.h"

namespace deskfish {

AchievementPopupQueue::AchievementPopupQueue(const Services& services, AchievementPopupView& view)
    : _services(services), _view(view) {}

void AchievementPopupQueue::present_achievements(
    const std::vector<AchievementRecord>& records, const TurnResult& result,
    std::function<void(const TurnResult&)> show_result) {
    if (records.empty()) {
        if (show_result) show_result(result);
        return;
    }
    // Copies throughout: the caller's result and records may be gone before the last popup.
    _queued_result_payload = result;
    _held = true;
    _show_result = std::move(show_result);
    _achievement_popup_queue.assign(records.begin(), records.end());
    _show_next_achievement_popup();
}

void AchievementPopupQueue::_on_achievement_popup_dismissed() {
    _show_next_achievement_popup();
}

void AchievementPopupQueue::_show_next_achievement_popup() {
    if (_achievement_popup_queue.empty()) {
        _show_pending_turn_result();
        return;
    }
    // Copied before the erase, which destroys the element it came from.
    const AchievementRecord record = _achievement_popup_queue.front();
    _achievement_popup_queue.erase(_achievement_popup_queue.begin());

    std::string texture;
    if (_services.achievements != nullptr && _services.resources != nullptr) {
        if (auto art = _services.achievements->get_achievement_art(*_services.resources, record.id))
            texture = *art;
    }
    // The record being shown has already left the queue, so empty means this is the last popup.
    const char* button = _achievement_popup_queue.empty() ? BUTTON_LAST : BUTTON_NEXT;
    _view.show_achievement(record.title, record.desc,
                           record.rarity.empty() ? "common" : record.rarity, texture, button);
}

void AchievementPopupQueue::_show_pending_turn_result() {
    // A dismissal that comes after the result was released does nothing more.
    if (!_held) return;
    // The members are emptied before the callback runs, so it can call present_achievements()
    // again without its new batch being wiped.
    TurnResult held = std::exchange(_queued_result_payload, TurnResult{});
    _held = false;
    auto show = std::exchange(_show_result, nullptr);
    if (show) show(held);
}

}  // namespace deskfish
