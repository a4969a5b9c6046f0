/*
 * Builds the roff source of the manual page in Chinese or English and returns it as one string.
 * The fixed texts sit in language pairs; man_page() picks one side, runs it through escape() and
 * appends the sections in the order they are printed. The options and screen names come from
 * option_rows() and start_screen_names(), so the page follows those tables. Macros are written raw
 * around the escaped text, and each must start its own line.
 */
#include "CommandLine.h"

#include <string>

namespace deskfish {

namespace {

// Both members are views, so they must point at text that lives as long as the program, as the
// literals below do.
struct Words {
    std::string_view en;
    std::string_view zh;
};

// Section headings stay English in both pages: man's index tools look for NAME.
constexpr Words SUMMARY = {"turn-based casual game about slacking off at an office job",
                           "关于上班摸鱼的回合制休闲游戏"};
constexpr Words OPTIONS_WORD = {"options", "选项"};
// The compiler joins neighbouring literals with nothing between, so each English piece but the
// last ends in a space. The Chinese pieces need none.
constexpr Words DESCRIPTION = {
    "Deskfish (工位摸鱼记) is a single-player, turn-based casual game about slacking off at an "
    "office job, entirely in Simplified Chinese. Each turn is an hour of the work day: pick one "
    "of the action cards and keep money, happiness, health, suspicion and stress in balance. "
    "When the boss checks on you, win a short mini-game to get away with it. Play it with the "
    "mouse, touch or the keyboard: 1 to 5 press a card, Enter or Space accept, Esc cancels, F11 "
    "toggles full screen.",
    "工位摸鱼记是一款单机回合制休闲小游戏：你是一名上班族，每个回合是一小时的上班时间。"
    "从行动卡中选一张，让金钱、快乐、健康、怀疑度和压力保持平衡；老板查岗时，用小游戏蒙混过关。"
    "鼠标、触屏和键盘都能玩：1 到 5 选择行动卡，回车或空格确认，Esc 取消，F11 切换全屏。"};
constexpr Words SCREENS = {"The names --screen accepts:", "--screen 可选的界面："};
constexpr Words QT_OPTIONS = {"Qt's own options (-platform, -qwindowgeometry, ...) are handed to Qt.",
                              "Qt 的 -platform、-qwindowgeometry 等选项会原样交给 Qt。"};
constexpr Words DATA_DIR = {
    "Saves and settings: save_run.json (the run in progress), meta.json (achievements, endings, "
    "modes cleared), settings.cfg (volumes). Delete the directory to start from scratch.",
    "存档与设置：save_run.json（进行中的一局）、meta.json（成就、结局、通关记录）、"
    "settings.cfg（音量）。删除该目录即可从头开始。"};
constexpr Words RESOURCES_DIR = {"The game's data tables, art, sounds and icons.",
                                 "游戏的数据表、图片、声音与图标。"};
constexpr Words ENV_MEDIA = {"Qt's sound backend; the game picks gstreamer unless it is set.",
                             "Qt 的声音后端；未设置时游戏使用 gstreamer。"};
constexpr Words ENV_POPUP = {"showcase picks the full-art achievement popup.",
                             "设为 showcase 时用整幅插画展示新成就。"};
constexpr Words ENV_PATTERN = {"The format of the log lines on the console.", "控制台日志行的格式。"};
constexpr Words ENV_LANGUAGE = {
    "The language of the help and the error messages: Chinese for a zh locale, English otherwise.",
    "帮助与错误信息的语言：zh 开头的区域设置为中文，其他为英文。"};
constexpr Words EXIT_0 = {"the game was closed, also by SIGTERM or Ctrl+C",
                          "游戏正常退出（包括 SIGTERM 与 Ctrl+C）"};
constexpr Words EXIT_1 = {"the window could not be loaded, or the screenshot not saved",
                          "无法加载游戏窗口，或截图保存失败"};
constexpr Words EXIT_2 = {"a wrong command line, or no resource directory",
                          "命令行有误，或找不到资源目录"};

// Chinese punctuation that must not begin a line.
bool starts_with_closing_mark(std::string_view text) {
    // Compares whole UTF-8 sequences, not single bytes. At the end of the text substr gives a
    // shorter view, so nothing matches and the answer is false.
    for (std::string_view mark : {"，", "。", "；", "：", "、", "）", "！", "？"})
        if (text.substr(0, mark.size()) == mark) return true;
    return false;
}

// Plain text for roff: a backslash written out, every dash a plain minus, no line that starts
// like a request, and a break point after each Chinese character, since groff breaks lines only
// at spaces and Chinese has none.
std::string escape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed, and a lead byte such as 0xE6 would then be negative and pass
        // for ASCII below.
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the character: 摸 starts with 0xE6, so it takes 3
        // bytes. The text must be valid UTF-8, as a character cut off at the end would carry i
        // past the size and make the later substr throw.
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (text[i] == '\\') out += "\\e";
        else if (text[i] == '-') out += "\\-";
        else out += text.substr(i, bytes);
        i += bytes;
        // For 摸鱼， a break point follows 摸 but not 鱼, because the comma would then begin a line.
        // The last character gets one too, since nothing follows it.
        if (bytes >= 3 && !starts_with_closing_mark(text.substr(i))) out += "\\:";
    }
    // roff reads a leading dot or apostrophe as a request; the zero-width \& in front makes it
    // text. Only the start is checked, so the text must not contain a newline.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::string man_page(CliLanguage language, std::string_view version, std::string_view date,
                     std::string_view installed_resources) {
    const bool zh = language == CliLanguage::Chinese;
    auto in = [zh](const Words& words) { return std::string(zh ? words.zh : words.en); };

    std::string out;
    // Section 6 is the one for games. Date and version go between quotes as they are, so neither
    // may contain a double quote.
    out += ".TH DESKFISH 6 \"" + std::string(date) + "\" \"deskfish " + std::string(version) +
           "\" \"" + (zh ? "游戏" : "Games") + "\"\n";
    // Chinese lines have no spaces to stretch: set them ragged, not justified.
    if (zh) out += ".ad l\n";
    // The index tools expect this form on one line: name, escaped dash, summary.
    out += ".SH NAME\ndeskfish \\- " + escape(in(SUMMARY)) + "\n";
    // .RI switches between roman and italic at each argument and joins them without spaces, giving
    // [options] with only the word in italics. A space in the word would shift the fonts.
    out += ".SH SYNOPSIS\n.B deskfish\n.RI [ " + escape(in(OPTIONS_WORD)) + " ]\n";
    out += ".SH DESCRIPTION\n" + escape(in(DESCRIPTION)) + "\n";

    out += ".SH OPTIONS\n";
    for (const OptionRow& row : option_rows()) {
        std::string names;
        // The short name is stored without its dash. A row with h and help would give \-h,
        // \-\-help.
        if (!row.short_name.empty()) names = "\\-" + std::string(row.short_name) + ", ";
        names += escape("--" + std::string(row.name));
        const std::string_view value = zh ? row.value_zh : row.value_en;
        out += ".TP\n";
        // .TP takes the next line as the tag and what follows as the indented body, so the names
        // come first and the help after. .BI joins its arguments without a space; the quoted one
        // therefore carries its own before the value.
        out += value.empty() ? ".B " + names + "\n"
                             : ".BI \"" + names + " \" " + escape(value) + "\n";
        out += escape(zh ? row.help_zh : row.help_en) + "\n";
    }
    out += ".PP\n" + escape(in(QT_OPTIONS)) + "\n";

    out += ".SH SCREENS\n" + escape(in(SCREENS)) + "\n";
    out += ".RS\n";
    // .br keeps each name on its own line; filling would otherwise run them together. The names
    // are not escaped here.
    for (const std::string& name : start_screen_names()) out += ".B " + name + "\n.br\n";
    out += ".RE\n";

    out += ".SH FILES\n";
    out += ".TP\n.I $XDG_DATA_HOME/deskfish/\n";
    out += escape(zh ? "（默认为 ~/.local/share/deskfish/，可用 --data-dir 另选）"
                     : "(~/.local/share/deskfish/ by default, or the one --data-dir names)") + "\n";
    // A line break, not a new paragraph, keeps this text inside the indented body of the
    // directory's entry.
    out += ".br\n" + escape(in(DATA_DIR)) + "\n";
    out += ".TP\n.I " + escape(installed_resources) + "\n" + escape(in(RESOURCES_DIR)) + "\n";

    out += ".SH ENVIRONMENT\n";
    out += ".TP\n.B QT_MEDIA_BACKEND\n" + escape(in(ENV_MEDIA)) + "\n";
    out += ".TP\n.B DESKFISH_ACHIEVEMENT_POPUP\n" + escape(in(ENV_POPUP)) + "\n";
    out += ".TP\n.B QT_MESSAGE_PATTERN\n" + escape(in(ENV_PATTERN)) + "\n";
    // .BR alternates bold and roman, so the names are bold and the quoted commas between them are
    // not.
    out += ".TP\n.BR LC_ALL \", \" LC_MESSAGES \", \" LANG\n" + escape(in(ENV_LANGUAGE)) + "\n";

    out += ".SH \"EXIT STATUS\"\n";
    out += ".TP\n.B 0\n" + escape(in(EXIT_0)) + "\n";
    out += ".TP\n.B 1\n" + escape(in(EXIT_1)) + "\n";
    out += ".TP\n.B 2\n" + escape(in(EXIT_2)) + "\n";
    return out;
}

}  // namespace deskfish
