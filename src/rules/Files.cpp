/*
 * Gives the rules code named text files under one root directory, with whole-file reads,
 * crash-resistant replacement, listing and inter-process locks. Each `DiskFiles` call turns its
 * relative path into a full one with `absolute` and then works through POSIX calls or
 * `std::filesystem`. A write goes to a temporary file, is synced, renamed over the target, and
 * ends with a sync of the directory. Reads report errors in their `ReadResult`, while failed
 * changes and locks go through `fail`, which keeps the code and step for a later query.
 */
#include "rules/Files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <system_error>

namespace deskfish {

namespace {

// Writes all bytes, retrying short writes and interrupted calls.
bool write_all(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write is progress, not failure: if 4 of 10 bytes are taken, `p` moves on by 4
        // and the loop tries the remaining 6.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Best effort: a directory that cannot be opened or synced is ignored, because by now the rename
// or unlink has already taken effect and callers report success on that basis.
void sync_directory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The descriptor of a held flock; closing it releases the lock.
class FlockHandle final : public FileLock {
public:
    explicit FlockHandle(int fd) : _fd(fd) {}
    ~FlockHandle() override { ::close(_fd); }
    // The handle is the sole owner of the descriptor. A copy would close the same number twice,
    // perhaps hitting an unrelated file opened in between.
    FlockHandle(const FlockHandle&) = delete;
    FlockHandle& operator=(const FlockHandle&) = delete;

private:
    int _fd;
};

}  // namespace

std::string error_text(int code) {
    return std::strerror(code);
}

// The fallback learns the size by reading the whole file, and anything `exists` accepts counts as
// regular. A subclass that can hold directories or large files needs its own version, as
// `DiskFiles` has.
FileInfo Files::info(const std::string& path) const {
    FileInfo result;
    if (!exists(path)) return result;
    result.exists = result.regular = true;
    result.size = read_text(path).text.size();
    return result;
}

ReadResult Files::read_bounded(const std::string& path, std::uintmax_t max_bytes) const {
    ReadResult result;
    const FileInfo found = info(path);
    if (!found.exists) {
        result.error_code = ENOENT;
    } else if (!found.regular) {
        result.error_code = found.directory ? EISDIR : EINVAL;
    } else if (found.size > max_bytes) {
        // The limit is inclusive: with `max_bytes` 100, a file of 100 bytes is read and one of 101
        // gives EFBIG.
        result.error_code = EFBIG;
    } else {
        result = read_text(path);
        if (result.ok && result.text.size() > max_bytes) {  // it grew while we looked
            result = ReadResult{};
            result.error_code = EFBIG;
        }
    }
    return result;
}

bool DiskFiles::ensure_root() const {
    std::error_code ec;
    if (std::filesystem::is_directory(_root, ec)) return true;
    std::filesystem::create_directories(_root, ec);
    // A separate code for the second look keeps the creation error in `ec` for the report. The
    // look itself decides success, so a directory made meanwhile by another process is accepted.
    std::error_code check;
    if (std::filesystem::is_directory(_root, check)) return true;
    return fail(ec ? ec.value() : ENOTDIR, "mkdir");
}

std::filesystem::path DiskFiles::absolute(const std::string& path) const {
    return _root / path;
}

bool DiskFiles::exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(absolute(path), ec);
}

ReadResult DiskFiles::read_text(const std::string& path) const {
    ReadResult result;
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(absolute(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.error_code = errno;
        return result;
    }
    struct stat st {};
    // The check is made on the open descriptor, so it describes the very file the loop below
    // reads, even if the path is replaced meanwhile. `st` starts zeroed, so a failed fstat falls
    // through to EINVAL.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error_code = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return result;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error_code = errno;
            ::close(fd);
            // Drops what was read so far, so a failed read never hands back part of a file.
            result.text.clear();
            return result;
        }
        if (n == 0) break;
        result.text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.ok = true;
    return result;
}

// Always returns false, so callers can record and return in one statement. It is const, with
// mutable fields, because `ensure_root` needs it too. A later success does not reset the values,
// and code 0 becomes EIO so that a failure never looks like "no error".
bool DiskFiles::fail(int code, const char* step) const {
    _last_error = code != 0 ? code : EIO;
    _last_step = step;
    return false;
}

FileInfo DiskFiles::info(const std::string& path) const {
    FileInfo result;
    struct stat st {};
    if (::stat(absolute(path).c_str(), &st) != 0) return result;
    result.exists = true;
    result.regular = S_ISREG(st.st_mode);
    result.directory = S_ISDIR(st.st_mode);
    result.size = static_cast<std::uintmax_t>(st.st_size);
    return result;
}

std::vector<std::string> DiskFiles::list(const std::string& prefix) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_root, ec)) {
        std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; an empty prefix accepts every entry.
        if (name.rfind(prefix, 0) == 0) names.push_back(std::move(name));
    }
    return names;
}

std::unique_ptr<FileLock> DiskFiles::lock(const std::string& path, bool wait) {
    const int fd = ::open(absolute(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail(errno, "open");
        return nullptr;
    }
    int rc;
    do {
        // Without `wait`, a lock held elsewhere makes flock fail at once, and that ends in null
        // like a real error. A signal during the wait only restarts the call.
        rc = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        fail(errno, "flock");
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FlockHandle>(fd);
}

bool DiskFiles::write_text(const std::string& path, std::string_view text) {
    const std::filesystem::path target = absolute(path);
    const std::filesystem::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return fail(ec.value(), "mkdir");
    }

    // A unique name: a second copy of the game writing the same file must not truncate
    // ours half-way, and a temp left by a crash is simply never looked at again.
    std::string tmp = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    // Replaces the X's in `tmp` with the name actually created, which the rename and unlink below
    // rely on. The file sits in the target's own directory because rename cannot cross file
    // systems.
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail(errno, "create");
    int code = 0;
    const char* step = "";
    // Must run straight after the failing call, before anything else can overwrite errno.
    auto failed = [&](const char* what) {
        code = errno;
        step = what;
    };
    // mkostemp creates the file readable by its owner only; the rename would carry that mode over
    // to the target.
    if (::fchmod(fd, 0644) != 0) failed("chmod");
    if (code == 0 && !write_all(fd, text)) failed("write");
    if (code == 0 && ::fsync(fd) != 0) failed("fsync");
    // The close happens whatever went before, so the descriptor is not leaked, but its error
    // counts only if no earlier step failed: the first failure is the one reported.
    if (::close(fd) != 0 && code == 0) failed("close");
    if (code == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) failed("rename");
    if (code != 0) {
        ::unlink(tmp.c_str());
        return fail(code, step);
    }
    // The rename itself reaches the disk only when the directory is synced.
    sync_directory(dir);
    return true;
}

int DiskFiles::remove_stale_temps(const std::string& path, std::chrono::seconds min_age) {
    const std::filesystem::path target = absolute(path);
    // Has to match the name pattern built in `write_text`; for "a.json" it is ".a.json.tmp-". If
    // one changes without the other, leftovers are no longer found.
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    const auto cutoff = std::filesystem::file_time_type::clock::now() - min_age;
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
        const auto written = entry.last_write_time(ec);
        // With a `min_age` of 60 seconds, a file written 59 seconds ago is later than the cutoff
        // and stays, while one written 61 seconds ago goes. An unreadable time also keeps the
        // file.
        if (ec || written > cutoff) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

bool DiskFiles::remove(const std::string& path) {
    if (::unlink(absolute(path).c_str()) != 0) return fail(errno, "unlink");
    sync_directory(absolute(path).parent_path());
    return true;
}

bool DiskFiles::rename(const std::string& from, const std::string& to) {
    if (::rename(absolute(from).c_str(), absolute(to).c_str()) != 0) return fail(errno, "rename");
    sync_directory(absolute(to).parent_path());
    return true;
}

}  // namespace deskfish
