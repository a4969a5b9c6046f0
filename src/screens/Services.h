#pragma once

namespace deskfish {

class Log;
class Random;
class Clock;
class Files;
class GameState;
class DataLoader;
class ActionResolver;
class OptionGenerator;
class EventResolver;
class AchievementResolver;
class EndingResolver;
class SaveManager;
class AudioManager;
class DisplaySettings;

// The process-wide services, handed to every screen logic. Non-owning: the app (or a test,
// or the simulator) owns them and builds them in dependency order before the first screen.
struct Services {
    Log* log = nullptr;
    Random* random = nullptr;
    Clock* clock = nullptr;
    Files* resources = nullptr;
    Files* user_data = nullptr;
    GameState* state = nullptr;
    DataLoader* data = nullptr;
    ActionResolver* actions = nullptr;
    OptionGenerator* options = nullptr;
    EventResolver* events = nullptr;
    AchievementResolver* achievements = nullptr;
    EndingResolver* endings = nullptr;
    SaveManager* saves = nullptr;
    AudioManager* audio = nullptr;
    DisplaySettings* display = nullptr;
};

}  // namespace deskfish
