#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace deskfish {

// Whether two texts are equal, for the rules' short ids. Their lookups run through small
// lists many times a turn, and many ids share a length ("work_hard", "fake_work",
// "play_game"), so std::string's == calls memcmp for most entries. Texts up to 16 bytes
// are compared here as two overlapping 8-byte words instead.
inline bool same_text(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n >= 8 && n <= 16) {
        std::uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a.data(), 8);
        std::memcpy(&b0, b.data(), 8);
        std::memcpy(&a1, a.data() + n - 8, 8);
        std::memcpy(&b1, b.data() + n - 8, 8);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    // Longer ids of one family share their start ("common_toilet_1", "common_toilet_2"):
    // their last word tells most of them apart without the call.
    std::uint64_t a1, b1;
    std::memcpy(&a1, a.data() + n - 8, 8);
    std::memcpy(&b1, b.data() + n - 8, 8);
    return a1 == b1 && std::memcmp(a.data(), b.data(), n - 8) == 0;
}

}  // namespace deskfish
