// Stray keys at the end of things: a mashed Space, a double Enter and a double Escape, sent
// with real key events as a mini-game ends or as a panel is closed, leave the player on the
// panel or dialog that should be up next, with nothing chosen, bought or played on it.
#include "support/QteFixture.h"
#include "support/UiHarness.h"

#include "BossCheckQTEModel.h"
#include "rules/GameState.h"

#include <QTest>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace deskfish::test {
namespace {

enum class Keys { mash_space, double_enter, double_escape };

const char* keys_name(Keys keys) {
    switch (keys) {
        case Keys::mash_space: return "mashed Space";
        case Keys::double_enter: return "double Enter";
        case Keys::double_escape: return "double Escape";
    }
    return "?";
}

using namespace qte_roll;

class StrayKeyTest : public ShellFixture {
protected:
    GameState& state() { return *services.services().state; }

    void start(const char* mode, int day, int hour, int money = 500) {
        state().reset_for_new_game(mode);
        state().current_day = day;
        state().current_hour = hour;
        state().money = money;
        open(720, 1280, QStringLiteral("GameScreen"));
        settle(std::chrono::milliseconds(200));
    }
    void key(Qt::Key k) { QTest::keyClick(shell->window(), k); }
    void send(Keys keys) {
        if (keys == Keys::mash_space) {
            for (int i = 0; i < 20; ++i) {
                key(Qt::Key_Space);
                settle(std::chrono::milliseconds(40));
            }
            return;
        }
        const Qt::Key k = keys == Keys::double_enter ? Qt::Key_Return : Qt::Key_Escape;
        key(k);
        settle(std::chrono::milliseconds(40));
        key(k);
    }
    // What the player is looking at: the screen, or on the game screen its top layer.
    QString where() const {
        const QString current = shell->router().current();
        if (current != QStringLiteral("GameScreen")) return current;
        if (shown(QStringLiteral("leaveDialog"))) return QStringLiteral("leave");
        if (shown(QStringLiteral("achievementPopup"))) return QStringLiteral("popup");
        if (shown(QStringLiteral("nightShop")))
            return shown(QStringLiteral("shopModal")) ? QStringLiteral("shop_modal") : QStringLiteral("shop");
        if (shown(QStringLiteral("weekendScreen")))
            return shown(QStringLiteral("weekendResultSheet")) ? QStringLiteral("weekend_result") : QStringLiteral("weekend");
        if (shown(QStringLiteral("bossCheckQTE"))) return QStringLiteral("qte");
        if (shown(QStringLiteral("turnResultPanel"))) return QStringLiteral("result");
        if (shown(QStringLiteral("dayEndPanel"))) return QStringLiteral("day_end");
        return QStringLiteral("options");
    }
    // Waits until `place` is up and takes accepts, as a player's eye does.
    void reach(const char* name) {
        const QString place = QString::fromUtf8(name);
        ASSERT_TRUE(wait_until([&] {
            if (shown(QStringLiteral("achievementPopup")) && place != QStringLiteral("popup")) {
                QQuickItem* popup = item(QStringLiteral("achievementPopup"));
                if (popup->property("accepting").toBool()) click(item(QStringLiteral("popupButton")));
            }
            return where() == place;
        }, std::chrono::seconds(15))) << "never reached " << place.toStdString() << ", at " << where().toStdString();
        ASSERT_TRUE(wait_accepting(screen()));
        settle(std::chrono::milliseconds(100));
    }
    // One turn of the first card, up to its result.
    void play_turn() {
        key(Qt::Key_1);
        reach("result");
    }

    void night(int day) {
        start("normal_15d", day, 15);
        play_turn();
    }
    // Day 5's evening: past the shop to the weekend's choices.
    void weekend() {
        night(5);
        key(Qt::Key_Return);
        reach("shop");
        click(item(QStringLiteral("shopSkipButton")));
        reach("weekend");
    }

    struct PanelCase {
        const char* name;
        std::function<void()> to_panel;  // opens the run and brings the panel up
        const char* mash;                // where each pattern must leave the player (null:
        const char* enter;               // the pattern is not checked for this panel)
        const char* escape;
    };
    void check_panels(const std::vector<PanelCase>& cases) {
        for (const PanelCase& c : cases) {
            for (const Keys keys : {Keys::mash_space, Keys::double_enter, Keys::double_escape}) {
                SCOPED_TRACE(std::string(c.name) + ", " + keys_name(keys));
                const char* expected = keys == Keys::mash_space ? c.mash : keys == Keys::double_enter ? c.enter : c.escape;
                if (!expected) continue;
                services.random.default_uniform = 0.999;  // no boss, no chance events
                c.to_panel();
                if (HasFatalFailure()) return;
                const int day = state().current_day;
                const int hour = state().current_hour;
                const int money = state().money;
                const int turns = static_cast<int>(state().recent_actions.size());
                send(keys);
                settle(std::chrono::milliseconds(600));
                EXPECT_EQ(where().toStdString(), expected);
                EXPECT_EQ(static_cast<int>(state().recent_actions.size()), turns) << "a stray key played a turn";
                // One key may move the calendar on (a new day, a new week); no more than that.
                if (state().current_hour != hour) {
                    EXPECT_EQ(where(), QStringLiteral("options"));
                    EXPECT_EQ(state().current_hour, 9) << "only a new work day moves the clock";
                }
                EXPECT_LE(state().current_day, day + 2) << "at most one new day (a weekend's two)";
                // A purchase is the shop page's one key; nothing else spends.
                if (std::string_view(c.name) != "night shop" || where() != QStringLiteral("shop_modal")) {
                    EXPECT_EQ(state().money, money) << "a stray key spent money";
                }
                shell.reset();
            }
        }
    }

    struct GameCase {
        const char* name;
        int type;
        std::function<void(BossCheckQTEModel&)> finish;
    };
    void check_games(const std::vector<GameCase>& cases) {
        for (const GameCase& c : cases) {
            for (const Keys keys : {Keys::mash_space, Keys::double_enter, Keys::double_escape}) {
                SCOPED_TRACE(std::string(c.name) + ", " + keys_name(keys));
                services.random.default_uniform = 0.0;  // the boss checks
                // The mini-game pick is the turn's draw over the weights (0 to 99).
                services.random.range_hook = [type = c.type](int lo, int hi) -> std::optional<int> {
                    return lo == 0 && hi == 99 ? std::optional<int>(type) : std::nullopt;
                };
                start("easy_7d", 2, 10);
                key(Qt::Key_3);  // a slacking card: the boss may check
                ASSERT_TRUE(wait_until([&] { return shown(QStringLiteral("bossCheckQTE")); }));
                auto* model = qobject_cast<BossCheckQTEModel*>(
                    item(QStringLiteral("bossCheckQTE"))->property("logic").value<QObject*>());
                ASSERT_NE(model, nullptr);
                ASSERT_TRUE(wait_until([&] { return model->active(); }));
                ASSERT_EQ(model->mode().toStdString(), c.name);
                settle(std::chrono::milliseconds(100));
                c.finish(*model);
                ASSERT_TRUE(wait_until([&] { return !model->active(); })) << "the game did not end";
                const int turns = static_cast<int>(state().recent_actions.size());
                send(keys);
                // What follows the game comes up and stays, whatever the keys did.
                const auto followed = [&] { return where() == QStringLiteral("popup") || where() == QStringLiteral("result"); };
                ASSERT_TRUE(wait_until(followed, std::chrono::seconds(5))) << where().toStdString();
                settle(std::chrono::milliseconds(600));
                EXPECT_TRUE(followed()) << where().toStdString();
                EXPECT_EQ(static_cast<int>(state().recent_actions.size()), turns);
                shell.reset();
            }
        }
    }
};

// Every panel, closed by the keys: the first key closes it, the rest land on what comes next
// and do nothing there but what that place does with one key (the leave question on Escape).
TEST_F(StrayKeyTest, KeysThroughTheEndOfThePanelsOfTheDay) {
    check_panels({
        {"result panel", [this] { start("easy_7d", 2, 10); play_turn(); }, "options", "options", "leave"},
        {"last result of the day", [this] { start("easy_7d", 2, 16); play_turn(); }, "day_end", "day_end", "leave"},
        {"day-end panel", [this] { start("easy_7d", 2, 16); play_turn(); key(Qt::Key_Return); reach("day_end"); },
         "options", "options", "day_end"},
        {"leave dialog", [this] { start("easy_7d", 2, 10); play_turn(); key(Qt::Key_Return); reach("options");
             key(Qt::Key_Escape); reach("leave"); }, "MainMenu", "MainMenu", "leave"},
        {"last result of the run", [this] {
             start("easy_7d", 3, 10);
             state().qte_fail_count = 5;  // the limit: the next turn ends the run
             play_turn(); }, "EndingShareScreen", "EndingShareScreen", "EndingShareScreen"},
        {"ending card", [this] {
             start("easy_7d", 3, 10);
             state().qte_fail_count = 5;
             play_turn(); key(Qt::Key_Return); reach("EndingShareScreen"); }, "EndingScreen", "EndingScreen", "MainMenu"},
    });
}

TEST_F(StrayKeyTest, KeysThroughTheEndOfThePanelsOfTheEvening) {
    check_panels({
        {"last result before the shop", [this] { night(2); }, "shop", "shop", "shop"},
        {"night shop", [this] { night(2); key(Qt::Key_Return); reach("shop"); }, "shop_modal", "shop_modal", "leave"},
        {"shop purchase", [this] { night(2); key(Qt::Key_Return); reach("shop"); key(Qt::Key_1); reach("shop_modal"); },
         "day_end", "day_end", "leave"},
        {"weekend", [this] { weekend(); }, "weekend_result", "weekend_result", "weekend"},
        {"weekend result", [this] { weekend(); key(Qt::Key_1); reach("weekend_result"); },
         "options", "options", "weekend_result"},
    });
}

// Every mini-game, with the keys sent the moment it ends: whatever follows it (the popups of
// what it unlocked, then the result) stays up.
TEST_F(StrayKeyTest, KeysThroughTheEndOfTheQuickMiniGames) {
    const auto press = [this](Qt::Key k) { return [this, k](BossCheckQTEModel&) { key(k); }; };
    check_games({
        {"tap", TAP, [this](BossCheckQTEModel& m) {
             for (int i = 0; i < 40 && m.active(); ++i) { key(Qt::Key_Space); settle(std::chrono::milliseconds(30)); } }},
        {"choice", CHOICE, press(Qt::Key_1)},
        {"excuse", EXCUSE, press(Qt::Key_1)},
        {"rhythm", RHYTHM, press(Qt::Key_Space)},  // at once: too early, the game is over
    });
}

TEST_F(StrayKeyTest, KeysThroughTheEndOfADragHideGame) {
    check_games({
        {"drag_hide", DRAG_HIDE, [](BossCheckQTEModel& m) {
             wait_until([&] { return !m.active(); }, std::chrono::seconds(12)); }},
    });
}

}  // namespace
}  // namespace deskfish::test
