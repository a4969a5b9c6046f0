// Two copies of the game on one data directory, as two real processes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "rules/Clock.h"
#include "rules/Files.h"
#include "rules/GameState.h"
#include "rules/Log.h"
#include "rules/SaveManager.h"
#include "support/TempDir.h"

namespace deskfish {
namespace {

constexpr int PER_PROCESS = 80;

std::string id_of(int process, int i) {
    return "p" + std::to_string(process) + "_" + std::to_string(i);
}

// Both unlock their own achievements as fast as they can; the file must end up with all of
// them, however the writes interleave.
TEST(SaveManagerProcess, TwoCopiesKeepEachOthersAchievements) {
    test::TempDir dir;
    pid_t children[2];
    for (int process = 0; process < 2; ++process) {
        children[process] = ::fork();
        ASSERT_GE(children[process], 0);
        if (children[process] == 0) {
            NullLog log;
            ManualClock clock;
            DiskFiles disk(dir.path());
            GameState state(log);
            SaveManager saves(state, disk, clock, log);
            bool ok = true;
            for (int i = 0; i < PER_PROCESS; ++i)
                ok = saves.meta_unlock_achievement(id_of(process, i)) && ok;
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    DiskFiles disk(dir.path());
    const Json meta = Json::parse(disk.read_text(SaveManager::META_FILE).text);
    std::set<std::string> held;
    for (const Json& id : meta["achievements"]) held.insert(id.get<std::string>());
    for (int process = 0; process < 2; ++process)
        for (int i = 0; i < PER_PROCESS; ++i)
            EXPECT_EQ(held.count(id_of(process, i)), 1u) << id_of(process, i) << " was lost";
    EXPECT_EQ(held.size(), meta["achievements"].size()) << "an id is listed twice";
}

// The second copy is told; once the first has gone, a copy starts as the only one again.
TEST(SaveManagerProcess, ASecondCopyOnTheSameDirectoryIsTold) {
    test::TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        NullLog log;
        ManualClock clock;
        DiskFiles disk(dir.path());
        GameState state(log);
        SaveManager saves(state, disk, clock, log);
        const bool claimed = saves.claim_data_dir();
        (void)!::write(ready[1], claimed ? "y" : "n", 1);
        ::pause();  // holds the directory until killed
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');

    MemoryLog log;
    ManualClock clock;
    DiskFiles disk(dir.path());
    GameState state(log);
    {
        SaveManager saves(state, disk, clock, log);
        EXPECT_FALSE(saves.claim_data_dir());
        EXPECT_EQ(saves.notices().told(),
                  std::vector<std::string>{
                      "另一个游戏窗口正在使用同一存档：图鉴进度会合并保存，对局存档以最后保存的为准"});
    }
    ::kill(first, SIGKILL);
    ASSERT_EQ(::waitpid(first, nullptr, 0), first);
    SaveManager alone(state, disk, clock, log);
    EXPECT_TRUE(alone.claim_data_dir());
    EXPECT_TRUE(alone.notices().told().empty());
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace deskfish
