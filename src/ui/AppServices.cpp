#include "AppServices.h"

namespace deskfish {

AppServices::AppServices(const AppPaths& paths)
    : _log(paths.verbose),
      _resources(paths.resources),
      _user_data(paths.data_dir),
      _random(StdRandom::from_entropy()),
      _audio(_log, paths.audio),
      _state(_log) {
    if (!_user_data.ensure_root())
        _log.warnf("Deskfish: 无法创建存档目录 %s，进度将不会保存", paths.data_dir.string().c_str());
    _services.log = &_log;
    _services.random = &_random;
    _services.clock = &_clock;
    _services.resources = &_resources;
    _services.user_data = &_user_data;
    _services.state = &_state;
}

}  // namespace deskfish
