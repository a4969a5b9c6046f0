/*
 * Builds permutations from whatever range() the subclass supplies, and draws the standard source's
 * numbers from one engine.
 */
#include "rules/Random.h"

#include <numeric>

namespace deskfish {

void Random::fill_permutation(std::size_t n, std::vector<std::size_t>& order) {
    order.resize(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (std::size_t i = n; i > 1; --i) {
        // j may equal i - 1, which uniformity needs: n = 3 draws from 0..2, then 0..1.
        const auto j = static_cast<std::size_t>(range(0, static_cast<int>(i - 1)));
        std::swap(order[i - 1], order[j]);
    }
}

StdRandom StdRandom::from_entropy() {
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return StdRandom(seed);
}

double StdRandom::uniform() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(_engine);
}

int StdRandom::range(int lo, int hi) {
    // The distribution requires lo <= hi; equal bounds return without advancing the engine.
    if (lo >= hi) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(_engine);
}

}  // namespace deskfish
