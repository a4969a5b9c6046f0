#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace deskfish {

struct ActionInfo;
class DataLoader;
class GameState;
class Log;
class Random;

// One action on offer: its id and its parsed record, or nullptr when the action table has
// none (work_hard is offered whatever the table holds).
struct OfferedAction {
    std::string_view id;
    const ActionInfo* info = nullptr;
};

// Chooses the actions offered on the option slots each turn. Keeps no state of the run: only
// scratch buffers and the offerable part of the unlocked actions, kept until they or the mode
// change (the action table is read once, when the data loads).
class OptionGenerator {
public:
    OptionGenerator(GameState& state, const DataLoader& data, Random& random, Log& log)
        : _state(&state), _data(&data), _random(&random), _log(&log) {}

    // `work_hard` first, then up to the mode's slot count of shuffled unlocked actions;
    // sick_leave is kept out of the shuffle and takes the last slot while breakdown lasts.
    std::vector<std::string> generate_options();
    // The same into `options`, whose strings are written over (the game screen keeps its list
    // between turns, so most turns allocate nothing here).
    void generate_options(std::vector<std::string>& options);
    // The same choice with each action's record, for the option cards. The ids view texts
    // that this generator and the action table keep: valid until the next call.
    void generate_offers(std::vector<OfferedAction>& offers);

    // Slots per turn for a mode id; 5 for a mode without its own entry.
    static int slot_count(std::string_view mode);
    // The action put into the last slot after `last` was taken twice in a row; empty if none.
    static std::string_view streak_change(std::string_view last);

private:
    // `_offerable` for the state's unlocked actions and mode, worked out again only when they
    // or the action table changed since the last call.
    void refresh_offerable(std::string_view short_mode);
    // sick_leave into the last slot while breakdown is active, once it is unlocked.
    void offer_sick_leave(std::vector<OfferedAction>& offers, std::size_t target,
                          std::string_view short_mode);

    GameState* _state;
    const DataLoader* _data;
    Random* _random;
    Log* _log;
    // The unlocked actions that can be offered, in unlock order, without repeats, with their
    // records and work_hard's, and what they were worked out from. Left unkept
    // (`_offerable_kept` false) when an unlocked id has no record, so its warning comes again
    // on every call.
    std::vector<std::string> _offerable;
    std::vector<const ActionInfo*> _offerable_infos;
    const ActionInfo* _work_hard_info = nullptr;
    std::vector<std::string> _offerable_unlocked;
    std::string _offerable_mode;
    int _offerable_load = 0;  // the action table's load count
    bool _offerable_kept = false;
    std::vector<std::size_t> _pool;      // the shuffled pool, as places in _offerable
    std::vector<OfferedAction> _offers;  // for the form that hands out ids alone
};

}  // namespace deskfish
