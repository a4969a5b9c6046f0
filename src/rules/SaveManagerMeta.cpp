/*
 * Loads and stores the progress that outlives a run. read_meta_file turns the file on disk into a
 * record plus a verdict, and load_meta and save_meta each switch on that verdict to adopt the
 * file, merge it, set it aside or leave it alone. The unlock and ending methods change _meta in
 * memory first and then call save_meta, so a failed write keeps the change and marks it in
 * _meta_dirty for a later try. Once _meta_newer is set, save_meta refuses to write until load_meta
 * runs again.
 */
#include <algorithm>
#include <array>
#include <cerrno>

#include <fmt/format.h>

#include "rules/Clock.h"
#include "rules/Files.h"
#include "rules/Log.h"
#include "rules/ProgressCatalog.h"
#include "rules/SaveManager.h"

// The meta progress half of SaveManager: achievements, endings and cleared modes only ever
// grow, so every write merges with what is on disk instead of replacing it.

namespace deskfish {

namespace {

// Used only when no catalogue has been handed in.
constexpr std::array<std::string_view, 3> GAME_OVER_ENDINGS = {"fired", "collapsed",
                                                               "speedrun_fired"};

// Drives both the reading and the merging of the lists. A key added here needs its own branch in
// list_of, or its entries end up in endings_seen.
constexpr std::array<std::string_view, 3> LIST_KEYS = {"achievements", "cleared_modes",
                                                       "endings_seen"};

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Keeps the first position of an id, so the lists stay in the order in which progress was made.
void append_unique(std::vector<std::string>& list, const std::string& id) {
    if (!contains(list, id)) list.push_back(id);
}

// A template so that a const record yields a const list and _meta a writable one.
template <typename Record>
auto& list_of(Record& record, std::string_view key) {
    if (key == "achievements") return record.achievements;
    if (key == "cleared_modes") return record.cleared_modes;
    return record.endings_seen;
}

}  // namespace

// What meta.json holds right now, and what is wrong with it.
struct SaveManager::MetaFile {
    // An ok file can still carry a problem: its good parts are in the record, and the text says
    // what was lost. error_code is filled for unreadable only.
    enum class Kind { missing, ok, broken, newer, unreadable };
    Kind kind = Kind::missing;
    MetaRecord record;
    std::string problem;  // why it is broken, or what had to be dropped from an ok file
    int error_code = 0;
};

// Only reads and judges: neither _meta nor the disk changes here, so load_meta and save_meta can
// react differently to the same verdict.
SaveManager::MetaFile SaveManager::read_meta_file() {
    MetaFile file;
    const FileInfo found = _files.info(META_FILE);
    if (!found.exists) return file;
    const ReadResult read = _files.read_bounded(META_FILE, MAX_FILE_BYTES);
    // Tested before read.ok, because an oversized file counts as bad content and not as a failed
    // read.
    if (read.error_code == EFBIG) {
        file.kind = MetaFile::Kind::broken;
        file.problem = fmt::format("元数据文件过大（超过 {} 字节）", MAX_FILE_BYTES);
        return file;
    }
    if (!read.ok) {
        file.kind = MetaFile::Kind::unreadable;
        file.error_code = read.error_code;
        return file;
    }
    Json doc;
    std::string duplicate;
    if (!parse_document(read.text, doc, nullptr, &duplicate) || !doc.is_object()) {
        file.kind = MetaFile::Kind::broken;
        file.problem = "元数据 JSON 解析失败";
        return file;
    }
    file.kind = MetaFile::Kind::ok;
    std::vector<std::string> dropped;
    // The parser has already dropped the earlier of the two values, so the file stays usable but
    // is marked as having lost something.
    if (!duplicate.empty()) dropped.push_back("重复的 " + duplicate);

    MetaRecord& record = file.record;
    if (const Json* version = json_member(doc, "version")) {
        if (version->is_number_integer())
            record.version = json_to_int(*version, 1);
        else
            dropped.push_back("version 不是整数");
    }
    // The lists are still read after this verdict, since load_meta shows what it can of a newer
    // file.
    if (record.version > SAVE_VERSION) file.kind = MetaFile::Kind::newer;
    for (const std::string_view key : LIST_KEYS) {
        const Json* list = json_member(doc, key);
        if (list == nullptr) continue;
        if (!list->is_array()) {
            dropped.push_back(std::string(key) + " 不是列表");
            continue;
        }
        // One bad entry does not cost the list: ["a", 3, "b", "a"] gives a and b, with a single
        // note however many entries are odd.
        bool odd_entry = false;
        for (const Json& entry : *list) {
            if (entry.is_string())
                append_unique(list_of(record, key), entry.get<std::string>());
            else
                odd_entry = true;
        }
        if (odd_entry) dropped.push_back(std::string(key) + " 含有非文本条目");
    }
    // saved_at is skipped without being read, as save_meta stamps a new one on each write.
    for (const auto& [key, value] : doc.items()) {
        if (key == "version" || key == "saved_at" ||
            std::find(LIST_KEYS.begin(), LIST_KEYS.end(), key) != LIST_KEYS.end())
            continue;
        record.extra[key] = value;
    }
    for (const std::string& part : dropped)
        file.problem += (file.problem.empty() ? "" : "，") + part;
    return file;
}

// Disk entries come first, then those only memory has: a, b on disk and b, c in memory give a, b,
// c. For an unknown member held by both, the value on disk wins.
void SaveManager::merge_into_memory(const MetaRecord& other) {
    for (const std::string_view key : LIST_KEYS) {
        std::vector<std::string> merged = list_of(other, key);
        for (const std::string& id : list_of(_meta, key)) append_unique(merged, id);
        list_of(_meta, key) = std::move(merged);
    }
    for (const auto& [key, value] : other.extra.items()) _meta.extra[key] = value;
}

// Starts from an empty record, which stays in place for every verdict but ok and newer.
void SaveManager::load_meta() {
    _meta = MetaRecord{};
    _meta_newer = false;
    MetaFile file = read_meta_file();
    switch (file.kind) {
    case MetaFile::Kind::missing:
        return;
    case MetaFile::Kind::unreadable:
        if (file.error_code == EISDIR || file.error_code == EINVAL) {
            _log.warnf("SaveManager.load_meta: %s 不是普通文件，忽略",
                       _files.absolute(META_FILE).string().c_str());
            return;
        }
        // The next unlock would write over progress we merely failed to read: set it aside.
        set_aside(META_FILE, META_BACKUP_PREFIX,
                  fmt::format("元数据文件无法读取（err={}）", file.error_code));
        return;
    case MetaFile::Kind::broken:
        _log.warn("SaveManager.load_meta: meta.json 解析失败，重置为默认值");
        set_aside(META_FILE, META_BACKUP_PREFIX, file.problem);
        return;
    case MetaFile::Kind::newer:
        // Shown in the gallery as far as we understand it, but never written over.
        _meta = std::move(file.record);
        _meta_newer = true;
        _log.warnf("SaveManager.load_meta: meta.json 来自更新的版本（v%d / 当前 v%d），本次不写入",
                   _meta.version, SAVE_VERSION);
        _notices.tell_once("meta_newer", "图鉴进度来自更新版本的游戏，本次新解锁的内容不会保存");
        return;
    case MetaFile::Kind::ok:
        _meta = std::move(file.record);
        // What could not be read is dropped by the next write; that write keeps a copy of the
        // file first, and it happens now rather than at some later unlock.
        if (!file.problem.empty()) save_meta();
        return;
    }
}

// Returns true only once the text is written. Failures worth another try set _meta_dirty; a
// refusal because of a newer file does not. The lock lives until the method returns, so it spans
// the read, the merge and the write.
bool SaveManager::save_meta() {
    if (_meta_newer) {
        _log.warn("SaveManager.save_meta: meta.json 来自更新的版本，不写入");
        return false;
    }
    // Another copy of the game may have added progress since we read the file: take turns,
    // read it again and write the union.
    const std::unique_ptr<FileLock> lock = _files.lock(META_LOCK_FILE, true);
    // Without the lock only the turn-taking is lost; the merge below still picks up what is on
    // disk.
    if (lock == nullptr)
        _log.warnf("SaveManager.save_meta: 无法锁定 %s（%s），直接写入",
                   _files.absolute(META_LOCK_FILE).string().c_str(),
                   error_text(_files.last_error()).c_str());
    MetaFile disk = read_meta_file();
    switch (disk.kind) {
    case MetaFile::Kind::missing:
        break;
    case MetaFile::Kind::ok:
        // Keep the file as it was before this write drops what we could not read.
        if (!disk.problem.empty() &&
            !set_aside(META_FILE, META_BACKUP_PREFIX,
                       "元数据有无法读取的内容（" + disk.problem + "）", true)) {
            _meta_dirty = true;
            return false;
        }
        // Reached only after any needed copy was made, so a failed copy leaves both the file and
        // memory as they were.
        merge_into_memory(disk.record);
        break;
    // The file was replaced after load_meta ran. New progress stays in memory, and meta_writable
    // reports false from here on.
    case MetaFile::Kind::newer:
        _meta_newer = true;
        _log.warnf("SaveManager.save_meta: meta.json 已被更新的版本改写（v%d），不写入",
                   disk.record.version);
        _notices.tell_once("meta_newer", "图鉴进度来自更新版本的游戏，本次新解锁的内容不会保存");
        return false;
    case MetaFile::Kind::broken:
    case MetaFile::Kind::unreadable:
        // A directory in the file's place makes the write fail below, and that is told.
        if (disk.kind == MetaFile::Kind::unreadable &&
            (disk.error_code == EISDIR || disk.error_code == EINVAL))
            break;
        // Once the bad file is out of the way, the write below creates a new one from memory
        // alone. If it cannot be moved, it is not overwritten.
        if (!set_aside(META_FILE, META_BACKUP_PREFIX,
                       disk.kind == MetaFile::Kind::broken
                           ? disk.problem
                           : fmt::format("元数据文件无法读取（err={}）", disk.error_code))) {
            _meta_dirty = true;
            return false;
        }
        break;
    }

    _meta.version = SAVE_VERSION;
    _meta.saved_at = _clock.local_datetime_text();
    // Unknown members go in first, so the fields set below win over any of the same name.
    Json doc = _meta.extra.is_object() ? _meta.extra : Json::object();
    doc["achievements"] = _meta.achievements;
    doc["cleared_modes"] = _meta.cleared_modes;
    doc["endings_seen"] = _meta.endings_seen;
    doc["saved_at"] = _meta.saved_at;
    doc["version"] = _meta.version;

    std::string text;
    if (!dump_sorted_for_file(doc, text)) {
        _log.errorf("SaveManager.save_meta: 无法生成 %s 的文本",
                    _files.absolute(META_FILE).string().c_str());
        _meta_dirty = true;
        return false;
    }
    if (!_files.write_text(META_FILE, text)) {
        write_failed("save_meta", META_FILE);
        _meta_dirty = true;
        return false;
    }
    _notices.write_succeeded();
    _meta_dirty = false;
    return true;
}

// Tells whether the id is new, not whether it reached the disk. An empty or known id returns false
// without a write.
bool SaveManager::meta_unlock_achievement(const std::string& achievement_id) {
    if (achievement_id.empty() || contains(_meta.achievements, achievement_id)) return false;
    _meta.achievements.push_back(achievement_id);
    save_meta();
    return true;
}

// An id must be both stored and in the catalogue; one the catalogue lacks reads as locked but
// stays in the file.
bool SaveManager::meta_has_achievement(const std::string& achievement_id) const {
    if (_catalog == nullptr) {
        if (!_warned_no_catalog) {
            _log.warn("SaveManager: 未设置成就目录，所有成就按未解锁处理");
            _warned_no_catalog = true;
        }
        return false;
    }
    return _catalog->is_achievement_id(achievement_id) &&
           contains(_meta.achievements, achievement_id);
}

bool SaveManager::is_game_over(const std::string& ending_id) const {
    if (_catalog != nullptr) return _catalog->is_game_over_ending(ending_id);
    return std::find(GAME_OVER_ENDINGS.begin(), GAME_OVER_ENDINGS.end(), ending_id) !=
           GAME_OVER_ENDINGS.end();
}

// Any ending that is not a game over also clears its mode. Without a catalogue, mode "x" with
// "fired" adds "x:fired" and "fired" but no cleared mode. A repeated ending adds nothing yet still
// calls save_meta, which retries an earlier failed write.
bool SaveManager::meta_record_ending(const std::string& mode, const std::string& ending_id) {
    if (mode.empty() || ending_id.empty()) return true;
    if (!is_game_over(ending_id)) append_unique(_meta.cleared_modes, mode);
    append_unique(_meta.endings_seen, mode + ":" + ending_id);
    append_unique(_meta.endings_seen, ending_id);
    // save_meta must run first, because it may be the call that finds the newer file and sets
    // _meta_newer.
    return save_meta() || _meta_newer;
}

bool SaveManager::meta_has_ending(const std::string& ending_id) const {
    return !ending_id.empty() && contains(_meta.endings_seen, ending_id);
}

// Holds both forms of each recorded ending, so its size is not the number of endings seen.
std::vector<std::string> SaveManager::meta_get_endings_seen() const {
    return _meta.endings_seen;
}

bool SaveManager::meta_has_cleared_mode(const std::string& mode) const {
    return !mode.empty() && contains(_meta.cleared_modes, mode);
}

}  // namespace deskfish
