#include "rules/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace deskfish {
namespace {

// Remembers every whole-number draw and answers from a seeded source.
class CountingRandom final : public Random {
public:
    explicit CountingRandom(std::uint64_t seed) : _source(seed) {}
    double uniform() override { return _source.uniform(); }
    int range(int lo, int hi) override {
        draws.emplace_back(lo, hi);
        return _source.range(lo, hi);
    }
    std::vector<std::pair<int, int>> draws;

private:
    StdRandom _source;
};

// A kept list, whatever it held before, gets the permutation a new list would, from the
// same draws: the option pool's shuffle must not change when it stops allocating.
TEST(Random, FillPermutationOverAKeptListMatchesANewOne) {
    const std::vector<std::vector<std::size_t>> old_contents = {
        {}, {7}, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {3, 1, 2}};
    for (const std::size_t n : {0, 1, 2, 5, 8}) {
        for (const auto& old : old_contents) {
            SCOPED_TRACE(testing::Message() << "n=" << n << " old size=" << old.size());
            CountingRandom fresh(n + 11);
            CountingRandom kept(n + 11);
            const std::vector<std::size_t> expected = fresh.permutation(n);
            std::vector<std::size_t> order = old;
            kept.fill_permutation(n, order);
            EXPECT_EQ(order, expected);
            EXPECT_EQ(kept.draws, fresh.draws);

            std::vector<std::size_t> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            std::vector<std::size_t> identity(n);
            std::iota(identity.begin(), identity.end(), std::size_t{0});
            EXPECT_EQ(sorted, identity);
        }
    }
}

// Fisher-Yates from the back: one draw per position but the first, each over what is left.
TEST(Random, PermutationDrawsOncePerPositionFromTheBack) {
    CountingRandom random(3);
    random.permutation(5);
    const std::vector<std::pair<int, int>> expected = {{0, 4}, {0, 3}, {0, 2}, {0, 1}};
    EXPECT_EQ(random.draws, expected);
}

}  // namespace
}  // namespace deskfish
