#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace deskfish {

// What the command line asks of the app. Empty paths mean "use the default".
struct AppOptions {
    std::filesystem::path resources;
    std::filesystem::path data_dir;
    bool fullscreen = false;
    bool verbose = false;
    // Shows unlocked achievements on the full-art showcase instead of the compact card.
    bool achievement_showcase = false;
    // Saves a picture of the window to this file just before quitting.
    std::filesystem::path screenshot;
    // Quits on its own after this many milliseconds; negative means never.
    int quit_after_ms = -1;
    std::string start_screen = "MainMenu";
    // A window size of our own instead of the 9:16 fit to the screen; 0 means fit.
    int window_width = 0;
    int window_height = 0;
    // Qt's own options (-platform, -qwindowgeometry, ...), handed to QGuiApplication.
    std::vector<std::string> qt_args;
};

enum class CommandLineAction { Run, Help, Version, Error };

struct CommandLineResult {
    CommandLineAction action = CommandLineAction::Run;
    AppOptions options;
    std::string error;  // set for Error, in the words shown to the user
};

// Parses the arguments after the program name. Never exits or prints.
CommandLineResult parse_command_line(const std::vector<std::string>& args);

std::string help_text(const std::string& program);
std::string version_text();

// The first candidate with both the action table and assets/, else the first with the action
// table, else the first that exists, else empty.
std::filesystem::path choose_resource_dir(const std::vector<std::filesystem::path>& candidates);

// Where the game looks for its resources when --resources is not given: installed beside the
// executable, then the build tree's generated resources, then the source tree.
std::vector<std::filesystem::path> default_resource_candidates(const std::filesystem::path& exe_dir);

}  // namespace deskfish
