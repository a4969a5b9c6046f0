// Any bytes as each of the JSON data tables: loading and reading the records never crash.
#include <cstdint>
#include <string>

#include "rules/DataLoader.h"
#include "rules/Log.h"
#include "support/MemoryFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace deskfish;
    NullLog log;
    test::MemoryFiles files;
    // The explicit length keeps zero bytes inside the input, and a size of 0 gives empty text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    // One input is put under all five paths before the loader is built, so each table meets the
    // same bytes, including shapes meant for another table.
    for (const char* path :
         {DataLoader::ACTIONS_PATH, DataLoader::EVENTS_PATH, DataLoader::STATES_PATH,
          DataLoader::ENDINGS_PATH, DataLoader::OPTION_GENERATION_PATH})
        files.files[path] = text;

    DataLoader loader(files, log);
    for (const auto& [id, record] : loader.get_all_actions()) {
        // The id is looked up again instead of using record, so the lookup by id runs too and its
        // pointer feeds the helpers.
        const Json* r = loader.get_action_config(id);
        (void)action_name(r, id);
        (void)action_description(r);
        (void)action_effects(r);
        for (const char* mode : {"easy", "normal", "hard"}) (void)action_offered_in(r, mode);
    }
    (void)loader.get_ending_config("balanced_drone");
    (void)loader.get_option_generation_rules().dump();
    return 0;
}
