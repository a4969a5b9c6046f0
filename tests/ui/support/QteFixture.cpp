/*
 * Opens the game screen on a prepared run and plays one chosen boss-check game on its overlay.
 * SetUp fills in the model that begin calls; begin's callback then stores the outcome wait_report
 * polls for.
 */
#include "support/QteFixture.h"

#include <QVariant>

namespace deskfish::test {

void QteFixture::SetUp() {
    ShellFixture::SetUp();
    state().reset_for_new_game("easy_7d");
    state().current_day = 2;
    state().money = 500;
    prepare(state());
    open(720, 1280, QStringLiteral("GameScreen"));
    // A failed ASSERT in open() returns only from open(), so SetUp must stop itself before it uses
    // the screen.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wait_until([&] { return overlay() != nullptr; }));
    model = qobject_cast<BossCheckQTEModel*>(overlay()->property("logic").value<QObject*>());
    ASSERT_NE(model, nullptr);
    settle();
}

QQuickItem* QteFixture::overlay() const { return item(QStringLiteral("bossCheckQTE")); }

void QteFixture::begin(int type, std::optional<int> layout) {
    services.random.then_range(type);
    if (layout) services.random.then_range(*layout);
    // Cleared first, or wait_report could return at once on the previous check's outcome.
    outcome.reset();
    const auto& recent = state().recent_actions;
    model->begin_boss_check({.action_id = recent.empty() ? "" : recent.back(),
                             .probability = 0.3,
                             .body_lines = {"你摸了一会儿鱼。"},
                             .state_lines = {}},
                            [this](BossCheckOutcome o) { outcome = std::move(o); });
    ASSERT_TRUE(wait_until([&] { return model->active(); })) << "the game never started";
    start_ms = services.clock.now_ms;
    settle();  // the card's layout settles on the next frame
}

bool QteFixture::wait_report() {
    return wait_until([&] { return outcome.has_value(); }, std::chrono::seconds(4));
}

}  // namespace deskfish::test
