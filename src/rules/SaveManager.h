#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Json.h"

namespace deskfish {

class Clock;
class Files;
class GameState;
class Log;
class ProgressCatalog;

// What survives from one run to the next.
struct MetaRecord {
    int version = 1;
    std::string saved_at;  // empty until the first write
    std::vector<std::string> achievements;
    std::vector<std::string> cleared_modes;
    std::vector<std::string> endings_seen;  // "mode:ending" keys and bare ending ids
};

// Keeps the run save and the meta progress in the per-user data directory. Every file is
// written whole through Files::write_text, which replaces it atomically, so an interrupted
// write never costs the previous save.
class SaveManager {
public:
    static constexpr int SAVE_VERSION = 1;
    static constexpr const char* RUN_FILE = "save_run.json";
    static constexpr const char* RUN_BACKUP_FILE = "save_run.corrupt.json";
    static constexpr const char* META_FILE = "meta.json";
    static constexpr const char* META_BACKUP_FILE = "meta.corrupt.json";
    // Real save files stay far below these bounds; a file past any of them is treated as
    // broken. They keep loading linear in time: the insertion-ordered objects look up keys
    // one by one, so one huge object would take minutes to read.
    static constexpr int MAX_JSON_DEPTH = 64;
    static constexpr int MAX_OBJECT_MEMBERS = 512;
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    // Loads the meta progress at once.
    SaveManager(GameState& state, Files& user_data, Clock& clock, Log& log);

    // The achievement and ending catalogues; not owned, may be null. Without one, no
    // achievement counts as known and only fired, collapsed and speedrun_fired are game overs.
    void set_catalog(const ProgressCatalog* catalog) { _catalog = catalog; }

    // Run save.
    bool has_run() const;
    bool save_run();
    bool load_run();
    void delete_run();

    // Meta progress.
    void load_meta();
    bool save_meta();
    bool meta_unlock_achievement(const std::string& achievement_id);
    bool meta_has_achievement(const std::string& achievement_id) const;
    void meta_record_ending(const std::string& mode, const std::string& ending_id);
    bool meta_has_ending(const std::string& ending_id) const;
    std::vector<std::string> meta_get_endings_seen() const;
    bool meta_has_cleared_mode(const std::string& mode) const;
    const MetaRecord& meta() const { return _meta; }

    // Parses a save file's text; false (with `error` filled) for bad JSON or a document past
    // the bounds above. Never throws.
    static bool parse_document(std::string_view text, Json& out, std::string* error = nullptr);

private:
    void back_up_broken(const char* source, const char* backup, const std::string& reason);
    bool is_game_over(const std::string& ending_id) const;

    GameState& _state;
    Files& _files;
    Clock& _clock;
    Log& _log;
    const ProgressCatalog* _catalog = nullptr;
    mutable bool _warned_no_catalog = false;
    MetaRecord _meta;
};

}  // namespace deskfish
