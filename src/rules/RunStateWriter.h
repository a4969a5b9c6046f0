#pragma once

#include <string>
#include <string_view>

namespace deskfish {

class GameState;

// Writes the run save straight from the state. Every work day starts with a save, and building
// the whole `to_dict()` document only to print and free it again cost about as much as the
// rest of the day's turns.
class RunStateWriter {
public:
    // Byte for byte what `dump_sorted` writes, with invalid UTF-8 replaced, for the document
    // {"day": current_day, "mode": mode, "saved_at": saved_at, "state": state.to_dict(),
    // "version": version}: keys in byte order at every level, one tab per level, scalars as
    // nlohmann prints them.
    static std::string save_text(const GameState& state, std::string_view saved_at, int version);
};

}  // namespace deskfish
