#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace deskfish {

class DataLoader;
class GameState;
class Log;
class Random;

// Chooses the actions offered on the option slots each turn. Keeps no state of its own
// (only a scratch buffer).
class OptionGenerator {
public:
    OptionGenerator(GameState& state, const DataLoader& data, Random& random, Log& log)
        : _state(&state), _data(&data), _random(&random), _log(&log) {}

    // `work_hard` first, then up to the mode's slot count of shuffled unlocked actions.
    std::vector<std::string> generate_options();
    // The same into `options`, whose strings are written over (the game screen keeps its list
    // between turns, so most turns allocate nothing here).
    void generate_options(std::vector<std::string>& options);

    // Slots per turn for a mode id; 5 for a mode without its own entry.
    static int slot_count(std::string_view mode);
    // The action put into the last slot after `last` was taken twice in a row; empty if none.
    static std::string_view streak_change(std::string_view last);

private:
    bool offerable(std::string_view action_id, std::string_view short_mode) const;

    GameState* _state;
    const DataLoader* _data;
    Random* _random;
    Log* _log;
    std::vector<const std::string*> _pool;      // kept between calls for its buffer
    std::vector<const std::string*> _shuffled;  // the shuffle's output, likewise
};

}  // namespace deskfish
