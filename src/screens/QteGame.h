#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/MiniGames.h"
#include "screens/BossCheckQTEView.h"
#include "screens/Services.h"

namespace deskfish {

// What a boss check hands its mini-game.
struct QteStart {
    MiniGame game = MiniGame::tap;
    double time = 0;   // seconds of the countdown
    int presses = 0;   // the presses that win the tap game
    std::vector<std::string> answers;  // the excuse game's three, and the right one's index
    int correct = -1;
    std::string tag;   // the condition tag shown on the card; empty for none
};

// One step of the headless player: an input, after moving the clock to `at_ms` after the
// moves began (when set).
struct QteMove {
    enum class Input { press, pick, pointer_press, pointer_move, pointer_release };
    Input input = Input::press;
    int index = -1;
    double x = 0, y = 0;
    std::optional<std::int64_t> at_ms;

    static QteMove pressing(std::optional<std::int64_t> at = std::nullopt) {
        QteMove m;
        m.at_ms = at;
        return m;
    }
    static QteMove picking(int index) {
        QteMove m;
        m.input = Input::pick;
        m.index = index;
        return m;
    }
    static QteMove pointer(Input input, double x = 0, double y = 0) {
        QteMove m;
        m.input = input;
        m.x = x;
        m.y = y;
        return m;
    }
};

// The overlay as a mini-game sees it: the screen it draws into, the end and the redraw.
class QteHost {
public:
    virtual ~QteHost() = default;
    // The screen the game draws into.
    virtual QteScreenView& canvas() = 0;
    virtual const Services& services() const = 0;
    virtual BossCheckQTEView& view() = 0;
    virtual std::int64_t now_ms() const = 0;
    // The game is over; the overlay shows the verdict and reports after its pause.
    virtual void end(bool success, int index) = 0;
    virtual void render() = 0;
    // A line of `pool` by the random source; empty for an empty pool.
    virtual std::string pick_line(std::span<const std::string_view> pool) = 0;
    virtual void play_tap() = 0;
};

// One mini-game of the overlay. The overlay resets the screen, calls start(), forwards the
// player's input and the frames while the game runs, and finish() once at its end. Every
// input is a plain press, a pick of a numbered control, a pointer on the game's own area or
// a held direction; a game ignores the ones it has no use for.
class QteGame {
public:
    explicit QteGame(QteHost& host) : _host(host) {}
    virtual ~QteGame() = default;
    QteGame(const QteGame&) = delete;
    QteGame& operator=(const QteGame&) = delete;

    // The countdown of this round; most games run for the check's time.
    virtual double time_limit(const QteStart& start) const { return start.time; }
    // Draws the game's start into the screen (title, lines, its own controls).
    virtual void start(const QteStart& start) = 0;

    virtual void press() {}
    virtual void pick(int /*index*/) {}
    virtual void pointer_press(double /*x*/, double /*y*/) {}
    virtual void pointer_move(double /*x*/, double /*y*/) {}
    virtual void pointer_release() {}
    // The held arrow keys, each component -1, 0 or 1.
    virtual void keys(int /*dx*/, int /*dy*/) {}

    // Per frame while the game runs, before the countdown is checked; may end the game.
    virtual void frame(double /*dt*/, std::int64_t /*now_ms*/) {}
    // How far behind its own pace the player is, 0 to 1, for a game whose urgency is not
    // the countdown's; nothing for the others.
    virtual std::optional<double> lateness(std::int64_t /*now_ms*/) const { return std::nullopt; }
    // The end: its controls off, its verdict's title and line.
    virtual void finish(bool success) = 0;

    // The control that wins a pick, or -1.
    virtual int correct_index() const { return -1; }
    // How the headless player wins (`win`) or loses this round as it stands; no moves: it
    // loses by letting the time run out.
    virtual std::vector<QteMove> moves(bool win) const = 0;

protected:
    QteHost& _host;
};

// The game that plays `game`; defined with the games, so a new game is added there.
std::unique_ptr<QteGame> make_qte_game(MiniGame game, QteHost& host);

}  // namespace deskfish
