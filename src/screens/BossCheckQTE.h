#pragma once

#include <array>
#include <functional>
#include <span>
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

    // The overlay's own short lines for its result line; the turn result has longer ones.
    static constexpr std::array<std::string_view, 3> RESULT_SUCCESS_TEXTS{
        "应对自如，暂时稳住了。",
        "回答得滴水不漏，局面先稳了。",
        "一气呵成，老板没再追问。",
    };
    static constexpr std::array<std::string_view, 3> RESULT_FAIL_TEXTS{
        "支支吾吾，老板眯起了眼睛。",
        "话说得太虚，老板起了疑心。",
        "犹豫了半拍，老板的眉头皱了起来。",
    };
    static constexpr std::array<std::string_view, 4> RHYTHM_SUCCESS_TEXTS{
        "呼吸平稳，手上一点没乱。",
        "节奏稳稳的，看不出破绽。",
        "镇定自若，像在认真敲键盘。",
        "心跳没乱，表演天衣无缝。",
    };
    static constexpr std::array<std::string_view, 4> RHYTHM_FAIL_TEXTS{
        "手一抖，节奏全乱了。",
        "拍子没跟上，伪装露了底。",
        "慌了一下，破绽全写在脸上。",
        "节奏一断，演技当场穿帮。",
    };
    static constexpr std::array<std::string_view, 3> DRAG_HIDE_SUCCESS_TEXTS{
        "藏得及时，老板什么也没看到。",
        "东西一闪就不见了，干净利落。",
        "刚刚藏好，老板的目光扫了个空。",
    };
    static constexpr std::array<std::string_view, 3> DRAG_HIDE_FAIL_TEXTS{
        "慢了一步，老板全看见了。",
        "没藏对地方，还露着一角。",
        "手忙脚乱，被抓了个正着。",
    };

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
    // The keyboard on the desk: Space / Enter picks the item up or drops it (judged as a
    // pointer drop); the held arrow keys as a direction, each component -1, 0 or 1. A newly
    // pressed direction picks the item up if it is not held and moves it a step at once; while
    // held, update() keeps it moving.
    void drag_key_toggle();
    void drag_keys(int dx, int dy);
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
    void begin(const char* mode, double time_limit, const std::string& tag);
    void common_setup(const std::string& tag);
    void activate();
    void end(bool success, int index);
    void apply_urgency();
    void render();
    std::string pick(std::span<const std::string_view> pool);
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
    int _key_dx = 0, _key_dy = 0;
    QteRhythm _rhythm;
};

}  // namespace deskfish
