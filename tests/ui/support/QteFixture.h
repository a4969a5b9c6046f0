#pragma once

#include "support/UiHarness.h"

#include "BossCheckQTEModel.h"
#include "rules/GameState.h"

#include <QQuickItem>

#include <cstdint>
#include <optional>

namespace deskfish::test {

// The rolls that pick each mini-game: pick_qte_type walks tap, choice, excuse, drag_hide,
// rhythm in steps of 20.
namespace qte_roll {
inline constexpr int TAP = 0, CHOICE = 20, EXCUSE = 40, DRAG_HIDE = 60, RHYTHM = 80;
}

// The boss check's overlay on the real game screen (easy_7d, day 2, 500 yuan), with a game
// of the test's choosing started straight at it.
class QteFixture : public ShellFixture {
protected:
    void SetUp() override;

    // Changes to the run before the game screen opens on it.
    virtual void prepare(GameState&) {}

    GameState& state() { return *services.services().state; }
    QQuickItem* overlay() const;

    // Starts a check of `type` (one of qte_roll) on drag-hide desk `layout`, as the turn's
    // boss-check point would, for the newest action, and waits through the alert until the
    // game runs.
    void begin(int type, std::optional<int> layout = {});
    // Waits until the check has reported its outcome.
    bool wait_report();

    BossCheckQTEModel* model = nullptr;
    std::optional<BossCheckOutcome> outcome;
    std::int64_t start_ms = 0;  // the clock when the game started
};

}  // namespace deskfish::test
