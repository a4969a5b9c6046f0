#pragma once

#include <map>
#include <string>

#include "rules/Files.h"

namespace deskfish::sim {

// A per-user data directory kept in memory, so thousands of runs cost no disk writes.
class InMemoryFiles final : public Files {
public:
    bool exists(const std::string& path) const override { return files.count(path) > 0; }
    ReadResult read_text(const std::string& path) const override;
    bool write_text(const std::string& path, std::string_view text) override;
    bool remove(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::filesystem::path absolute(const std::string& path) const override {
        return "/memory/" + path;
    }

    std::map<std::string, std::string> files;
};

}  // namespace deskfish::sim
