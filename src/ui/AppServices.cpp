#include "AppServices.h"

#include "rules/Actions.h"
#include "rules/DataLoader.h"
#include "rules/SaveManager.h"

namespace deskfish {

AppServices::AppServices(const AppPaths& paths)
    : _log(paths.verbose),
      _resources(paths.resources),
      _user_data(paths.data_dir),
      _random(StdRandom::from_entropy()),
      _audio(_log, paths.audio, paths.sound_modules),
      _set(_log, _random, _clock, _resources, ensure_data_dir(), _audio) {
    SaveNotices& notices = _set.services().saves->notices();
    if (_data_dir_error != 0) {
        // The game is still worth playing; the player must know it keeps nothing.
        notices.tell_once("data_dir", SaveNotices::data_dir_failure_text(_data_dir_error));
        return;
    }
    // A second copy on the same directory is told so; both keep their meta progress.
    _set.services().saves->claim_data_dir();
}

AppServices::~AppServices() {
    _set.services().saves->flush();
}

std::string AppServices::resource_problem() const {
    // The actions every run starts with; a table without them makes no game.
    const DataLoader& data = *_set.services().data;
    std::string missing;
    for (Action a : START_ACTIONS) {
        const std::string_view id = action_id(a);
        if (data.find_action_info(id) == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(id);
    }
    if (missing.empty()) return {};
    return "资源目录 " + _resources.root().string() + " 中的行动表 " + DataLoader::ACTIONS_PATH +
           " 缺失或损坏（缺少 " + missing + "），游戏无法开始";
}

DiskFiles& AppServices::ensure_data_dir() {
    // Before the services start: they read their settings and progress from here.
    if (!_user_data.ensure_root()) {
        _data_dir_error = _user_data.last_error();
        _log.warnf("Deskfish: 无法创建存档目录 %s（%s，err=%d），进度将不会保存",
                   _user_data.root().string().c_str(), error_text(_data_dir_error).c_str(),
                   _data_dir_error);
    }
    return _user_data;
}

}  // namespace deskfish
