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
    if (ranges.empty()) return lo;
    const int v = ranges.front();
    ranges.pop_front();
    return std::clamp(v, lo, std::max(lo, hi));
}

std::vector<std::size_t> ScriptedRandom::permutation(std::size_t n) {
    ++permutation_calls;
    if (!permutations.empty() && permutations.front().size() == n) {
        auto p = permutations.front();
        permutations.pop_front();
        return p;
    }
    std::vector<std::size_t> identity(n);
    std::iota(identity.begin(), identity.end(), std::size_t{0});
    return identity;
}

}  // namespace deskfish::test
