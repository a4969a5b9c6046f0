#include "rules/DisplaySettings.h"

#include <optional>
#include <string>

#include "rules/Files.h"
#include "rules/IniFile.h"
#include "rules/Log.h"

namespace deskfish {

DisplaySettings::DisplaySettings(Files& user_data, Log& log) : _user_data(&user_data), _log(&log) {
    load();
}

void DisplaySettings::load() {
    if (!_user_data->exists(SETTINGS_PATH)) return;  // first start: the defaults
    const ReadResult read = _user_data->read_bounded(SETTINGS_PATH, MAX_SETTINGS_BYTES);
    if (!read.ok) {
        _log->warnf("DisplaySettings: 无法读取显示设置 — %s（错误码：%d），使用默认设置", SETTINGS_PATH,
                    read.error_code);
        return;
    }
    const std::optional<std::string> value = IniFile::parse(read.text).get(SECTION, REDUCED_MOTION_KEY);
    if (!value) return;
    if (*value == "true" || *value == "1") {
        _reduced_motion = true;
    } else if (*value == "false" || *value == "0") {
        _reduced_motion = false;
    } else {
        _log->warnf("DisplaySettings: %s 的值无法识别：%s，按关闭处理", REDUCED_MOTION_KEY, value->c_str());
        _reduced_motion = false;
    }
}

bool DisplaySettings::save() {
    // The volumes and whatever else the player keeps live in the same file: only our key
    // changes. A file we cannot read is left alone rather than replaced by our one line.
    std::string text;
    if (_user_data->exists(SETTINGS_PATH)) {
        const ReadResult read = _user_data->read_bounded(SETTINGS_PATH, MAX_SETTINGS_BYTES);
        if (!read.ok) {
            _log->warnf("DisplaySettings: 无法保存显示设置 — %s（错误码：%d）", SETTINGS_PATH, read.error_code);
            return false;
        }
        text = read.text;
    }
    const std::optional<std::string> updated =
        IniFile::with_value(text, SECTION, REDUCED_MOTION_KEY, _reduced_motion ? "true" : "false");
    if (updated && _user_data->write_text(SETTINGS_PATH, *updated)) return true;
    _log->warnf("DisplaySettings: 无法保存显示设置 — %s（错误码：%d）", SETTINGS_PATH, _user_data->last_error());
    return false;
}

}  // namespace deskfish
