#pragma once

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Modes.h"
#include "screens/BossCheckQTEView.h"
#include "screens/QteGame.h"

namespace deskfish {

// The tap-in-time game: three beats judged by the monotonic clock, not by frame sums, so a
// slow frame never shifts a beat.
class QteRhythm {
public:
    static constexpr double RING_MAX_SIZE = 150;
    static constexpr double RING_MIN_SIZE = 64;
    static constexpr double HIT_AREA_PADDING = 5;
    static constexpr double DOT_BASE_SIZE = 24;
    static constexpr double DOT_BASE_POS = 68;
    static constexpr double DOT_HIT_SIZE = 40;
    static constexpr double DOT_HIT_POS = 60;
    // The countdown runs this long past the last window.
    static constexpr double TAIL = 0.3;

    static const RhythmSettings& config_for(std::string_view mode);
    // Last target time + window + tail: the game's whole duration.
    static double duration_for(std::string_view mode);

    enum class Verdict { none, hit, miss };

    // Resets to beat 0 for the mode and notes the start time.
    void start(std::string_view mode, std::int64_t now_ms);
    void stop() { _running = false; }
    bool running() const { return _running; }
    int beats_hit() const { return _beat; }
    const std::vector<double>& target_times() const { return _targets; }
    // The current beat's window: the first beat gets the bonus.
    double window() const;

    // Per frame: a miss when the current beat's window has closed without a press.
    Verdict frame(std::int64_t now_ms);
    // A press anywhere: a hit inside the window, a miss (early or late) outside it.
    Verdict press(std::int64_t now_ms);
    // True once every beat has been hit.
    bool complete() const { return _beat >= _config->beats; }
    // How far the current beat's window has run past its target, 0 (on time or early) to 1
    // (closing); 0 when the rhythm is not running.
    double lateness(std::int64_t now_ms) const;

    // The hit area as it looks now.
    const QteRhythmView& view() const { return _view; }

private:
    double elapsed(std::int64_t now_ms) const;
    void redraw_counters();
    void reset_ring();
    void miss(const char* status);

    const RhythmSettings* _config = &mode_row(Mode::normal_15d).rhythm;
    std::vector<double> _targets;
    std::int64_t _start_ms = 0;
    int _beat = 0;
    bool _running = false;
    QteRhythmView _view;
};

// The rhythm as a mini-game of the overlay: a press anywhere is a tap, and the card reddens
// with the beat running late instead of with the countdown.
class QteRhythmGame final : public QteGame {
public:
    // The overlay's own short lines after the end; the turn result has longer ones.
    static constexpr std::array<std::string_view, 4> WIN_LINES{
        "呼吸平稳，手上一点没乱。",
        "节奏稳稳的，看不出破绽。",
        "镇定自若，像在认真敲键盘。",
        "心跳没乱，表演天衣无缝。",
    };
    static constexpr std::array<std::string_view, 4> LOSE_LINES{
        "手一抖，节奏全乱了。",
        "拍子没跟上，伪装露了底。",
        "慌了一下，破绽全写在脸上。",
        "节奏一断，演技当场穿帮。",
    };

    using QteGame::QteGame;
    // The beats set the length, not the check's time.
    double time_limit(const QteStart& start) const override;
    void start(const QteStart& start) override;
    void press() override;
    void frame(double dt, std::int64_t now_ms) override;
    std::optional<double> lateness(std::int64_t now_ms) const override;
    void finish(bool success) override;
    std::vector<QteMove> moves(bool win) const override;

    const QteRhythm& beats() const { return _rhythm; }

private:
    std::string_view mode() const;

    QteRhythm _rhythm;
};

}  // namespace deskfish
