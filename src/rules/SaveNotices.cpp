/*
 * Turns save errors into short notices for the player. Both entry points first check a set, of
 * errno codes or of keys, and drop a repeat; what passes goes through tell(), which keeps it in
 * _told and hands it to the listener. Because _told keeps the whole history, a listener set late
 * still gets the earlier notices.
 */
#include "rules/SaveNotices.h"

#include <cerrno>
#include <string>

namespace deskfish {

void SaveNotices::set_listener(Listener listener) {
    _listener = std::move(listener);
    if (_listener)
        for (const std::string& text : _told) _listener(text);
}

void SaveNotices::write_failed(int error_code) {
    // The codes stay in the set until write_succeeded() empties it; the keys of tell_once() are
    // not removed by it.
    if (!_failed_writes.insert(error_code).second) return;
    tell(write_failure_text(error_code));
}

void SaveNotices::tell_once(const std::string& key, const std::string& text) {
    if (!_keys.insert(key).second) return;
    tell(text);
}

void SaveNotices::tell(const std::string& text) {
    _told.push_back(text);
    if (_listener) _listener(text);
}

namespace {

// The cause a player can act on, or null when the errno says nothing to them.
const char* write_cause(int error_code) {
    switch (error_code) {
    case ENOSPC:
    case EDQUOT: return "磁盘已满";
    case EROFS: return "存档目录只读";
    case EACCES:
    case EPERM: return "没有写入存档目录的权限";
    case EISDIR: return "存档文件的位置被一个文件夹占了";
    case ENOENT:
    case ENOTDIR: return "存档目录不见了";
    default: return nullptr;
    }
}

}  // namespace

std::string SaveNotices::write_failure_text(int error_code) {
    if (const char* cause = write_cause(error_code)) return std::string("进度暂时无法保存：") + cause;
    return "进度暂时无法保存（错误 " + std::to_string(error_code) + "）";
}

std::string SaveNotices::data_dir_failure_text(int error_code) {
    const char* cause = nullptr;
    // Making a directory gives these codes another meaning than a failed write does, so they are
    // matched before write_cause() is asked.
    switch (error_code) {
    case EEXIST:
    case ENOTDIR: cause = "那里已有一个同名文件"; break;
    case ENOENT: cause = "找不到它所在的目录"; break;
    default: cause = write_cause(error_code); break;
    }
    const std::string why = cause != nullptr ? cause : "错误 " + std::to_string(error_code);
    return "无法创建存档目录（" + why + "）：这次的进度不会保存";
}

}  // namespace deskfish
