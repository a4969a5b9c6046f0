#include "CommandLine.h"

#include <array>
#include <charconv>
#include <string_view>
#include <system_error>

namespace deskfish {

namespace {

// Qt's own options that take a value, passed through untouched.
constexpr std::array<std::string_view, 7> QT_VALUE_OPTIONS = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowtitle", "-display",
};
constexpr std::array<std::string_view, 2> QT_FLAG_OPTIONS = {"-reverse", "-nograb"};

bool parse_int(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parse_size(std::string_view text, int& w, int& h) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parse_int(text.substr(0, x), w) && parse_int(text.substr(x + 1), h) && w > 0 &&
           h > 0;
}

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& list, std::string_view s) {
    for (std::string_view item : list)
        if (item == s) return true;
    return false;
}

CommandLineResult fail(std::string message) {
    CommandLineResult result;
    result.action = CommandLineAction::Error;
    result.error = std::move(message);
    return result;
}

}  // namespace

CommandLineResult parse_command_line(const std::vector<std::string>& args) {
    CommandLineResult result;
    AppOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool has_inline_value = false;
        if (name.rfind("--", 0) == 0) {
            const std::size_t eq = name.find('=');
            if (eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
                has_inline_value = true;
            }
        }
        // Fetches the option's value from "--name=value" or the next argument.
        auto take_value = [&](std::string& out) -> bool {
            if (has_inline_value) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto flag = [&](bool& out) -> bool {
            if (has_inline_value) return false;
            out = true;
            return true;
        };

        if (name == "--help" || name == "-h") {
            result.action = CommandLineAction::Help;
            return result;
        }
        if (name == "--version" || name == "-v") {
            result.action = CommandLineAction::Version;
            return result;
        }
        if (one_of(QT_VALUE_OPTIONS, name)) {
            if (i + 1 >= args.size()) return fail(name + " 需要一个值");
            o.qt_args.push_back(name);
            o.qt_args.push_back(args[++i]);
            continue;
        }
        if (one_of(QT_FLAG_OPTIONS, name)) {
            o.qt_args.push_back(name);
            continue;
        }

        std::string text;
        if (name == "--fullscreen") {
            if (!flag(o.fullscreen)) return fail("--fullscreen 不带值");
        } else if (name == "--verbose") {
            if (!flag(o.verbose)) return fail("--verbose 不带值");
        } else if (name == "--achievement-showcase") {
            if (!flag(o.achievement_showcase)) return fail("--achievement-showcase 不带值");
        } else if (name == "--resources" || name == "--data-dir" || name == "--screenshot" ||
                   name == "--screen") {
            if (!take_value(text) || text.empty()) return fail(name + " 需要一个值");
            if (name == "--resources") o.resources = text;
            if (name == "--data-dir") o.data_dir = text;
            if (name == "--screenshot") o.screenshot = text;
            if (name == "--screen") o.start_screen = text;
        } else if (name == "--quit-after") {
            if (!take_value(text) || !parse_int(text, o.quit_after_ms) || o.quit_after_ms < 0)
                return fail("--quit-after 需要一个不小于 0 的毫秒数");
        } else if (name == "--window-size") {
            if (!take_value(text) || !parse_size(text, o.window_width, o.window_height))
                return fail("--window-size 需要 宽x高，例如 540x960");
        } else if (!name.empty() && name[0] == '-') {
            return fail("未知选项：" + name);
        } else {
            return fail("多余的参数：" + name);
        }
    }
    // A screenshot wants a finished picture, then an exit.
    if (!o.screenshot.empty() && o.quit_after_ms < 0) o.quit_after_ms = 2000;
    return result;
}

std::string help_text(const std::string& program) {
    return "用法：" + program + " [选项]\n"
           "工位摸鱼记 (Deskfish)：一个关于上班摸鱼的回合制休闲游戏。\n"
           "\n"
           "选项：\n"
           "  -h, --help              显示本帮助并退出\n"
           "  -v, --version           显示版本并退出\n"
           "  --resources DIR         资源目录（含 data/ 与 assets/）\n"
           "  --data-dir DIR          存档与设置目录（不存在时自动创建）\n"
           "  --fullscreen            以全屏启动（F11 随时切换）\n"
           "  --verbose               在控制台输出信息级日志\n"
           "  --achievement-showcase  用整幅插画展示新成就（默认为小卡片）\n"
           "  --screen NAME           从指定界面启动（默认 MainMenu）\n"
           "  --window-size WxH       指定窗口大小，例如 540x960\n"
           "  --screenshot FILE       退出前把窗口截图保存为 PNG\n"
           "  --quit-after MS         启动 MS 毫秒后自动退出（配合 --screenshot 时默认 2000）\n"
           "\n"
           "Qt 的 -platform、-qwindowgeometry 等选项会原样交给 Qt。\n";
}

std::string version_text() { return std::string("deskfish ") + DESKFISH_VERSION + "\n"; }

std::filesystem::path choose_resource_dir(const std::vector<std::filesystem::path>& candidates) {
    std::error_code ec;
    auto has_data = [&](const std::filesystem::path& dir) {
        return std::filesystem::is_regular_file(dir / "data/actions/action_config.json", ec);
    };
    auto has_assets = [&](const std::filesystem::path& dir) {
        return std::filesystem::is_directory(dir / "assets", ec);
    };
    for (const auto& dir : candidates)
        if (has_data(dir) && has_assets(dir)) return dir;
    for (const auto& dir : candidates)
        if (has_data(dir)) return dir;
    for (const auto& dir : candidates)
        if (std::filesystem::is_directory(dir, ec)) return dir;
    return {};
}

std::vector<std::filesystem::path> default_resource_candidates(const std::filesystem::path& exe_dir) {
    return {
        exe_dir / ".." / "share" / "deskfish",
        std::filesystem::path(DESKFISH_BUILD_RESOURCES),
        std::filesystem::path(DESKFISH_SOURCE_RESOURCES),
    };
}

}  // namespace deskfish
