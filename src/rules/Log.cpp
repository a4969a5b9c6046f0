/*
 * Formats printf-style log lines and implements the stderr and in-memory sinks. Each `*f` helper
 * asks `enabled()` first, builds the text with `vstrfmt`, then hands it to the virtual `write()`,
 * so a sink sees finished text. The memory sink's queries scan its stored entries in arrival
 * order.
 */
#include "rules/Log.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>

namespace deskfish {

namespace {

std::string vstrfmt(const char* fmt, va_list args) {
    // The first `vsnprintf` only measures, and it consumes the list it is given, so it works on a
    // copy and leaves `args` for the second pass.
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // A formatting error (negative) and empty text (zero) both give an empty string.
    if (needed <= 0) return {};
    // `vsnprintf` also writes a terminator: "boss" needs 4, gets a buffer of 5, and is cut back to
    // 4.
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<std::size_t>(needed));
    return out;
}

}  // namespace

void Log::infof(const char* fmt, ...) {
    if (!enabled(LogLevel::Info)) return;
    va_list args;
    va_start(args, fmt);
    std::string line = vstrfmt(fmt, args);
    va_end(args);
    write(LogLevel::Info, line);
}

void Log::warnf(const char* fmt, ...) {
    if (!enabled(LogLevel::Warning)) return;
    va_list args;
    va_start(args, fmt);
    std::string line = vstrfmt(fmt, args);
    va_end(args);
    write(LogLevel::Warning, line);
}

void Log::errorf(const char* fmt, ...) {
    if (!enabled(LogLevel::Error)) return;
    va_list args;
    va_start(args, fmt);
    std::string line = vstrfmt(fmt, args);
    va_end(args);
    write(LogLevel::Error, line);
}

void StderrLog::write(LogLevel level, std::string_view line) {
    // Repeats the rule of `enabled()`, because `info()` calls `write()` without asking it.
    if (level == LogLevel::Info && !_verbose) return;
    const char* prefix = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::cerr << prefix << ": " << line << '\n';
}

bool MemoryLog::contains(std::string_view line) const {
    for (const auto& e : entries)
        if (e.line == line) return true;
    return false;
}

bool MemoryLog::contains(LogLevel level, std::string_view line) const {
    for (const auto& e : entries)
        if (e.level == level && e.line == line) return true;
    return false;
}

std::vector<std::string> MemoryLog::lines(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (e.level == level) out.push_back(e.line);
    return out;
}

}  // namespace deskfish
