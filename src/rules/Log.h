#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace deskfish {

enum class LogLevel { Info, Warning, Error };

// Where service lines go. The app routes it to Qt's message handler; tests capture it.
class Log {
public:
    virtual ~Log() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
    // False when write() would drop every line of this level; the *f helpers then skip
    // formatting, which is most of a turn's cost under a log that keeps nothing.
    virtual bool enabled(LogLevel) const { return true; }

    void info(std::string_view line) { write(LogLevel::Info, line); }
    void warn(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }

    void infof(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void warnf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void errorf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
};

// Writes to stderr with a level prefix; used by tools.
class StderrLog final : public Log {
public:
    explicit StderrLog(bool verbose = true) : _verbose(verbose) {}
    void write(LogLevel level, std::string_view line) override;
    bool enabled(LogLevel level) const override { return _verbose || level != LogLevel::Info; }

private:
    bool _verbose;
};

// Swallows everything; for headless bulk runs.
class NullLog final : public Log {
public:
    void write(LogLevel, std::string_view) override {}
    bool enabled(LogLevel) const override { return false; }
};

// Keeps every line, for tests and diagnostics.
class MemoryLog final : public Log {
public:
    struct Entry {
        LogLevel level;
        std::string line;
    };
    void write(LogLevel level, std::string_view line) override {
        entries.push_back({level, std::string(line)});
    }
    bool contains(std::string_view line) const;
    bool contains(LogLevel level, std::string_view line) const;
    std::vector<std::string> lines(LogLevel level) const;
    void clear() { entries.clear(); }

    std::vector<Entry> entries;
};

}  // namespace deskfish
