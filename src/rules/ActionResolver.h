#pragma once

#include <string>

#include "rules/Json.h"

namespace deskfish {

class DataLoader;
class GameState;
class Log;

// What one applied action did.
struct ActionResult {
    bool success = false;
    Effects effects;   // stat id to the delta actually passed on, in the action's order
    std::string desc;  // "快乐 +5、警觉 -3", "无效果" or "未知行为"
};

// Applies the action the player picked: its effects through today's modifiers, the sick-leave
// rescue, the history counters and the sick-leave unlock. Keeps no state of its own.
class ActionResolver {
public:
    static constexpr double NORMAL_15D_ACTION_MULT = 1.0;
    // The stress level at which a sick leave counts as a breakdown rescue.
    static constexpr int SICK_LEAVE_BREAKDOWN_STRESS = 90;
    static constexpr int SICK_LEAVE_STRESS_RELIEF = 30;
    static constexpr int SICK_LEAVE_HEALTH_GAIN = 10;

    ActionResolver(GameState& state, const DataLoader& data, Log& log)
        : _state(&state), _data(&data), _log(&log) {}

    ActionResult apply_action(const std::string& action_id);
    // The same written over `result`, so a caller that keeps it reuses its buffers.
    void apply_action(const std::string& action_id, ActionResult& result);

    // One effect value scaled by a multiplier: fraction dropped, 0 stays 0, otherwise the sign
    // kept and the magnitude rounded half away from zero, at least 1.
    static int scale_effect(double value, double mult);

private:
    GameState* _state;
    const DataLoader* _data;
    Log* _log;
};

}  // namespace deskfish
