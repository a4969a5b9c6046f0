// Any bytes as save_run.json: loading never crashes, and a run that loads saves and loads again.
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
    files.files[SaveManager::RUN_FILE] = std::string(reinterpret_cast<const char*>(data), size);

    GameState state(log);
    SaveManager saves(state, files, clock, log);
    if (!saves.load_run()) {
        // A refused save is moved aside, never lost and never left to fail again; only one
        // from a newer release stays where it is, untouched.
        const bool kept = saves.last_run_load() == RunLoad::newer;
        if (kept != saves.has_run()) std::abort();
        if (!kept && files.list(SaveManager::RUN_BACKUP_PREFIX).size() != 1) std::abort();
        if (kept && files.files.at(SaveManager::RUN_FILE) !=
                        std::string(reinterpret_cast<const char*>(data), size))
            std::abort();
        return 0;
    }
    // What a day start and a turn do with the restored numbers must stay defined.
    GameState played(log);
    played.from_dict(state.to_dict());
    played.prepare_workday_mods();
    played.refresh_stat_states();
    for (const char* stat : {"money", "happiness", "health", "suspicion", "stress"})
        for (int delta : {-100, 100}) (void)played.adjust_stat_delta(stat, delta, "browse_phone");
    played.qte_fail_count += 1;
    played.apply_qte_fail_stress();
    played.push_recent_action("toilet");
    played.push_recent_action("toilet");
    played.record_shop_purchase("coffee", 50);
    played.money += 150;
    played.current_day += 1;
    (void)played.is_15d_work_day(played.current_day);
    played.reset_daily_flags();

    if (!saves.save_run()) std::abort();
    const std::string first = files.files.at(SaveManager::RUN_FILE);
    GameState again(log);
    SaveManager reload(again, files, clock, log);
    if (!reload.load_run()) std::abort();
    // Writing what was read back gives the same file: nothing drifts across saves.
    if (!reload.save_run() || files.files.at(SaveManager::RUN_FILE) != first) std::abort();
    return 0;
}
