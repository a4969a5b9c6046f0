#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace deskfish {

// The short notices the player sees about their progress ("进度暂时无法保存：磁盘已满").
// A cause is told once: a full disk is not announced again at every unlock, only after a
// write has worked in between.
class SaveNotices {
public:
    using Listener = std::function<void(const std::string&)>;

    // Called with each notice as it is told; a notice told before the listener was set is
    // handed to it at once, so nothing said during start-up goes unseen.
    void set_listener(Listener listener);

    void write_failed(int error_code);
    void write_succeeded() { _failed_writes.clear(); }
    // Tells `text` the first time `key` comes up in this process.
    void tell_once(const std::string& key, const std::string& text);

    const std::vector<std::string>& told() const { return _told; }

    // The notice for a write that failed with this errno.
    static std::string write_failure_text(int error_code);
    // The notice for a data directory that could not be made, so nothing will be saved.
    static std::string data_dir_failure_text(int error_code);

private:
    void tell(const std::string& text);

    Listener _listener;
    std::set<int> _failed_writes;
    std::set<std::string> _keys;
    std::vector<std::string> _told;
};

}  // namespace deskfish
