/*
 * Checks that a file written through the disk layer is seen either as its old whole version or as
 * its new one, whatever interrupts the write. Simple tests cover replacing, renaming, missing
 * entries and leftover temporary files. The harder ones fork child processes that are killed,
 * limited in file size or set to write at the same time, while the parent reads the result. They
 * rely on numbered file texts that can be rebuilt from their number and compared byte by byte.
 */
#include "rules/Files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "support/TempDir.h"

namespace deskfish {
namespace {

namespace fs = std::filesystem;

// Lists names starting with a dot too, so a leftover temporary file cannot escape the comparison
// with the expected set.
std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
        out.insert(entry.path().filename().string());
    return out;
}

// Version `n` of a big file: a header, a body of one repeated letter and a trailer, so a
// torn or mixed file is easy to tell from a whole one.
std::string version_text(int n, std::size_t body = 1 << 20) {
    // The number picks the letter as well as the header and trailer: version 0 is filled with 'a',
    // version 1 with 'b', and version 99 with 'v' because 99 % 26 is 21. The default body is 1
    // MiB, which gives a write some length to be interrupted in.
    return "v" + std::to_string(n) + "\n" + std::string(body, static_cast<char>('a' + n % 26)) +
           "\nend" + std::to_string(n);
}

// The version a whole file holds, or -1 when it is torn, mixed or unreadable.
int whole_version(const ReadResult& r, std::size_t body = 1 << 20) {
    if (!r.ok || r.text.size() < 2 || r.text[0] != 'v') return -1;
    const std::size_t nl = r.text.find('\n');
    if (nl == std::string::npos) return -1;
    // Parsing stops at the newline, so only the header number is read.
    const int n = std::atoi(r.text.c_str() + 1);
    // Rebuilds the full text from the header number and compares all of it, so a cut end or a
    // piece of another version gives -1. `body` must be the size the writer used, or a whole file
    // counts as torn.
    return r.text == version_text(n, body) ? n : -1;
}

// The second text is shorter than the first, so an overwrite in place that did not cut the file
// would leave the old tail behind.
TEST(FilesTest, WriteReplacesWholeFileAndLeavesNoTemp) {
    test::TempDir dir;
    DiskFiles files(dir.path());
    ASSERT_TRUE(files.write_text("meta.json", "first, and rather long"));
    ASSERT_TRUE(files.write_text("meta.json", "second"));
    const ReadResult r = files.read_text("meta.json");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.text, "second");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"meta.json"});
}

// Two directory levels are missing, and asking whether a file exists there simply answers no
// before the write creates them.
TEST(FilesTest, WriteCreatesMissingDirectory) {
    test::TempDir dir;
    DiskFiles files(dir.path() / "not" / "yet");
    EXPECT_FALSE(files.exists("settings.cfg"));
    ASSERT_TRUE(files.write_text("settings.cfg", "[audio]\n"));
    EXPECT_EQ(dir.read("not/yet/settings.cfg"), "[audio]\n");
}

// A failed read carries its error code in the result, while remove and rename leave theirs in
// last_error().
TEST(FilesTest, MissingEntriesFailWithTheirErrno) {
    test::TempDir dir;
    DiskFiles files(dir.path());
    const ReadResult r = files.read_text("nope.json");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_code, ENOENT);
    EXPECT_FALSE(files.remove("nope.json"));
    EXPECT_EQ(files.last_error(), ENOENT);
    EXPECT_FALSE(files.rename("nope.json", "other.json"));
    EXPECT_EQ(files.last_error(), ENOENT);
    EXPECT_FALSE(files.exists("other.json"));
}

TEST(FilesTest, RenameReplacesTarget) {
    test::TempDir dir;
    DiskFiles files(dir.path());
    ASSERT_TRUE(files.write_text("save_run.json", "broken"));
    ASSERT_TRUE(files.write_text("save_run.corrupt.json", "older"));
    ASSERT_TRUE(files.rename("save_run.json", "save_run.corrupt.json"));
    EXPECT_FALSE(files.exists("save_run.json"));
    EXPECT_EQ(files.read_text("save_run.corrupt.json").text, "broken");
}

// Leftovers with similar names must neither count as the save file nor get in the way of writing
// it.
TEST(FilesTest, DebrisOfAnEarlierCrashIsIgnored) {
    test::TempDir dir;
    dir.write(".save_run.json.tmp-Ab12Cd", "half a sa");
    dir.write("save_run.json.tmp", "half a sa");
    DiskFiles files(dir.path());
    EXPECT_FALSE(files.exists("save_run.json"));
    ASSERT_TRUE(files.write_text("save_run.json", "whole"));
    EXPECT_EQ(files.read_text("save_run.json").text, "whole");
}

TEST(FilesTest, OldTempsOfInterruptedWritesAreRemovedAndNothingElse) {
    test::TempDir dir;
    dir.write(".save_run.json.tmp-Old123", "half a sa");
    dir.write(".save_run.json.tmp-New456", "being written");
    dir.write(".meta.json.tmp-Old789", "another file's temp");
    dir.write("save_run.json", "whole");
    // One hour is well past the ten-minute limit used below. The save file gets the old time too,
    // to show that age alone does not get a file removed.
    const auto an_hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {".save_run.json.tmp-Old123", ".meta.json.tmp-Old789", "save_run.json"})
        std::filesystem::last_write_time(dir.path() / name, an_hour_ago);

    DiskFiles files(dir.path());
    // Only a temporary file that belongs to the given name and is older than the limit goes, hence
    // the count of 1.
    EXPECT_EQ(files.remove_stale_temps("save_run.json", std::chrono::minutes(10)), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ".save_run.json.tmp-Old123"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / ".save_run.json.tmp-New456")) << "may be a live write";
    EXPECT_TRUE(std::filesystem::exists(dir.path() / ".meta.json.tmp-Old789")) << "another file's";
    EXPECT_EQ(files.read_text("save_run.json").text, "whole");
}

// A process killed at any moment of a write leaves one whole version of the file.
class KilledWriterTest : public ::testing::TestWithParam<int> {};

TEST_P(KilledWriterTest, LeavesAWholeVersion) {
    test::TempDir dir;
    DiskFiles files(dir.path());
    // Written before the fork, so even a child killed before its first write finishes leaves a
    // whole file to find.
    ASSERT_TRUE(files.write_text("save_run.json", version_text(0)));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child writes until it is killed. It leaves through _exit, which runs no destructors or
    // exit handlers, so it cannot clean up the directory or report test results in the parent's
    // place.
    if (child == 0) {
        DiskFiles writer(dir.path());
        for (int n = 1;; ++n)
            if (!writer.write_text("save_run.json", version_text(n))) ::_exit(3);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam()));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If a write failed, the child would end with code 3 instead of by a signal, and the kill
    // would have tested nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own, status " << status;

    const int version = whole_version(files.read_text("save_run.json"));
    EXPECT_GE(version, 0) << "the file was torn";
    // The game starts again and writes over whatever the crash left.
    ASSERT_TRUE(files.write_text("save_run.json", version_text(99)));
    EXPECT_EQ(whole_version(files.read_text("save_run.json")), 99);
}

// The delays in milliseconds spread the kill over different moments; each also gives its case a
// name such as "15ms".
INSTANTIATE_TEST_SUITE_P(AfterMs, KilledWriterTest, ::testing::Values(0, 3, 15, 60),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });

TEST(FilesTest, FullDiskKeepsTheOldFile) {
    test::TempDir dir;
    DiskFiles files(dir.path());
    ASSERT_TRUE(files.write_text("meta.json", version_text(1, 100)));

    // The file-size limit makes write() fail part-way, as a full disk would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The text is over 1 MiB, far beyond 4096 bytes. Going over the limit raises SIGXFSZ,
        // which ends the process by default; with the signal ignored, write() fails with EFBIG
        // instead. The limit is set in the child, so the parent's own files are unaffected.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        DiskFiles writer(dir.path());
        const bool ok = writer.write_text("meta.json", version_text(2, 1 << 20));
        ::_exit(ok ? 1 : (writer.last_error() == EFBIG ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: wrong errno";
    // The old file was written with a body of 100, so the check needs the same size.
    EXPECT_EQ(whole_version(files.read_text("meta.json"), 100), 1);
    // The failed write must also remove its partly written temporary file.
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"meta.json"});
}

// Two copies of the game saving at once must not splice their files together.
TEST(FilesTest, ConcurrentWritersNeverMixTheirBytes) {
    test::TempDir dir;
    DiskFiles files(dir.path());
    ASSERT_TRUE(files.write_text("meta.json", version_text(0)));
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // Each child writes its own version, 1 or 2, fifteen times, and must exit here so that it
        // does not go on into the parent's loop.
        if (writers[w] == 0) {
            DiskFiles mine(dir.path());
            for (int i = 0; i < 15; ++i)
                if (!mine.write_text("meta.json", version_text(w + 1))) ::_exit(3);
            ::_exit(0);
        }
    }
    // Torn reads are counted and judged only after both children have been waited for; a failing
    // assertion inside the loop would return while they were still running.
    int torn = 0;
    for (int i = 0; i < 200; ++i) {
        const ReadResult r = files.read_text("meta.json");
        if (whole_version(r) < 0) ++torn;
    }
    for (pid_t w : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(w, &status, 0), w);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(torn, 0);
    // Version 0 must be gone, and either writer may have come last, so 1 and 2 are both accepted.
    EXPECT_GE(whole_version(files.read_text("meta.json")), 1);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"meta.json"});
}

}  // namespace
}  // namespace deskfish
