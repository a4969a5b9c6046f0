/*
 * Builds the services and ties them together, then publishes plain pointers to them in one
 * `Services` table. The log, random source, clock, file stores and audio backend come from the
 * caller and are only borrowed, so they must outlive the set.
 */
#include "screens/ServiceSet.h"

#include "rules/AchievementResolver.h"
#include "rules/ActionResolver.h"
#include "rules/AudioManager.h"
#include "rules/DataLoader.h"
#include "rules/DisplaySettings.h"
#include "rules/EndingResolver.h"
#include "rules/EventResolver.h"
#include "rules/GameState.h"
#include "rules/OptionGenerator.h"
#include "rules/ProgressCatalogImpl.h"
#include "rules/SaveManager.h"

namespace deskfish {

ServiceSet::ServiceSet(Log& log, Random& random, Clock& clock, Files& resources, Files& user_data,
                       AudioBackend& audio_backend) {
    // State and data come first because later constructors take references to them; achievements
    // likewise need the saves.
    _state = std::make_unique<GameState>(log);
    _data = std::make_unique<DataLoader>(resources, log);
    _actions = std::make_unique<ActionResolver>(*_state, *_data, log);
    _options = std::make_unique<OptionGenerator>(*_state, *_data, random, log);
    _events = std::make_unique<EventResolver>(*_state, random, log);
    _catalog = std::make_unique<ProgressCatalogImpl>();
    _saves = std::make_unique<SaveManager>(*_state, user_data, clock, log);
    // The saves get a bare pointer to the catalog, which stays owned here and is not in the table.
    _saves->set_catalog(_catalog.get());
    _achievements = std::make_unique<AchievementResolver>(*_state, *_saves, log);
    _endings = std::make_unique<EndingResolver>(log);
    _audio = std::make_unique<AudioManager>(resources, user_data, audio_backend, log);
    _display = std::make_unique<DisplaySettings>(user_data, log);

    _services = Services{
        .log = &log,
        .random = &random,
        .clock = &clock,
        .resources = &resources,
        .user_data = &user_data,
        .state = _state.get(),
        .data = _data.get(),
        .actions = _actions.get(),
        .options = _options.get(),
        .events = _events.get(),
        .achievements = _achievements.get(),
        .endings = _endings.get(),
        .saves = _saves.get(),
        .audio = _audio.get(),
        .display = _display.get(),
    };
}

// Defined here, where the service types are complete, as `unique_ptr` needs to delete them.
// Members go in reverse order of declaration, so users are destroyed before the state they refer
// to.
ServiceSet::~ServiceSet() = default;

}  // namespace deskfish
