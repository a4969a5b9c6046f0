#include "rules/SameText.h"

#include <gtest/gtest.h>

#include <string>

namespace deskfish {
namespace {

// The word compare reads the first and last eight bytes: a difference anywhere, at every
// length around those edges, must still be seen.
TEST(SameText, AgreesWithEqualityAtEveryLengthAndPosition) {
    for (std::size_t n = 0; n <= 40; ++n) {
        std::string a;
        for (std::size_t i = 0; i < n; ++i) a += static_cast<char>('a' + i % 26);
        const std::string copy = a;
        EXPECT_TRUE(same_text(a, copy)) << n;
        for (std::size_t at = 0; at < n; ++at) {
            std::string b = a;
            b[at] = static_cast<char>(b[at] ^ 0x80);  // high bit too: UTF-8 bytes
            EXPECT_FALSE(same_text(a, b)) << n << " at " << at;
        }
        EXPECT_FALSE(same_text(a, a + "x")) << n;
        EXPECT_FALSE(same_text(a + "x", a)) << n;
    }
    EXPECT_TRUE(same_text("", std::string_view()));
    EXPECT_TRUE(same_text("摸鱼熟练度", "摸鱼熟练度"));
    EXPECT_FALSE(same_text("work_hard", "fake_work"));
}

}  // namespace
}  // namespace deskfish
