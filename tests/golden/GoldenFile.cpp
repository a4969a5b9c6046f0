/*
 * Compares text with a stored file byte for byte and, on a mismatch, reports the first differing
 * line with its neighbours from both sides. In update mode it rewrites the stored file and passes
 * without comparing. Splitting into lines happens only after the byte comparison fails, so it
 * shapes the report and never the verdict.
 */
#include "GoldenFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace deskfish::golden {

namespace {

// A closing newline adds no empty line: "a\nb" and "a\nb\n" both give two lines, "a\n\n" gives "a"
// and an empty one, and empty text gives none.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A golden line can be long (a whole save on one line is not, but a card row is): cut it so
// the failure stays readable.
std::string shown(const std::string& line) {
    constexpr std::size_t LIMIT = 240;
    return line.size() <= LIMIT ? line : line.substr(0, LIMIT) + " …";
}

// The range is zero-based with to excluded, while the printed numbers start at 1; a range running
// past the end is clipped.
void context(std::ostringstream& out, const char* side, const std::vector<std::string>& lines,
             std::size_t from, std::size_t to) {
    out << side << ":\n";
    for (std::size_t i = from; i < std::min(to, lines.size()); ++i)
        out << "  " << (i + 1) << ": " << shown(lines[i]) << "\n";
    if (to > lines.size() && from >= lines.size()) out << "  (ends at line " << lines.size() << ")\n";
}

}  // namespace

::testing::AssertionResult matches_golden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(DESKFISH_GOLDEN_DIR) + "/" + name;
    const char* update = std::getenv("DESKFISH_UPDATE_GOLDEN");
    // Only the exact value 1 rewrites; unset, empty or "0" still compares.
    if (update != nullptr && std::string(update) == "1") {
        // Binary mode here and on reading keeps newline bytes untranslated, which the exact
        // comparison needs.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << actual;
        if (!out) return ::testing::AssertionFailure() << "cannot write " << path;
        std::printf("rewrote %s (%zu bytes)\n", path.c_str(), actual.size());
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure()
               << "no golden file " << path
               << " (DESKFISH_UPDATE_GOLDEN=1 writes it; see tests/golden/README.md)";
    std::ostringstream read;
    read << in.rdbuf();
    const std::string expected = read.str();
    if (expected == actual) return ::testing::AssertionSuccess();

    const std::vector<std::string> want = split_lines(expected);
    const std::vector<std::string> got = split_lines(actual);
    std::size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    const std::size_t from = at < 3 ? 0 : at - 3;
    std::ostringstream out;
    out << name << " differs from line " << (at + 1) << " (golden " << want.size()
        << " lines, now " << got.size() << " lines)\n";
    context(out, "golden", want, from, at + 6);
    context(out, "now", got, from, at + 6);
    out << "If the change is on purpose, rerun with DESKFISH_UPDATE_GOLDEN=1 and say why in the "
           "commit message (tests/golden/README.md).";
    return ::testing::AssertionFailure() << out.str();
}

}  // namespace deskfish::golden
