// Any bytes as settings.cfg: parsing never crashes, numbers read back finite, and a parsed
// file written out and parsed again holds the same sections, keys and values.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "rules/IniFile.h"

namespace {

// Sections by name: the file may list them in another order (the unnamed one comes first).
std::map<std::string, std::map<std::string, std::string>> content(const deskfish::IniFile& ini) {
    std::map<std::string, std::map<std::string, std::string>> out;
    for (const auto& [section, keys] : ini.sections())
        for (const auto& [key, value] : keys) out[section][key] = value;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace deskfish;
    const IniFile ini = IniFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& [section, keys] : ini.sections()) {
        for (const auto& [key, value] : keys) {
            if (!ini.has(section, key) || ini.get(section, key) != value) std::abort();
            const double d = ini.get_double(section, key, 0.5);
            if (!std::isfinite(d)) std::abort();
            if (IniFile::parse("[s]\nk=" + format_double(d)).get_double("s", "k", 0.5) != d)
                std::abort();
        }
    }
    const IniFile again = IniFile::parse(ini.serialize());
    if (content(again) != content(ini)) std::abort();
    return 0;
}
