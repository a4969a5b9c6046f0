// A player's game killed at any moment of a save: whole runs are played in a child process
// that saves to a real directory, the child is killed at a random moment, and the files left
// behind must be whole saves the game wrote, loading without a complaint.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "HeadlessGame.h"
#include "InMemoryFiles.h"
#include "rules/GameState.h"
#include "rules/ProgressCatalogImpl.h"
#include "rules/SaveManager.h"
#include "support/TempDir.h"

namespace deskfish::sim {
namespace {

constexpr int KILLS = 300;
constexpr int SEEDS = 12;  // the child cycles through these runs
constexpr const char* MODES_CYCLE[] = {"normal_15d", "easy_7d", "hard_30d"};

const char* mode_of(int seed) {
    return MODES_CYCLE[seed % 3];
}

// Every text written to each file, as the headless game wrote it.
class RecordingFiles final : public Files {
public:
    bool exists(const std::string& path) const override { return _inner.exists(path); }
    ReadResult read_text(const std::string& path) const override { return _inner.read_text(path); }
    bool write_text(const std::string& path, std::string_view text) override {
        written[path].insert(std::string(text));
        return _inner.write_text(path, text);
    }
    bool remove(const std::string& path) override { return _inner.remove(path); }
    bool rename(const std::string& from, const std::string& to) override {
        return _inner.rename(from, to);
    }
    std::filesystem::path absolute(const std::string& path) const override {
        return _inner.absolute(path);
    }

    std::map<std::string, std::set<std::string>> written;

private:
    InMemoryFiles _inner;
};

// Plays seeds start, start+1, ... forever, saving into `dir`; never returns.
[[noreturn]] void play_forever(HeadlessGame& game, int start) {
    for (int i = start;; ++i) {
        const int seed = i % SEEDS;
        game.play(mode_of(seed), Policy::random, 0.5, static_cast<std::uint64_t>(seed));
    }
}

void clear(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry);
}

// How long a child takes here and now to write its first run save, at the median of one run
// of each mode: a sanitizer build on a loaded machine may take several times as long as a
// plain build on a quiet one, and the kills must still reach as far into the runs.
std::chrono::microseconds time_to_first_run_save(HeadlessGame& game, const std::filesystem::path& dir) {
    std::vector<std::chrono::microseconds> times;
    for (int start = 0; start < 3; ++start) {
        clear(dir);
        const auto began = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child < 0) return {};
        if (child == 0) play_forever(game, start);
        std::error_code ec;
        while (!std::filesystem::exists(dir / SaveManager::RUN_FILE, ec) &&
               std::chrono::steady_clock::now() - began < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        times.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - began));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    std::sort(times.begin(), times.end());
    return times[1];
}

std::string read_file(const std::filesystem::path& path) {
    DiskFiles files(path.parent_path());
    return files.read_text(path.filename().string()).text;
}

TEST(KillDuringSave, FilesLeftByAKilledGameAreWholeSavesThatLoad) {
    // The saves a game can write: the same runs played in memory.
    RecordingFiles recording;
    {
        HeadlessGame replay(test::source_dir(), &recording);
        ASSERT_TRUE(replay.ok()) << replay.load_error();
        for (int seed = 0; seed < SEEDS; ++seed) {
            const RunResult run =
                replay.play(mode_of(seed), Policy::random, 0.5, static_cast<std::uint64_t>(seed));
            ASSERT_EQ(run.error, "") << "seed " << seed;
        }
    }
    const std::set<std::string>& run_saves = recording.written[SaveManager::RUN_FILE];
    const std::set<std::string>& meta_saves = recording.written[SaveManager::META_FILE];
    ASSERT_GT(run_saves.size(), 50u);
    ASSERT_GT(meta_saves.size(), 20u);

    test::TempDir dir;
    DiskFiles disk(dir.path());
    // Built before the fork, so the child starts saving at once.
    HeadlessGame game(test::source_dir(), &disk);
    ASSERT_TRUE(game.ok());

    // Kills spread over twice the time to the first run save, and at least 40 ms: about half
    // of them find a run save, whatever the speed of the build and the machine.
    const long long first_save_us = time_to_first_run_save(game, dir.path()).count();
    ASSERT_GT(first_save_us, 0);
    const long long window_us = std::max(40000LL, 2 * first_save_us);
    std::mt19937 rng(20261230);
    std::uniform_int_distribution<long long> delay_us(0, window_us);
    int run_files_checked = 0, meta_files_checked = 0, interrupted_writes = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        clear(dir.path());

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) play_forever(game, kill);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;

        const std::string where = "kill " + std::to_string(kill);
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos) ++interrupted_writes;
        }

        // The game starts again on what the crash left.
        MemoryLog log;
        GameState state(log);
        ProgressCatalogImpl catalog;
        ManualClock clock;
        SaveManager saves(state, disk, clock, log);
        saves.set_catalog(&catalog);
        if (disk.exists(SaveManager::META_FILE)) {
            ++meta_files_checked;
            ASSERT_EQ(meta_saves.count(read_file(dir.path() / SaveManager::META_FILE)), 1u)
                << where << ": the meta file is not one the game wrote";
            saves.load_meta();
            ASSERT_TRUE(disk.list(SaveManager::META_BACKUP_PREFIX).empty()) << where;
        }
        if (disk.exists(SaveManager::RUN_FILE)) {
            ++run_files_checked;
            ASSERT_EQ(run_saves.count(read_file(dir.path() / SaveManager::RUN_FILE)), 1u)
                << where << ": the run save is not one the game wrote";
            ASSERT_TRUE(saves.load_run()) << where;
            ASSERT_TRUE(disk.list(SaveManager::RUN_BACKUP_PREFIX).empty()) << where;
        }
        ASSERT_TRUE(log.lines(LogLevel::Error).empty())
            << where << ": " << log.lines(LogLevel::Error).front();
    }
    RecordProperty("run_files_checked", run_files_checked);
    RecordProperty("meta_files_checked", meta_files_checked);
    RecordProperty("interrupted_writes", interrupted_writes);
    // A run has no save until its first day is over, so not every kill finds one; but many
    // must, and some kills must land inside a write, or this test proved nothing.
    EXPECT_GT(run_files_checked, KILLS / 5);
    EXPECT_GT(interrupted_writes, 0);
    std::printf(
        "kills %d in 0-%lld ms (first run save after %lld ms): run saves checked %d, meta files "
        "checked %d, writes caught half-way %d\n",
        KILLS, window_us / 1000, first_save_us / 1000, run_files_checked, meta_files_checked,
        interrupted_writes);
}

}  // namespace
}  // namespace deskfish::sim
