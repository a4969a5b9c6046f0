#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "rules/MiniGames.h"
#include "screens/BossCheckQTEView.h"
#include "screens/QteGame.h"
#include "screens/Services.h"

namespace deskfish {

// The boss-check overlay: plays one mini-game at a time and reports once whether the player
// got away with it. The frame every game shares is here (the countdown and its urgency, the
// verdict's look, the 1.2 s end pause, the report); the games themselves are QteGame classes,
// one per MiniGame. Time runs on update(dt) and on the services' monotonic clock (rhythm
// beats, pulses), so a test can place every press exactly.
class BossCheckQTE final : private QteHost {
public:
    static constexpr double URGENCY_TIME = 1.5;
    static constexpr double PULSE_TIME = 0.8;
    static constexpr double END_PAUSE = 1.2;

    // Reads random, clock, state (the mode, for rhythm), resources (images), audio (may be
    // null) and log from `services`.
    BossCheckQTE(const Services& services, BossCheckQTEView& view);
    ~BossCheckQTE() override;

    // The report: once per started game, END_PAUSE after its end, with the overlay hidden.
    // `index` is the pressed choice / answer, or -1.
    using FinishedHandler = std::function<void(bool success, int index)>;
    void set_finished_handler(FinishedHandler handler) { _on_finished = std::move(handler); }

    // Shows the overlay with `start.game`. A game still running is dropped with a warning.
    void start(const QteStart& start);

    // The player's input, handed to the running game; ignored while none runs. A press is
    // Space / Enter or a click of the game's main control, a pick a numbered control, the
    // pointer is on the game's own area (desk pixels), the keys the held arrows.
    void press();
    void pick(int index);
    void pointer_press(double x, double y);
    void pointer_move(double x, double y);
    void pointer_release();
    void keys(int dx, int dy);
    // One move of the headless player (the clock is the caller's).
    void play(const QteMove& move);

    // Per frame with the elapsed seconds; also runs the end pause.
    void update(double dt);

    bool active() const { return _active; }
    bool visible() const { return _screen.visible; }
    // Between the end and the report.
    bool ending() const { return _ending; }
    const QteScreenView& screen() const { return _screen; }
    // The game of the last start; null before the first.
    const QteGame* game() const { return _game; }
    int correct_index() const { return _game ? _game->correct_index() : -1; }

private:
    // QteHost.
    QteScreenView& canvas() override { return _screen; }
    const Services& services() const override { return _services; }
    BossCheckQTEView& view() override { return _view; }
    std::int64_t now_ms() const override;
    void end(bool success, int index) override;
    void render() override;
    std::string pick_line(std::span<const std::string_view> pool) override;
    void play_tap() override;

    void reset_screen(std::string_view mode, double time_limit, const std::string& tag);
    void activate();
    void apply_urgency();

    Services _services;
    BossCheckQTEView& _view;
    FinishedHandler _on_finished;
    std::array<std::unique_ptr<QteGame>, MINI_GAME_COUNT> _games;
    QteGame* _game = nullptr;

    QteScreenView _screen;
    bool _active = false;
    bool _ending = false;
    double _end_pause_left = 0;
    bool _end_success = false;
    int _end_index = -1;
};

}  // namespace deskfish
