#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rules/BossCheckDifficulty.h"
#include "rules/MiniGames.h"
#include "screens/Services.h"
#include "screens/TurnSeams.h"

namespace deskfish {

class BossCheckQTE;
class GameState;

// Plays the "⚠ 老板突袭！" alert. The view calls BossCheckFlow::alert_done() when the alert is
// over (0.15 s in, held to 0.6 s, 0.2 s out); a headless view calls it at once.
class BossAlertView {
public:
    virtual ~BossAlertView() = default;
    virtual void play_boss_alert() = 0;
};

// The boss-check point of the turn: the alert, one mini-game on the overlay at the difficulty
// the rules give, and the outcome the rules apply, told in the check's lines and handed back
// to the turn's finish step.
class BossCheckFlow final : public BossCheckPoint {
public:
    static constexpr const char* PROTECTED_LINE = "同事用眼神帮你掩护了一下。（消耗：有庇护）";
    static constexpr const char* HEADER_LINE = "—— 老板检查 ——";
    static constexpr const char* EXCUSE_SILENT_LINE = "你愣在原地，半晌没憋出一句话。";
    static constexpr const char* WIN_FALLBACK_LINE = "你赶紧切回了工作界面。";
    static constexpr const char* LOSS_FALLBACK_LINE = "老板从你背后看到了你的手机屏幕！";
    static constexpr const char* GRACE_LINE = "老板瞪了你一眼，但念在第一天上班，放了你一马。";

    // Needs state and events; audio may be null. Takes over the overlay's finished handler.
    BossCheckFlow(const Services& services, BossCheckQTE& qte, BossAlertView& alert);

    void begin_boss_check(const BossCheckRequest& request,
                          std::function<void(BossCheckOutcome)> done) override;
    // The alert is over: start the prepared mini-game.
    void alert_done();
    // The overlay's report.
    void qte_finished(bool success, int chosen_index);

    // True from begin_boss_check until the outcome is handed back.
    bool pending() const { return static_cast<bool>(_done); }
    bool alert_playing() const { return _alert_playing; }
    // The mini-game of the pending check; nothing between checks.
    std::optional<MiniGame> game() const { return _game; }

private:
    void start_prepared();
    void apply_win(std::vector<OutcomeLine>& lines, const std::string& outcome_line);
    void apply_loss(std::vector<OutcomeLine>& lines, const std::string& outcome_line);
    std::string outcome_line(bool success, int chosen_index);
    void play_sfx(const char* key);

    Services _services;
    BossCheckQTE& _qte;
    BossAlertView& _alert;

    std::function<void(BossCheckOutcome)> _done;
    std::vector<std::string> _body_lines;
    BossCheckDifficulty _difficulty;
    std::optional<MiniGame> _game;
    std::vector<std::string> _excuse_options;
    int _excuse_correct = -1;
    std::string _excuse_action;
    bool _alert_playing = false;
};

}  // namespace deskfish
