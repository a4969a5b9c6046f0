/*
 * Answers random draws from a separate queue for each kind, counting every call whichever source
 * supplies the value.
 */
#include "support/ScriptedRandom.h"

#include <algorithm>
#include <numeric>

namespace deskfish::test {

double ScriptedRandom::uniform() {
    ++uniform_calls;
    if (uniforms.empty()) return default_uniform;
    const double v = uniforms.front();
    uniforms.pop_front();
    return v;
}

int ScriptedRandom::range(int lo, int hi) {
    ++range_calls;
    // A hook value leaves the queue untouched. The upper bound is raised to at least lo because
    // std::clamp needs ordered bounds.
    if (range_hook)
        if (const std::optional<int> v = range_hook(lo, hi)) return std::clamp(*v, lo, std::max(lo, hi));
    if (ranges.empty()) return lo;
    const int v = ranges.front();
    ranges.pop_front();
    return std::clamp(v, lo, std::max(lo, hi));
}

void ScriptedRandom::fill_permutation(std::size_t n, std::vector<std::size_t>& order) {
    ++permutation_calls;
    // A front permutation of another size stays queued, and the identity order is returned
    // instead.
    if (!permutations.empty() && permutations.front().size() == n) {
        order = permutations.front();
        permutations.pop_front();
        return;
    }
    order.resize(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
}

}  // namespace deskfish::test
