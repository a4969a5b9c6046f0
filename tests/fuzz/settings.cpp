// Any bytes as settings.cfg: parsing never crashes, numbers read back finite, a parsed file
// written out and parsed again holds the same sections, keys and values, and the volumes the
// audio service takes from it are fractions that survive their own save.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "rules/AudioManager.h"
#include "rules/IniFile.h"
#include "rules/Log.h"
#include "support/MemoryFiles.h"

namespace {

// Sections by name: the file may list them in another order (the unnamed one comes first).
std::map<std::string, std::map<std::string, std::string>> content(const deskfish::IniFile& ini) {
    std::map<std::string, std::map<std::string, std::string>> out;
    for (const auto& [section, keys] : ini.sections())
        for (const auto& [key, value] : keys) out[section][key] = value;
    return out;
}

// A machine without sound: every channel stays silent.
class SilentBackend final : public deskfish::AudioBackend {
public:
    bool has_bus(const std::string&) const override { return false; }
    std::unique_ptr<deskfish::AudioPlayer> create_player(const std::string&, bool) override {
        return nullptr;
    }
};

bool is_fraction(double v) {
    return std::isfinite(v) && v >= 0.0 && v <= 1.0;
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

    NullLog log;
    SilentBackend backend;
    test::MemoryFiles resources;
    test::MemoryFiles user_data;
    user_data.files[AudioManager::SETTINGS_PATH] =
        std::string(reinterpret_cast<const char*>(data), size);
    AudioManager audio(resources, user_data, backend, log);
    if (!is_fraction(audio.bgm_volume()) || !is_fraction(audio.sfx_volume())) std::abort();
    if (!audio.save_volume_settings()) std::abort();
    AudioManager reloaded(resources, user_data, backend, log);
    if (reloaded.bgm_volume() != audio.bgm_volume() || reloaded.sfx_volume() != audio.sfx_volume())
        std::abort();
    return 0;
}
