#pragma once

#include <memory>

#include "screens/Services.h"

namespace deskfish {

class AudioBackend;
class ProgressCatalogImpl;

// Owns every process-wide service and builds them in dependency order. The app builds one
// before the first screen; tests and the simulator build their own with their own seams.
class ServiceSet {
public:
    ServiceSet(Log& log, Random& random, Clock& clock, Files& resources, Files& user_data,
               AudioBackend& audio_backend);
    ~ServiceSet();
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;

    const Services& services() const { return _services; }

private:
    std::unique_ptr<GameState> _state;
    std::unique_ptr<DataLoader> _data;
    std::unique_ptr<ActionResolver> _actions;
    std::unique_ptr<OptionGenerator> _options;
    std::unique_ptr<EventResolver> _events;
    std::unique_ptr<ProgressCatalogImpl> _catalog;
    std::unique_ptr<SaveManager> _saves;
    std::unique_ptr<AchievementResolver> _achievements;
    std::unique_ptr<EndingResolver> _endings;
    std::unique_ptr<AudioManager> _audio;
    std::unique_ptr<DisplaySettings> _display;
    Services _services;
};

}  // namespace deskfish
