#pragma once

#include <cstdint>
#include <string>

namespace deskfish {

// Wall time as text (save stamps) and a monotonic millisecond clock (rhythm game, pulses).
class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time as YYYY-MM-DDTHH:MM:SS.
    virtual std::string local_datetime_text() = 0;
    virtual std::int64_t monotonic_ms() = 0;
};

class SystemClock final : public Clock {
public:
    std::string local_datetime_text() override;
    std::int64_t monotonic_ms() override;
};

// A clock the test moves by hand.
class ManualClock final : public Clock {
public:
    std::string local_datetime_text() override { return datetime; }
    std::int64_t monotonic_ms() override { return now_ms; }
    void advance_ms(std::int64_t ms) { now_ms += ms; }

    std::string datetime = "2026-01-05T09:00:00";
    std::int64_t now_ms = 0;
};

}  // namespace deskfish
