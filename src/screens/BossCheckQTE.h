#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/BossCheckQTEView.h"
#include "screens/QteDragHide.h"
#include "screens/QteRhythm.h"
#include "screens/Services.h"

namespace deskfish {

// The boss-check overlay: plays one mini-game at a time and reports once whether the player
// got away with it. Time runs on update(dt) (the countdown, the 1.2 s end pause) and on the
// services' monotonic clock (rhythm beats, pulses), so a test can place every press exactly.
class BossCheckQTE {
public:
    static constexpr double URGENCY_TIME = 1.5;
    static constexpr double PULSE_TIME = 0.8;
    static constexpr double END_PAUSE = 1.2;

    static constexpr std::array<std::string_view, 4> CHOICE_KEYS{"Excel", "外卖", "视频", "游戏"};

    // Reads random, clock, state (the mode, for rhythm), resources (images), audio (may be
    // null) and log from `services`.
    BossCheckQTE(const Services& services, BossCheckQTEView& view);

    // The report: once per started game, END_PAUSE after its end, with the overlay hidden.
    // `index` is the pressed choice / answer, or -1.
    using FinishedHandler = std::function<void(bool success, int index)>;
    void set_finished_handler(FinishedHandler handler) { _on_finished = std::move(handler); }

    // Start operations; each shows the overlay with one game.
    void start_qte(double duration, int target_presses, const std::string& tag);
    void start_choice(double duration, const std::string& tag);
    void start_excuse(double duration, const std::vector<std::string>& answers, int correct,
                      const std::string& tag);
    void start_drag_hide(double duration, const std::string& tag);
    void start_rhythm(const std::string& tag);

    // Input from the view. Anything while inactive, or meant for another game, is ignored.
    void press_mash();
    void press_choice(int index);
    void press_answer(int index);
    // Pointer on the drag-hide desk, in desk pixels.
    void drag_press(double x, double y);
    void drag_move(double x, double y);
    void drag_release();
    // A tap anywhere while the rhythm game runs.
    void rhythm_press();

    // Per frame with the elapsed seconds; also runs the end pause.
    void update(double dt);

    bool active() const { return _active; }
    bool visible() const { return _screen.visible; }
    // Between the end and the report.
    bool ending() const { return _ending; }
    int correct_index() const { return _correct; }
    const QteScreenView& screen() const { return _screen; }
    const QteDragHide& drag_hide() const { return _drag; }
    const QteRhythm& rhythm() const { return _rhythm; }

private:
    bool begin(const char* mode, double time_limit, const std::string& tag);
    void common_setup(const std::string& tag);
    void activate();
    void end(bool success, int index);
    void apply_urgency();
    void render();
    std::string pick(const std::vector<std::string_view>& pool);
    void play_tap();

    Services _services;
    BossCheckQTEView& _view;
    FinishedHandler _on_finished;

    QteScreenView _screen;
    bool _active = false;
    bool _ending = false;
    double _end_pause_left = 0;
    bool _end_success = false;
    int _end_index = -1;
    int _correct = -1;
    QteDragHide _drag;
    QteRhythm _rhythm;
};

}  // namespace deskfish
