#include "rules/SaveNotices.h"

#include <cerrno>

namespace deskfish {

void SaveNotices::set_listener(Listener listener) {
    _listener = std::move(listener);
    if (_listener)
        for (const std::string& text : _told) _listener(text);
}

void SaveNotices::write_failed(int error_code) {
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

std::string SaveNotices::write_failure_text(int error_code) {
    const char* cause = nullptr;
    switch (error_code) {
    case ENOSPC:
    case EDQUOT: cause = "磁盘已满"; break;
    case EROFS: cause = "存档目录只读"; break;
    case EACCES:
    case EPERM: cause = "没有写入存档目录的权限"; break;
    case EISDIR: cause = "存档文件的位置被一个文件夹占了"; break;
    case ENOENT:
    case ENOTDIR: cause = "存档目录不见了"; break;
    default: break;
    }
    if (cause != nullptr) return std::string("进度暂时无法保存：") + cause;
    return "进度暂时无法保存（错误 " + std::to_string(error_code) + "）";
}

}  // namespace deskfish
