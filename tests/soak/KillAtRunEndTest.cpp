// A player's game killed around the end of a run: whole easy runs are played in a child process
// on a real directory and killed near their end. Once a run has been saved, its save may be
// gone only if its ending is in the meta file; a kill must never cost both.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "HeadlessGame.h"
#include "rules/SaveManager.h"
#include "support/TempDir.h"

namespace deskfish::sim {
namespace {

constexpr int KILLS = 150;
// Kills past the save's deletion this test needs to prove anything, and how far it may go on
// killing to get them when the machine runs slower than the timing taken at the start.
constexpr int WANTED_AFTER_THE_SAVE = KILLS / 10;
constexpr int MAX_KILLS = 4 * KILLS;
constexpr int SEEDS = 8;
constexpr const char* SAVED_MARK = "run_was_saved";

// The data directory on disk, leaving a mark beside the run save once one has been written.
class MarkingFiles final : public Files {
public:
    explicit MarkingFiles(const std::filesystem::path& root) : _disk(root) {}
    bool exists(const std::string& path) const override { return _disk.exists(path); }
    ReadResult read_text(const std::string& path) const override { return _disk.read_text(path); }
    bool write_text(const std::string& path, std::string_view text) override {
        const bool ok = _disk.write_text(path, text);
        if (ok && path == SaveManager::RUN_FILE && !_disk.exists(SAVED_MARK))
            _disk.write_text(SAVED_MARK, "1");
        return ok;
    }
    bool remove(const std::string& path) override { return _disk.remove(path); }
    bool rename(const std::string& from, const std::string& to) override {
        return _disk.rename(from, to);
    }
    std::filesystem::path absolute(const std::string& path) const override {
        return _disk.absolute(path);
    }
    int last_error() const override { return _disk.last_error(); }
    FileInfo info(const std::string& path) const override { return _disk.info(path); }
    std::vector<std::string> list(const std::string& prefix) const override {
        return _disk.list(prefix);
    }
    std::unique_ptr<FileLock> lock(const std::string& path, bool wait) override {
        return _disk.lock(path, wait);
    }

private:
    DiskFiles _disk;
};

bool has_ending_of(const Json& meta, const std::string& mode) {
    const Json* seen = json_member(meta, "endings_seen");
    if (seen == nullptr || !seen->is_array()) return false;
    for (const Json& key : *seen)
        if (key.is_string() && key.get<std::string>().rfind(mode + ":", 0) == 0) return true;
    return false;
}

TEST(KillAtRunEnd, ARunsSaveGoesOnlyOnceItsEndingIsStored) {
    test::TempDir dir;
    MarkingFiles files(dir.path());
    HeadlessGame game(test::source_dir(), &files);
    ASSERT_TRUE(game.ok()) << game.load_error();

    // How long a run takes here, so the kills can be aimed at its last part.
    const auto started = std::chrono::steady_clock::now();
    for (int seed = 0; seed < SEEDS; ++seed) {
        const RunResult run = game.play("easy_7d", Policy::random, 0.5, static_cast<std::uint64_t>(seed));
        ASSERT_EQ(run.error, "") << "seed " << seed;
    }
    const auto run_us = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - started)
                            .count() /
                        SEEDS;

    std::mt19937 rng(20261230);
    std::uniform_int_distribution<long long> delay_us(run_us / 2, 2 * run_us);
    int killed_after_the_save_went = 0;
    // Grows past the planned kills while they still land before the end (a busy machine).
    double stretch = 1.0;
    int kill = 0;
    for (; kill < MAX_KILLS && (kill < KILLS || killed_after_the_save_went < WANTED_AFTER_THE_SAVE);
         ++kill) {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            game.play("easy_7d", Policy::random, 0.5, static_cast<std::uint64_t>(kill % SEEDS));
            ::pause();  // the run is over; wait to be killed like the others
        }
        std::this_thread::sleep_for(std::chrono::microseconds(
            static_cast<long long>(static_cast<double>(delay_us(rng)) * stretch)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);

        const std::string where = "kill " + std::to_string(kill);
        if (!files.exists(SAVED_MARK) || files.exists(SaveManager::RUN_FILE)) {
            if (kill >= KILLS) stretch = std::min(stretch * 1.05, 8.0);
            continue;
        }
        ++killed_after_the_save_went;
        ASSERT_TRUE(files.exists(SaveManager::META_FILE)) << where << ": no meta file";
        Json meta;
        ASSERT_TRUE(SaveManager::parse_document(files.read_text(SaveManager::META_FILE).text, meta))
            << where;
        ASSERT_TRUE(has_ending_of(meta, "easy_7d"))
            << where << ": the run save is gone and its ending is not stored: " << meta.dump();
    }
    std::printf("kills %d (a run about %lld us, delays stretched to %.2fx): after the run save "
                "went %d\n",
                kill, static_cast<long long>(run_us), stretch, killed_after_the_save_went);
    // Kills must land past the save's deletion, or this test proved nothing.
    EXPECT_GE(killed_after_the_save_went, WANTED_AFTER_THE_SAVE);
}

}  // namespace
}  // namespace deskfish::sim
