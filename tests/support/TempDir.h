#pragma once

#include <filesystem>
#include <string>

namespace deskfish::test {

// A fresh directory under the system temp dir, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    // Writes a file (creating parent directories) relative to the directory.
    void write(const std::string& relative, const std::string& text) const;
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path _path;
};

// The repository's source tree (for the shipped data files).
std::filesystem::path source_dir();

}  // namespace deskfish::test
