/*
 * Gives tests a real directory whose lifetime follows the object, with binary streams so that text
 * is stored and read back unchanged.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace deskfish::test {

TempDir::TempDir() {
    std::random_device device;
    for (;;) {
        _path = std::filesystem::temp_directory_path() /
                ("deskfish-test-" + std::to_string(device()));
        // A name already taken as a directory returns false, so the loop draws another instead of
        // sharing it.
        if (std::filesystem::create_directory(_path)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, ec);
}

void TempDir::write(const std::string& relative, const std::string& text) const {
    const auto target = _path / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << text;
}

std::string TempDir::read(const std::string& relative) const {
    std::ifstream in(_path / relative, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::filesystem::path source_dir() { return DESKFISH_SOURCE_DIR; }

}  // namespace deskfish::test
