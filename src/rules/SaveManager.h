#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Json.h"
#include "rules/SaveNotices.h"

namespace deskfish {

class Clock;
class FileLock;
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
    // Members a file of this version holds that this game does not know; written back as
    // they were, so a newer release's additions survive a round trip through this one.
    Json extra = Json::object();
};

// How the last load_run ended.
enum class RunLoad { loaded, missing, unreadable, set_aside, newer };

// Keeps the run save and the meta progress in the per-user data directory. Every file is
// written whole through Files::write_text, which replaces it atomically, so an interrupted
// write never costs the previous save.
class SaveManager {
public:
    static constexpr int SAVE_VERSION = 1;
    static constexpr const char* RUN_FILE = "save_run.json";
    static constexpr const char* META_FILE = "meta.json";
    // Broken files are set aside as <prefix><YYYYMMDD-HHMMSS>[-n].json; the newest
    // KEPT_BACKUPS of each kind are kept. Older releases kept one copy, under the name
    // without a time; that one is left alone.
    static constexpr const char* RUN_BACKUP_PREFIX = "save_run.corrupt-";
    static constexpr const char* META_BACKUP_PREFIX = "meta.corrupt-";
    static constexpr int KEPT_BACKUPS = 5;
    // Held around every read-merge-write of the meta file, so two copies of the game on one
    // data directory take turns.
    static constexpr const char* META_LOCK_FILE = ".meta.lock";
    // Held for the whole life of a copy of the game; a second copy finds it taken.
    static constexpr const char* INSTANCE_LOCK_FILE = ".instance.lock";
    // Real save files stay far below these bounds; a file past any of them is treated as
    // broken. They keep loading linear in time: the insertion-ordered objects look up keys
    // one by one, so one huge object would take minutes to read.
    static constexpr int MAX_JSON_DEPTH = 64;
    static constexpr int MAX_OBJECT_MEMBERS = 512;
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    // Loads the meta progress at once.
    SaveManager(GameState& state, Files& user_data, Clock& clock, Log& log);
    ~SaveManager();

    // The achievement and ending catalogues; not owned, may be null. Without one, no
    // achievement counts as known and only fired, collapsed and speedrun_fired are game overs.
    void set_catalog(const ProgressCatalog* catalog) { _catalog = catalog; }

    // Run save.
    bool has_run() const;
    bool save_run();
    bool load_run();
    void delete_run();
    RunLoad last_run_load() const { return _last_run_load; }
    // The absolute path of the last file set aside, empty when none has been.
    const std::string& last_backup() const { return _last_backup; }

    // Meta progress.
    void load_meta();
    bool save_meta();
    bool meta_unlock_achievement(const std::string& achievement_id);
    bool meta_has_achievement(const std::string& achievement_id) const;
    // True when the ending is on disk, or can never be written there by this copy (a newer
    // release's file); false when a write failed and it waits in memory.
    bool meta_record_ending(const std::string& mode, const std::string& ending_id);
    bool meta_has_ending(const std::string& ending_id) const;
    std::vector<std::string> meta_get_endings_seen() const;
    bool meta_has_cleared_mode(const std::string& mode) const;
    const MetaRecord& meta() const { return _meta; }
    // False while meta.json belongs to a newer release: it is then never written over.
    bool meta_writable() const { return !_meta_newer; }

    // Writes meta progress that a failed write left only in memory; the app calls it when it
    // quits. Every successful run save does the same.
    void flush();

    // Takes the instance lock; false when another copy of the game holds it, which is then
    // told to the player. Run saves stay last-writer-wins between two copies. A directory
    // where no file can be made (read-only, full, gone) is told as the writes will fail.
    bool claim_data_dir();

    // The notices for the player about saving and loading.
    SaveNotices& notices() { return _notices; }

    // Parses a save file's text; false (with `error` filled) for bad JSON or a document past
    // the bounds above. Never throws.
    // `duplicate_key` (when given) is set to a member name the top-level object holds twice.
    static bool parse_document(std::string_view text, Json& out, std::string* error = nullptr,
                               std::string* duplicate_key = nullptr);

private:
    struct MetaFile;
    // Moves (or, with `copy`, copies) a broken file to a new time-stamped name beside it,
    // tells the player where it went and keeps the newest KEPT_BACKUPS.
    bool set_aside(const char* source, const char* prefix, const std::string& reason,
                   bool copy = false);
    void prune_backups(const char* prefix);
    MetaFile read_meta_file();
    void merge_into_memory(const MetaRecord& other);
    void write_failed(const char* operation, const char* file);
    bool is_game_over(const std::string& ending_id) const;

    GameState& _state;
    Files& _files;
    Clock& _clock;
    Log& _log;
    const ProgressCatalog* _catalog = nullptr;
    mutable bool _warned_no_catalog = false;
    MetaRecord _meta;
    bool _meta_newer = false;
    bool _meta_dirty = false;  // a change that is not on disk yet
    RunLoad _last_run_load = RunLoad::missing;
    std::string _last_backup;
    // Members of the loaded run save's top level that we do not know, written back with it.
    Json _run_other = Json::object();
    SaveNotices _notices;
    std::unique_ptr<FileLock> _instance_lock;
};

}  // namespace deskfish
