// Both modes played with key events alone, the way a player without a mouse plays: the easy
// run from the title screen to its ending and on into the gallery, the 15-day run into the
// second week through the night shops and the weekend, every kind of mini-game on the way.
// Each state is also checked for what a screen reader finds on it.
#include "support/AccessCheck.h"
#include "support/UiHarness.h"

#include "BossCheckQTEModel.h"
#include "rules/Actions.h"
#include "rules/GameState.h"
#include "rules/MiniGames.h"
#include "screens/BossCheckQTE.h"
#include "screens/QteRhythm.h"

#include <QTest>

#include <cmath>
#include <optional>
#include <set>
#include <string>

namespace deskfish::test {
namespace {

using namespace std::chrono_literals;

class KeyboardRunTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        enable_accessibility();
        // The mini-game draw is the one range over all the weights; the test picks its roll.
        services.random.range_hook = [this](int lo, int hi) -> std::optional<int> {
            if (!_force || lo != 0 || hi != weight_sum() - 1) return std::nullopt;
            const int roll = roll_for(*_force);
            _force.reset();
            return roll;
        };
    }

    GameState& state() { return *services.services().state; }
    QString current() const { return shell->router().current(); }
    QQuickItem* focused() const { return shell->window()->activeFocusItem(); }
    // A key press, a moment apart from the last one on the game's clock too (the rhythm game
    // sets the clock itself).
    void key(Qt::Key k, bool tick = true) {
        if (tick) services.clock.now_ms += 250;
        // A screen that guards its buttons (the menu, mode select) is read before it is pressed.
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            QQuickItem* s = screen();
            const QVariant own = s ? s->property("accepting") : QVariant();
            if (own.isValid()) wait_until([&] { return !screen() || screen()->property("accepting").toBool(); });
        }
        QTest::keyClick(shell->window(), k);
        settle(20ms);
    }
    // Enter on a panel once it takes accepts, as a player who reads it first: a key in its
    // first moments is ignored and starts the wait again.
    void accept(const char* panel) {
        wait_until([&] {
            QQuickItem* p = item(panel);
            const QVariant accepting = p ? p->property("accepting") : QVariant();
            return !accepting.isValid() || accepting.toBool();
        });
        key(Qt::Key_Return);
    }
    bool wait_screen(const char* name) {
        const QString want = QString::fromUtf8(name);
        return wait_until([&] { return current() == want && screen() != nullptr; });
    }

    // What a screen reader finds on this kind of state, looked at once per kind.
    void check_access(const std::string& where) {
        if (!_checked.insert(where).second) return;
        settle(60ms);
        const QStringList missing = unnamed_interactive(shell->window());
        EXPECT_TRUE(missing.isEmpty()) << where << ":\n" << missing.join(QLatin1Char('\n')).toStdString();
    }

    // Every one of these screens was reached and walked.
    void expect_walked(const std::set<std::string>& screens) const {
        for (const std::string& where : screens) EXPECT_TRUE(_checked.count(where)) << where << " was never walked";
    }

    int weight_sum() {
        int sum = 0;
        for (int w : state().mode_row().qte_weights) sum += std::max(w, 0);
        return sum;
    }
    int roll_for(MiniGame game) {
        int before = 0;
        for (const MiniGameRow& row : MINI_GAME_ROWS) {
            if (row.game == game) break;
            before += std::max(state().mode_row().qte_weights[static_cast<std::size_t>(row.game)], 0);
        }
        return before;
    }

    BossCheckQTEModel* boss_model() const {
        QQuickItem* overlay = item("bossCheckQTE");
        return overlay ? qobject_cast<BossCheckQTEModel*>(overlay->property("logic").value<QObject*>()) : nullptr;
    }

    // Plays the running mini-game to a win by keys alone.
    void play_mini_game(BossCheckQTEModel* model) {
        const BossCheckQTE& qte = *model->qte();
        const std::string mode = qte.screen().mode;
        _played.insert(mode);
        check_access("mini-game " + mode);
        if (mode == "tap") {
            for (int i = 0; i < 40 && qte.screen().active; ++i) key(Qt::Key_Space);
        } else if (mode == "choice" || mode == "excuse") {
            key(static_cast<Qt::Key>(Qt::Key_1 + qte.correct_index()));
        } else if (mode == "drag_hide") {
            drag_by_keys(qte);
        } else if (mode == "rhythm") {
            const std::int64_t start = services.clock.now_ms;
            for (double at : dynamic_cast<const QteRhythmGame&>(*qte.game()).beats().target_times()) {
                services.clock.now_ms = start + std::llround(at * 1000);
                key(Qt::Key_Space, false);
            }
        }
        EXPECT_EQ(qte.screen().outcome, QteOutcomeLook::success) << mode << " lost";
        wait_until([&] { return !model->active() && !item("bossCheckQTE")->isVisible(); });
    }

    // Across, then down or up, holding the arrow until the item is over its target; Space
    // picks it up and drops it.
    void drag_by_keys(const BossCheckQTE& qte) {
        QWindow* window = shell->window();
        const auto desk = [&] { return qte.screen().desk; };
        key(Qt::Key_Space);
        EXPECT_TRUE(desk().dragging) << "Space picks the item up";
        for (const bool across : {true, false}) {
            const QteDeskView d = desk();
            if (d.over_target) break;
            const double gap = across ? (d.target_x + d.target_w / 2) - (d.item_x + d.item_w / 2)
                                      : (d.target_y + d.target_h / 2) - (d.item_y + d.item_h / 2);
            const double room = across ? std::max(4.0, (d.target_w - d.item_w) / 2) : 4.0;
            if (std::abs(gap) <= room) continue;
            const Qt::Key k = across ? (gap > 0 ? Qt::Key_Right : Qt::Key_Left) : (gap > 0 ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyPress(window, k);
            wait_until([&] {
                const QteDeskView n = desk();
                if (n.over_target) return true;
                const double left = across ? (n.target_x + n.target_w / 2) - (n.item_x + n.item_w / 2)
                                           : (n.target_y + n.target_h / 2) - (n.item_y + n.item_h / 2);
                return std::abs(left) <= room || (left > 0) != (gap > 0);
            }, 3s);
            QTest::keyRelease(window, k);
        }
        ASSERT_TRUE(desk().over_target) << "the arrows never got it over the " << desk().target_name;
        key(Qt::Key_Space);
    }

    // The number key of a card: hard work and slacking by turns so the run lives to its end,
    // and for a mini-game turn a card the boss looks at.
    Qt::Key card_key(bool boss_turn) {
        const bool want_hard = !boss_turn && _turns % 2 == 0;
        for (int i = 0; i < 5; ++i) {
            QQuickItem* slot = item(("optionSlot" + std::to_string(i)).c_str());
            if (!slot || !slot->isVisible()) continue;
            const std::string id = slot->property("actionId").toString().toStdString();
            if (((action_kinds(id) & kind::WORK_HARD) != 0) == want_hard)
                return static_cast<Qt::Key>(Qt::Key_1 + i);
        }
        return Qt::Key_1;
    }

    // Plays the game screen by keys until `done` holds or the game screen is left.
    void play(const std::function<bool()>& done) {
        const MiniGame games[] = {MiniGame::tap, MiniGame::choice, MiniGame::excuse, MiniGame::drag_hide,
                                  MiniGame::rhythm};
        for (int guard = 0; guard < 800 && current() == QStringLiteral("GameScreen") && !done(); ++guard) {
            settle(20ms);
            BossCheckQTEModel* boss = boss_model();
            if (shown("achievementPopup")) {
                check_access("achievement popup");
                accept("achievementPopup");
            } else if (boss && boss->active()) {
                services.random.default_uniform = 0.999;
                play_mini_game(boss);
            } else if (boss && item("bossCheckQTE")->isVisible()) {
                continue;  // the alert, or the pause after a game
            } else if (shown("turnResultPanel")) {
                services.random.default_uniform = 0.999;
                if (_force) {  // the card drew no check after all: that game comes again
                    _force.reset();
                    --_next_game;
                }
                check_access("turn result");
                accept("turnResultPanel");
            } else if (shown("dayEndPanel")) {
                check_access("day end");
                accept("dayEndPanel");
            } else if (shown("nightShop")) {
                shop();
            } else if (shown("weekendScreen")) {
                weekend();
            } else if (shown("optionArea")) {
                QQuickItem* first = item("optionSlot0");
                if (!first || !first->isVisible() || !first->isEnabled()) continue;
                // Once, with a turn played and not saved: Escape asks first, Escape again stays.
                if (_turns == 1 && !_asked_to_leave) {
                    _asked_to_leave = true;
                    key(Qt::Key_Escape);
                    ASSERT_TRUE(wait_shown(QStringLiteral("leaveDialog"))) << "Escape did not ask";
                    check_access("leave dialog");
                    key(Qt::Key_Escape);
                    ASSERT_TRUE(wait_until([&] { return !shown("leaveDialog"); })) << "Escape did not stay";
                    continue;
                }
                // Every third turn a boss check of the next game not played yet.
                const bool boss_turn = _turns % 3 == 1 && _next_game < 5;
                if (boss_turn) {
                    _force = games[_next_game++];
                    services.random.default_uniform = 0.0;
                }
                check_access("game screen");
                const int hour = state().current_hour;
                const int day = state().current_day;
                key(card_key(boss_turn));
                if (!wait_until([&] {
                        return state().current_hour != hour || state().current_day != day ||
                               current() != QStringLiteral("GameScreen");
                    }))
                    ADD_FAILURE() << "the card key played no turn";
                ++_turns;
            }
        }
    }

    // The shop: the first evening buys with a number key and closes the modal with Enter;
    // the others go home by Escape.
    void shop() {
        check_access("night shop");
        // The page takes keys a moment after it opens, as a player reads it first.
        ASSERT_TRUE(wait_accepting(screen()));
        if (!_bought) {
            for (int i = 0; i < 3; ++i) {
                QQuickItem* card = item(("shopCard" + std::to_string(i)).c_str());
                if (!card || !card->property("selectable").toBool()) continue;
                const int money = state().money;
                key(static_cast<Qt::Key>(Qt::Key_1 + i));
                ASSERT_TRUE(wait_until([&] { return shown("shopModalLayer"); })) << "key " << i + 1 << " bought nothing";
                EXPECT_NE(state().money, money);
                check_access("shop result");
                accept("shopModal");
                _bought = true;
                break;
            }
        }
        if (shown("nightShop") && !shown("shopModalLayer")) key(Qt::Key_Escape);
        ASSERT_TRUE(wait_until([&] { return !shown("nightShop"); })) << "the shop did not close";
    }

    // The weekend: a number key picks, Enter goes on to the next week.
    void weekend() {
        check_access("weekend");
        ++_weekends;
        ASSERT_TRUE(wait_accepting(screen()));
        key(Qt::Key_1);
        ASSERT_TRUE(wait_until([&] { return shown("weekendResult"); })) << "key 1 picked nothing";
        check_access("weekend result");
        accept("weekendScreen");
        ASSERT_TRUE(wait_until([&] { return !shown("weekendScreen"); }));
    }

    std::set<std::string> _checked;
    std::set<std::string> _played;
    std::optional<MiniGame> _force;
    int _next_game = 0;
    int _turns = 0;
    bool _bought = false;
    bool _asked_to_leave = false;
    int _weekends = 0;
};

TEST_F(KeyboardRunTest, AWholeEasyRunThenTheGalleryToTheLastEnding) {
    open();
    // The title: Enter at once starts a new game, the easy card has the focus.
    ASSERT_TRUE(wait_until([&] { return item("newGameButton") && item("newGameButton")->hasActiveFocus(); }));
    check_access("main menu");
    // The settings by Tab and Enter, and back by Escape onto the button that opened them.
    QQuickItem* settings = item("settingsButton");
    for (int i = 0; i < 6 && focused() != settings; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), settings);
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_shown(QStringLiteral("settingsCloseButton")));
    check_access("settings");
    key(Qt::Key_Escape);
    ASSERT_TRUE(wait_until([&] { return !shown("settingsCloseButton") && focused() == settings; }));
    QQuickItem* fresh = item("newGameButton");
    for (int i = 0; i < 6 && focused() != fresh; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), fresh);
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_screen("ModeSelect"));
    ASSERT_TRUE(wait_until([&] { return item("easyButton") && item("easyButton")->hasActiveFocus(); }));
    check_access("mode select");
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_screen("GameScreen"));

    play([] { return false; });
    ASSERT_TRUE(wait_screen("EndingShareScreen")) << "on " << current().toStdString() << " after " << _turns << " turns";
    EXPECT_EQ(_played, (std::set<std::string>{"tap", "choice", "excuse", "drag_hide", "rhythm"}));
    EXPECT_EQ(state().qte_fail_count, 0);

    // The ending card, its summary by Tab and Enter, and back.
    check_access("ending card");
    QQuickItem* details = item("detailsButton");
    ASSERT_NE(details, nullptr);
    for (int i = 0; i < 4 && focused() != details; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), details);
    ASSERT_TRUE(wait_accepting(screen()));  // the card takes keys a moment after it shows
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_screen("EndingScreen"));
    check_access("ending summary");
    QQuickItem* summary = item("summaryScroller");
    key(Qt::Key_End);
    EXPECT_GT(summary->property("contentY").toDouble(), 0) << "End scrolls the summary";
    ASSERT_TRUE(wait_accepting(screen()));
    key(Qt::Key_Escape);
    ASSERT_TRUE(wait_screen("EndingShareScreen"));
    QQuickItem* home = item("mainMenuButton");
    for (int i = 0; i < 4 && focused() != home; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), home);
    ASSERT_TRUE(wait_accepting(screen()));
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_screen("MainMenu"));

    // The gallery: End takes the focus to the last ending, J back to the achievements.
    QQuickItem* gallery_button = item("galleryButton");
    ASSERT_TRUE(wait_until([&] { return item("newGameButton")->hasActiveFocus(); }));
    for (int i = 0; i < 5 && focused() != gallery_button; ++i) key(Qt::Key_Down);
    ASSERT_EQ(focused(), gallery_button);
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_screen("Gallery"));
    ASSERT_TRUE(wait_until([&] { return screen()->property("endingsBlock").value<QQuickItem*>() != nullptr; }));
    settle(300ms);  // the last parts
    check_access("gallery");
    key(Qt::Key_End);
    const QString last = focused() ? focused()->objectName() : QString();
    EXPECT_TRUE(last.startsWith(QStringLiteral("card_"))) << last.toStdString();
    QQuickItem* scroller = item("galleryScroller");
    EXPECT_NEAR(scroller->property("contentY").toDouble(),
                scroller->property("contentHeight").toDouble() - scroller->height(), 1.0);
    save_screenshot(shell->window(), QStringLiteral("keyboard_gallery_end"));
    // The ending just earned opens from the keyboard.
    key(Qt::Key_J);
    key(Qt::Key_J);
    for (int i = 0; i < 30 && !(focused() && focused()->property("unlocked").toBool()); ++i) key(Qt::Key_Right);
    ASSERT_TRUE(focused() && focused()->property("unlocked").toBool()) << "no earned ending card reached";
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return shown("galleryDetail"); }));
    check_access("gallery detail");
    key(Qt::Key_Escape);
    ASSERT_TRUE(wait_until([&] { return !shown("galleryDetail"); }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(wait_screen("MainMenu"));
    expect_walked({"main menu", "settings", "mode select", "game screen", "leave dialog", "turn result",
                   "achievement popup", "day end", "mini-game tap", "mini-game choice", "mini-game excuse",
                   "mini-game drag_hide", "mini-game rhythm", "ending card", "ending summary", "gallery",
                   "gallery detail"});
}

TEST_F(KeyboardRunTest, TheFifteenDayRunIntoTheSecondWeek) {
    open();
    ASSERT_TRUE(wait_until([&] { return item("newGameButton") && item("newGameButton")->hasActiveFocus(); }));
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_screen("ModeSelect"));
    ASSERT_TRUE(wait_until([&] { return item("easyButton") && item("easyButton")->hasActiveFocus(); }));
    // The title's Enter already showed the frame: one Down goes on to the next card.
    key(Qt::Key_Down);
    ASSERT_EQ(focused(), item("normalButton"));
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_screen("GameScreen"));
    ASSERT_EQ(state().mode, "normal_15d");

    play([&] { return state().current_day >= 8; });
    EXPECT_GE(state().current_day, 8) << "after " << _turns << " turns";
    EXPECT_TRUE(_bought);
    EXPECT_EQ(_weekends, 1);
    expect_walked({"night shop", "shop result", "weekend", "weekend result", "day end"});
    EXPECT_EQ(_played, (std::set<std::string>{"tap", "choice", "excuse", "drag_hide", "rhythm"}));
}

}  // namespace
}  // namespace deskfish::test
