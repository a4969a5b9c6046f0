// Any bytes as meta.json: loading never crashes, the record survives a write and a reload, and
// a newer release's record is never written over.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rules/Clock.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"
#include "support/MemoryFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace deskfish;
    NullLog log;
    ManualClock clock;
    test::MemoryFiles files;
    const std::string original(reinterpret_cast<const char*>(data), size);
    files.files[SaveManager::META_FILE] = original;

    GameState state(log);
    SaveManager saves(state, files, clock, log);
    saves.meta_unlock_achievement("fuzz_first");
    saves.meta_record_ending("easy_7d", "balanced_drone");
    saves.meta_record_ending("normal_15d", "fired");
    if (!saves.meta_writable()) {
        // A newer release's record is left exactly as it was.
        if (files.files[SaveManager::META_FILE] != original) std::abort();
        return 0;
    }
    if (!saves.meta_has_ending("balanced_drone") || !saves.meta_has_ending("fired")) std::abort();

    SaveManager reload(state, files, clock, log);
    const MetaRecord& a = saves.meta();
    const MetaRecord& b = reload.meta();
    if (a.achievements != b.achievements || a.cleared_modes != b.cleared_modes ||
        a.endings_seen != b.endings_seen || b.version != 1)
        std::abort();
    return 0;
}
