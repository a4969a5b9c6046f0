#pragma once

#include <string>

namespace deskfish {

// What stops the game before its first screen.
enum class StartProblem {
    resources_missing,  // no resource directory where one was asked for or looked for
    resources_broken,   // found, but the game data in it cannot make a game
    window_failed,      // the game window itself did not load
};

// The words of the window that tells a player who started the game from the desktop menu
// why it did not start; with no terminal there, a console line alone is never seen.
struct StartProblemTexts {
    std::string window_title;
    std::string heading;
    std::string detail;  // what went wrong, with the path it is about
    std::string advice;  // what the player can do about it
    std::string button;
};

// `detail` is the console's own sentence about the problem; empty gives a general one.
StartProblemTexts start_problem_texts(StartProblem problem, const std::string& detail);

}  // namespace deskfish
