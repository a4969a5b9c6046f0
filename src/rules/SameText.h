#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace deskfish {

namespace detail {

// The bytes of two texts of equal length `n`, compared as words where they fit.
inline bool same_bytes(const char* a, const char* b, std::size_t n) {
    if (n >= 8 && n <= 16) {
        std::uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a, 8);
        std::memcpy(&b0, b, 8);
        std::memcpy(&a1, a + n - 8, 8);
        std::memcpy(&b1, b + n - 8, 8);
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
    std::memcpy(&a1, a + n - 8, 8);
    std::memcpy(&b1, b + n - 8, 8);
    return a1 == b1 && std::memcmp(a, b, n - 8) == 0;
}

}  // namespace detail

// Whether two texts are equal, for the rules' short ids. Their lookups run through small
// lists many times a turn, and many ids share a length ("work_hard", "fake_work",
// "play_game"), so std::string's == calls memcmp for most entries. Texts up to 16 bytes
// are compared here as two overlapping 8-byte words instead. The length test, which turns
// most entries of a search away, is always inlined into the search loop; a call for it
// cost more than the test.
[[gnu::always_inline]] inline bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && detail::same_bytes(a.data(), b.data(), a.size());
}

}  // namespace deskfish
