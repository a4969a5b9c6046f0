#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>
#include <filesystem>

namespace deskfish {

// What the command line asks of the app. Empty paths mean "use the default".
inline constexpr int MAX_WINDOW_SIDE = 8192;

struct AppOptions {
    std::filesystem::path resources;
    std::filesystem::path data_dir;
    bool fullscreen = false;
    bool verbose = false;
    // Shows unlocked achievements on the full-art showcase instead of the compact card.
    bool achievement_showcase = false;
    // Started from the desktop menu, where no one reads the console: a problem that stops the
    // game is shown in a window as well.
    bool error_window = false;
    // Saves a picture of the window to this file just before quitting.
    std::filesystem::path screenshot;
    // Quits on its own after this many milliseconds; negative means never.
    int quit_after_ms = -1;
    std::string start_screen = "MainMenu";
    // A window size of our own instead of the 9:16 fit to the screen; 0 means fit. Each side
    // is at most MAX_WINDOW_SIDE: a window far past any screen only costs memory.
    int window_width = 0;
    int window_height = 0;
    // Qt's own options (-platform, -qwindowgeometry, ...), handed to QGuiApplication.
    std::vector<std::string> qt_args;
};

enum class CommandLineAction { Run, Help, Version, Error };

// The language of the command line's own words (help, errors, man page). The game itself
// speaks Chinese only; a terminal gets the language its locale asks for.
enum class CliLanguage { English, Chinese };

// Chinese for a zh messages locale, English for anything else (C, POSIX, unset, en_GB...).
// The first non-empty of LC_ALL, LC_MESSAGES and LANG decides, as for any POSIX program.
CliLanguage cli_language_for(std::string_view lc_all, std::string_view lc_messages,
                             std::string_view lang);
CliLanguage cli_language_from_environment();

struct CommandLineResult {
    CommandLineAction action = CommandLineAction::Run;
    AppOptions options;
    std::string error;  // set for Error, in the words shown to the user
};

// One option of the game: the parser, --help and the man page are all made from these rows.
struct OptionRow {
    std::string_view short_name = {};  // "h", or empty
    std::string_view name = {};        // "help"
    std::string_view value_en = {};    // "DIR" for an option that takes a value, else empty
    std::string_view value_zh = {};
    std::string_view help_en = {};
    std::string_view help_zh = {};
};
std::span<const OptionRow> option_rows();

// Every name --screen accepts, in the order --help lists them.
std::vector<std::string> start_screen_names();

// Parses the arguments after the program name. Never exits or prints.
CommandLineResult parse_command_line(const std::vector<std::string>& args,
                                     CliLanguage language = CliLanguage::English);

std::string help_text(const std::string& program, CliLanguage language);
std::string version_text();
// The line after an error that points at --help.
std::string help_hint(CliLanguage language);
// The error when a resource directory does not exist, and when none was found at all.
std::string missing_resources_text(const std::filesystem::path& dir, CliLanguage language);
std::string no_resources_text(const std::vector<std::filesystem::path>& looked_in,
                              CliLanguage language);

// The deskfish(6) manual page in roff, from the same rows as --help. `installed_resources` is
// where the installed game keeps its resources, named under FILES.
std::string man_page(CliLanguage language, std::string_view version, std::string_view date,
                     std::string_view installed_resources);

}  // namespace deskfish
