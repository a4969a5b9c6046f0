/*
 * Reads the system's wall clock as local text and its steady clock as milliseconds.
 */
#include "rules/Clock.h"

#include <chrono>
#include <ctime>

namespace deskfish {

std::string SystemClock::local_datetime_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
    return buf;
}

std::int64_t SystemClock::monotonic_ms() {
    using namespace std::chrono;
    // The epoch is arbitrary, so only differences between readings mean anything.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace deskfish
