/*
 * Turns the program's arguments into an action and a set of options, and builds the help, version
 * and error texts in English or Chinese. One option table feeds the parser, the help and the
 * wording of refusals, so they agree on names and on which options take a value.
 * parse_command_line() lets Qt split the arguments, settles help and version, then checks the
 * values and stops at the first problem. Nothing is printed here: errors come back inside the
 * result and the other texts as strings, for the caller to show.
 */
#include "CommandLine.h"

#include "ScreenRouter.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <system_error>

namespace deskfish {

namespace {

// Long options show with "--", short ones with "-".
constexpr std::array<OptionRow, 12> OPTIONS = {{
    {.short_name = "h", .name = "help",
     .help_en = "show this help and exit", .help_zh = "显示本帮助并退出"},
    {.short_name = "v", .name = "version",
     .help_en = "print the version and exit", .help_zh = "显示版本并退出"},
    {.name = "resources", .value_en = "DIR", .value_zh = "目录",
     .help_en = "resource directory (holds data/ and assets/)",
     .help_zh = "资源目录（含 data/ 与 assets/）"},
    {.name = "data-dir", .value_en = "DIR", .value_zh = "目录",
     .help_en = "per-user data directory (created when missing)",
     .help_zh = "存档与设置目录（不存在时自动创建）"},
    {.name = "fullscreen",
     .help_en = "start full screen (F11 toggles it any time)",
     .help_zh = "以全屏启动（F11 随时切换）"},
    {.name = "verbose",
     .help_en = "print information lines too (warnings and errors always show)",
     .help_zh = "在控制台输出信息级日志（警告与错误总会输出）"},
    {.name = "achievement-showcase",
     .help_en = "show new achievements on the full-art showcase, not the compact card",
     .help_zh = "用整幅插画展示新成就（默认为小卡片）"},
    {.name = "error-window",
     .help_en = "also show in a window why the game cannot start (the desktop menu starts it so)",
     .help_zh = "无法启动时也在窗口中说明原因（桌面菜单以此启动）"},
    {.name = "screen", .value_en = "NAME", .value_zh = "界面",
     .help_en = "start on another screen (MainMenu by default; names below)",
     .help_zh = "从指定界面启动（默认 MainMenu，可选名称见下）"},
    {.name = "window-size", .value_en = "WxH", .value_zh = "宽x高",
     .help_en = "open the window at this size, e.g. 540x960",
     .help_zh = "指定窗口大小，例如 540x960"},
    {.name = "screenshot", .value_en = "FILE", .value_zh = "文件",
     .help_en = "save a PNG of the window just before quitting",
     .help_zh = "退出前把窗口截图保存为 PNG"},
    {.name = "quit-after", .value_en = "MS", .value_zh = "毫秒",
     .help_en = "quit after MS milliseconds (2000 by default with --screenshot)",
     .help_zh = "启动若干毫秒后自动退出（配合 --screenshot 时默认 2000）"},
}};

// Qt's own options, handed to QGuiApplication untouched and left out of the help.
constexpr std::array<std::string_view, 7> QT_VALUE_OPTIONS = {
    "platform", "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowtitle", "display",
};
// Kept apart from the options with values because the parser must know whether the next argument
// belongs to the option: "-platform xcb" uses up two arguments, "-reverse" one.
constexpr std::array<std::string_view, 2> QT_FLAG_OPTIONS = {"reverse", "nograb"};

// A text in both languages.
struct Words {
    std::string_view en;
    std::string_view zh;
    // Any language other than Chinese gets the English text.
    std::string_view in(CliLanguage language) const {
        return language == CliLanguage::Chinese ? zh : en;
    }
};

// The %1 and %2 in these texts are filled in by fill(). Both languages of a text must use the same
// ones, since the caller passes the same values for either.
constexpr Words USAGE = {"Usage: %1 [options]", "用法：%1 [选项]"};
constexpr Words ABOUT = {
    "Deskfish (工位摸鱼记): a turn-based casual game about slacking off at an office job.",
    "工位摸鱼记 (Deskfish)：一个关于上班摸鱼的回合制休闲游戏。"};
constexpr Words OPTIONS_HEADING = {"Options:", "选项："};
constexpr Words SCREENS_LINE = {"Screens for --screen: %1", "--screen 可选的界面：%1"};
constexpr Words QT_LINE = {"Qt's own options (-platform, -qwindowgeometry, ...) are handed to Qt.",
                           "Qt 的 -platform、-qwindowgeometry 等选项会原样交给 Qt。"};
constexpr Words HINT = {"Run 'deskfish --help' to see all options.", "用 deskfish --help 查看全部选项。"};
constexpr Words UNKNOWN_OPTION = {"unknown option: %1", "未知选项：%1"};
constexpr Words EXTRA_ARGUMENT = {"unexpected argument: %1", "多余的参数：%1"};
constexpr Words NEEDS_VALUE = {"%1 needs a value", "%1 需要一个值"};
constexpr Words TAKES_NO_VALUE = {"%1 takes no value", "%1 不带值"};
constexpr Words BAD_QUIT_AFTER = {"--quit-after needs a number of milliseconds, 0 or more",
                                  "--quit-after 需要一个不小于 0 的毫秒数"};
constexpr Words BAD_WINDOW_SIZE = {"--window-size needs WIDTHxHEIGHT (1 to 8192 a side), e.g. 540x960",
                                   "--window-size 需要 宽x高（每边 1 到 8192），例如 540x960"};
constexpr Words UNKNOWN_SCREEN = {"unknown screen: %1 (screens: %2)", "未知界面：%1（可选：%2）"};
constexpr Words MISSING_RESOURCES = {"resource directory not found: %1", "资源目录不存在：%1"};
constexpr Words NO_RESOURCES = {"no resource directory found (looked in %1)",
                                "找不到资源目录（找过：%1）"};

// Works in a single pass over the pattern, so inserted text is never searched for placeholders: an
// argument typed as "--a%2" appears just so in the message. A '%' followed by anything but 1 or 2
// is copied as it is.
std::string fill(std::string_view pattern, std::string_view first, std::string_view second = {}) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out += pattern[i + 1] == '1' ? first : second;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string join(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (const std::string& item : items) {
        // Tests the text so far, not the position, so empty items at the front get no separator.
        if (!out.empty()) out += separator;
        out += item;
    }
    return out;
}

QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Accepts the text only when the number fills it completely: "12ms" stops at the 'm' and is
// refused, as are a leading space, a plus sign and a value too large for int. A minus sign passes,
// so callers check the range themselves. On failure out may already have changed; "12ms" leaves 12
// in it.
bool parse_int(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first lower-case 'x': "540x960" gives 540 and 960, while "540x960x2" leaves
// "960x2" for the height, which parse_int() refuses. The limits are tested after both numbers have
// been read, and w or h may hold a value even when the answer is false.
bool parse_size(std::string_view text, int& w, int& h) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parse_int(text.substr(0, x), w) && parse_int(text.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= MAX_WINDOW_SIDE && h <= MAX_WINDOW_SIDE;
}

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& list, std::string_view s) {
    for (std::string_view item : list)
        if (item == s) return true;
    return false;
}

const OptionRow* find_row(std::string_view name) {
    // The test for an empty short name matters: option_name() gives an empty name for a plain
    // argument, which would otherwise match the first row without a short name and pass for an
    // option that takes a value.
    for (const OptionRow& row : OPTIONS)
        if (row.name == name || (!row.short_name.empty() && row.short_name == name)) return &row;
    return nullptr;
}

// An argument's option name: "--data-dir=x" and "-data-dir" both give "data-dir".
std::string_view option_name(std::string_view arg) {
    // An empty argument, a lone "-" and a plain word give an empty name, and so does "--", which
    // has nothing left once its dashes are gone.
    if (arg.size() < 2 || arg[0] != '-') return {};
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    return arg.substr(0, arg.find('='));
}

// The argument as typed, without any "=value", for an error message.
std::string as_typed(std::string_view arg) { return std::string(arg.substr(0, arg.find('='))); }

// Not the exact opposite of is_flag(): for a name that is in none of the tables both answer false.
// In our own table, an empty value_en is what makes an option a flag.
bool takes_value(std::string_view name) {
    if (one_of(QT_VALUE_OPTIONS, name)) return true;
    const OptionRow* row = find_row(name);
    return row && !row->value_en.empty();
}

bool is_flag(std::string_view name) {
    if (one_of(QT_FLAG_OPTIONS, name)) return true;
    const OptionRow* row = find_row(name);
    return row && row->value_en.empty();
}

// The result carries default options and none of the values read so far, so a half-parsed command
// line never reaches the caller.
CommandLineResult fail(std::string message) {
    CommandLineResult result;
    result.action = CommandLineAction::Error;
    result.error = std::move(message);
    return result;
}

// Puts the parser's refusal in our own words: its texts are English only.
CommandLineResult refusal(const QCommandLineParser& parser, const std::vector<std::string>& args,
                          CliLanguage language) {
    // The causes are tried in a fixed order: an unknown name, then a flag given a value, then a
    // missing value. The later tests rely on the names being known.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const std::string name = unknown.constFirst().toStdString();
        // The parser reports the bare name, so the arguments are searched for the form the player
        // typed: for "-foo=3" it reports "foo", and the message shows "-foo". The bare name is
        // used when no argument matches.
        for (const std::string& arg : args)
            if (option_name(arg) == name) return fail(fill(UNKNOWN_OPTION.in(language), as_typed(arg)));
        return fail(fill(UNKNOWN_OPTION.in(language), name));
    }
    for (const std::string& arg : args)
        if (arg.find('=') != std::string::npos && is_flag(option_name(arg)))
            return fail(fill(TAKES_NO_VALUE.in(language), as_typed(arg)));
    // Only the last argument can lack its value, because an option further forward takes the
    // argument after it as its value, whatever that is.
    if (!args.empty() && takes_value(option_name(args.back())))
        return fail(fill(NEEDS_VALUE.in(language), as_typed(args.back())));
    // A refusal that none of the tests explains keeps Qt's own text, whatever the language.
    return fail(parser.errorText().toStdString());
}

}  // namespace

CliLanguage cli_language_for(std::string_view lc_all, std::string_view lc_messages,
                             std::string_view lang) {
    // The first variable that is not empty decides alone, in the usual locale order. With
    // LC_MESSAGES at "en_US.UTF-8" and LANG at "zh_CN.UTF-8" the answer is English.
    const std::string_view locale = !lc_all.empty() ? lc_all : !lc_messages.empty() ? lc_messages : lang;
    // Just the first two letters count, so "zh_CN" and "zh_TW" both give Chinese; an empty locale
    // gives English.
    return locale.substr(0, 2) == "zh" ? CliLanguage::Chinese : CliLanguage::English;
}

CliLanguage cli_language_from_environment() {
    auto env = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        // An unset variable becomes an empty text, so it is passed over just like one set to
        // nothing.
        return value ? value : "";
    };
    return cli_language_for(env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
}

std::span<const OptionRow> option_rows() { return OPTIONS; }

// The names come from the router, so what --screen accepts and what the help lists cannot drift
// apart.
std::vector<std::string> start_screen_names() {
    std::vector<std::string> names;
    for (const QString& name : ScreenRouter::screen_names()) names.push_back(name.toStdString());
    return names;
}

CommandLineResult parse_command_line(const std::vector<std::string>& args, CliLanguage language) {
    QCommandLineParser parser;
    // Qt's options are written "-platform", so a single dash starts a long name here too.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionRow& row : OPTIONS) {
        QStringList names;
        if (!row.short_name.empty()) names << qstr(row.short_name);
        names << qstr(row.name);
        QCommandLineOption option(names);
        // Having a value name is what makes Qt expect a value; without one the option is a flag.
        if (!row.value_en.empty()) option.setValueName(qstr(row.value_en));
        parser.addOption(option);
    }
    // Qt's options are registered too, or the parser would refuse them as unknown. They are
    // collected again further down.
    for (std::string_view name : QT_VALUE_OPTIONS) {
        QCommandLineOption option(qstr(name));
        option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (std::string_view name : QT_FLAG_OPTIONS) {
        QCommandLineOption option(qstr(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // The parser takes the first entry for the program's name and skips it; without this one the
    // first real argument would be lost.
    QStringList arguments{QStringLiteral("deskfish")};
    for (const std::string& arg : args) arguments << QString::fromStdString(arg);
    // parse() just reports a failure, where process() would show Qt's own message and end the
    // program.
    if (!parser.parse(arguments)) return refusal(parser, args, language);

    CommandLineResult result;
    // Help comes before version and before the checks below, so "--help --window-size=bad" still
    // shows the help. An unknown option has already been refused by now.
    if (parser.isSet(QStringLiteral("help"))) {
        result.action = CommandLineAction::Help;
        return result;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        result.action = CommandLineAction::Version;
        return result;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(fill(EXTRA_ARGUMENT.in(language), parser.positionalArguments().constFirst().toStdString()));

    // Qt's options keep the order they were given in.
    AppOptions& o = result.options;
    // Counts how many values of a name have been used. optionNames() repeats a name for each time
    // it was given, while values() holds all its values in order. For "-platform a -plugin b
    // -platform c" the first platform takes value 0, "a", and the second value 1, "c", so the
    // pairs come out as they went in.
    QHash<QString, int> seen;
    for (const QString& name : parser.optionNames()) {
        const std::string key = name.toStdString();
        if (one_of(QT_FLAG_OPTIONS, key)) o.qt_args.push_back("-" + key);
        if (one_of(QT_VALUE_OPTIONS, key)) {
            // Written out with one dash and the value as an argument of its own, even when it was
            // typed as "--platform=a".
            o.qt_args.push_back("-" + key);
            o.qt_args.push_back(parser.values(name).at(seen[name]++).toStdString());
        }
    }

    o.fullscreen = parser.isSet(QStringLiteral("fullscreen"));
    o.verbose = parser.isSet(QStringLiteral("verbose"));
    o.achievement_showcase = parser.isSet(QStringLiteral("achievement-showcase"));
    o.error_window = parser.isSet(QStringLiteral("error-window"));
    // The parser lets an explicit empty value through, as in "--data-dir=". It is refused here, so
    // that an empty text in the options below can only mean the option was not given.
    for (const char* name : {"resources", "data-dir", "screenshot", "screen", "quit-after", "window-size"}) {
        const QString key = QString::fromLatin1(name);
        if (parser.isSet(key) && parser.value(key).isEmpty())
            return fail(fill(NEEDS_VALUE.in(language), std::string("--") + name));
    }
    // When an option is given more than once, value() returns the last one, so the last one wins.
    o.resources = parser.value(QStringLiteral("resources")).toStdString();
    o.data_dir = parser.value(QStringLiteral("data-dir")).toStdString();
    o.screenshot = parser.value(QStringLiteral("screenshot")).toStdString();
    // A negative number is refused because the options use it for "not given", which the
    // screenshot default below tests for. Zero is a real value: "--quit-after 0" with a screenshot
    // stays 0 and is not raised to 2000.
    if (parser.isSet(QStringLiteral("quit-after")) &&
        (!parse_int(parser.value(QStringLiteral("quit-after")).toStdString(), o.quit_after_ms) ||
         o.quit_after_ms < 0))
        return fail(std::string(BAD_QUIT_AFTER.in(language)));
    if (parser.isSet(QStringLiteral("window-size")) &&
        !parse_size(parser.value(QStringLiteral("window-size")).toStdString(), o.window_width,
                    o.window_height))
        return fail(std::string(BAD_WINDOW_SIZE.in(language)));
    if (parser.isSet(QStringLiteral("screen"))) {
        o.start_screen = parser.value(QStringLiteral("screen")).toStdString();
        // The name must match exactly, capitals included: "mainmenu" is refused, and the message
        // lists the names that would do.
        const std::vector<std::string> names = start_screen_names();
        if (std::find(names.begin(), names.end(), o.start_screen) == names.end())
            return fail(fill(UNKNOWN_SCREEN.in(language), o.start_screen,
                             join(names, language == CliLanguage::Chinese ? "、" : ", ")));
    }
    // A screenshot wants a finished picture, then an exit.
    if (!o.screenshot.empty() && o.quit_after_ms < 0) o.quit_after_ms = 2000;
    return result;
}

std::string help_text(const std::string& program, CliLanguage language) {
    // Builds the left side of a help row, such as "-h, --help" or "--window-size WxH". The value
    // name depends on the language, so the widths must be measured on this text and not on the
    // table.
    auto column = [language](const OptionRow& row) {
        std::string text = row.short_name.empty() ? "" : "-" + std::string(row.short_name) + ", ";
        text += "--" + std::string(row.name);
        const std::string_view value = language == CliLanguage::Chinese ? row.value_zh : row.value_en;
        if (!value.empty()) text += " " + std::string(value);
        return text;
    };
    // Pads by characters on screen, so the Chinese value names line up too.
    auto width = [](const std::string& text) {
        std::size_t cells = 0;
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            // The first byte of a UTF-8 character tells its length, and the loop jumps by that
            // much. Characters of three or four bytes count as two cells, as Chinese ones do in a
            // terminal: "--resources 目录" is 18 bytes but 12 + 4 = 16 cells. The text must be valid
            // UTF-8 for the jumps to land on first bytes.
            const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            cells += bytes >= 3 ? 2 : 1;
            i += bytes;
        }
        return cells;
    };
    // The widest row has to be known before any row is written, hence two passes over the table.
    std::size_t widest = 0;
    for (const OptionRow& row : OPTIONS) widest = std::max(widest, width(column(row)));

    std::string out = fill(USAGE.in(language), program) + "\n" + std::string(ABOUT.in(language)) +
                      "\n\n" + std::string(OPTIONS_HEADING.in(language)) + "\n";
    for (const OptionRow& row : OPTIONS) {
        const std::string left = column(row);
        // The widest row, "--achievement-showcase" with 22 cells, gets 2 spaces and "-h, --help"
        // with 10 gets 14, so the descriptions line up. widest covers these same rows, so the
        // unsigned subtraction cannot wrap; measuring the two sides differently would break that.
        out += "  " + left + std::string(widest + 2 - width(left), ' ') +
               std::string(language == CliLanguage::Chinese ? row.help_zh : row.help_en) + "\n";
    }
    out += "\n" + fill(SCREENS_LINE.in(language), join(start_screen_names(), language == CliLanguage::Chinese ? "、" : ", ")) + "\n";
    out += std::string(QT_LINE.in(language)) + "\n";
    return out;
}

std::string version_text() { return std::string("deskfish ") + DESKFISH_VERSION + "\n"; }

// Ends without a line break, unlike help_text() and version_text(), so the caller adds its own.
std::string help_hint(CliLanguage language) { return std::string(HINT.in(language)); }

std::string missing_resources_text(const std::filesystem::path& dir, CliLanguage language) {
    return fill(MISSING_RESOURCES.in(language), dir.string());
}

std::string no_resources_text(const std::vector<std::filesystem::path>& looked_in,
                              CliLanguage language) {
    std::vector<std::string> dirs;
    // Tidies the path by its text alone, without asking the disk, so it works for directories that
    // do not exist: "/opt/game/../share" is shown as "/opt/share".
    for (const auto& dir : looked_in) dirs.push_back(dir.lexically_normal().string());
    return fill(NO_RESOURCES.in(language), join(dirs, ", "));
}

}  // namespace deskfish
