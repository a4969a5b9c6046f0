#include "rules/Files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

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
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void sync_directory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool DiskFiles::ensure_root() const {
    std::error_code ec;
    if (std::filesystem::is_directory(_root, ec)) return true;
    std::filesystem::create_directories(_root, ec);
    return std::filesystem::is_directory(_root, ec);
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
    const int fd = ::open(absolute(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error_code = errno;
        return result;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error_code = errno;
            ::close(fd);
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

bool DiskFiles::fail(int code) const {
    _last_error = code != 0 ? code : EIO;
    return false;
}

bool DiskFiles::write_text(const std::string& path, std::string_view text) {
    const std::filesystem::path target = absolute(path);
    const std::filesystem::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return fail(ec.value());
    }

    // A unique name: a second copy of the game writing the same file must not truncate
    // ours half-way, and a temp left by a crash is simply never looked at again.
    std::string tmp = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail(errno);
    int code = 0;
    if (::fchmod(fd, 0644) != 0) code = errno;
    if (code == 0 && !write_all(fd, text)) code = errno;
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(tmp.c_str());
        return fail(code);
    }
    // The rename itself reaches the disk only when the directory is synced.
    sync_directory(dir);
    return true;
}

int DiskFiles::remove_stale_temps(const std::string& path, std::chrono::seconds min_age) {
    const std::filesystem::path target = absolute(path);
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    const auto cutoff = std::filesystem::file_time_type::clock::now() - min_age;
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
        const auto written = entry.last_write_time(ec);
        if (ec || written > cutoff) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

bool DiskFiles::remove(const std::string& path) {
    if (::unlink(absolute(path).c_str()) != 0) return fail(errno);
    sync_directory(absolute(path).parent_path());
    return true;
}

bool DiskFiles::rename(const std::string& from, const std::string& to) {
    if (::rename(absolute(from).c_str(), absolute(to).c_str()) != 0) return fail(errno);
    sync_directory(absolute(to).parent_path());
    return true;
}

}  // namespace deskfish
