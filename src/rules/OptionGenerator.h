#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace deskfish {

class DataLoader;
class GameState;
class Log;
class Random;

// Chooses the actions offered on the option slots each turn. Keeps no state of the run: only
// scratch buffers and the offerable part of the unlocked actions, kept until they or the mode
// change (the action table is read once, when the data loads).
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
    // `_offerable` for the state's unlocked actions and mode, worked out again only when they
    // changed since the last call.
    void refresh_offerable(std::string_view short_mode);

    GameState* _state;
    const DataLoader* _data;
    Random* _random;
    Log* _log;
    // The unlocked actions that can be offered, in unlock order, without repeats, and what
    // they were worked out from. Left unkept (`_offerable_kept` false) when an unlocked id has
    // no record, so its warning comes again on every call.
    std::vector<std::string> _offerable;
    std::vector<std::string> _offerable_unlocked;
    std::string _offerable_mode;
    bool _offerable_kept = false;
    std::vector<std::size_t> _order;        // the draw that shuffles the pool
    std::vector<const std::string*> _pool;  // the shuffled pool, into _offerable
};

}  // namespace deskfish
