#include "support/TempDir.h"  // source_dir()

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace deskfish::test {
namespace {

// Lines of the plain-C++ layers that reach for Qt or for a layer above them.
std::vector<std::string> offending_includes(const std::filesystem::path& dir,
                                            const std::regex& forbidden) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, forbidden))
                found.push_back(entry.path().filename().string() + ":" + std::to_string(n) + ": " + line);
    }
    return found;
}

// The arrows point one way, ui -> screens -> rules, and Qt stays in ui: that is what keeps
// the whole game playable without a window.
TEST(LayerTest, RulesAndScreensIncludeNoQtAndNothingAbove) {
    const std::regex qt(R"(^\s*#\s*include\s*[<"](Q[A-Za-z]|qt|ui/))");
    const std::regex screens(R"(^\s*#\s*include\s*[<"]screens/)");
    const auto src = source_dir() / "src";
    EXPECT_EQ(offending_includes(src / "rules", qt), std::vector<std::string>{});
    EXPECT_EQ(offending_includes(src / "rules", screens), std::vector<std::string>{});
    EXPECT_EQ(offending_includes(src / "screens", qt), std::vector<std::string>{});
    // The same pattern does find the Qt layer's includes, so the checks above can fail.
    EXPECT_FALSE(offending_includes(src / "ui", qt).empty());
}

}  // namespace
}  // namespace deskfish::test
