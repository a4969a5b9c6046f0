#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "rules/Random.h"

namespace deskfish::test {

// A random source whose every draw the test chooses. When a queue runs dry it answers
// with a fixed default (uniform: `default_uniform`, range: lo, permutation: identity),
// so a test scripts only the draws it cares about.
class ScriptedRandom final : public Random {
public:
    double uniform() override;
    int range(int lo, int hi) override;
    void fill_permutation(std::size_t n, std::vector<std::size_t>& order) override;

    ScriptedRandom& then_uniform(double v) { uniforms.push_back(v); return *this; }
    ScriptedRandom& then_range(int v) { ranges.push_back(v); return *this; }
    ScriptedRandom& then_permutation(std::vector<std::size_t> p) {
        permutations.push_back(std::move(p));
        return *this;
    }

    std::deque<double> uniforms;
    std::deque<int> ranges;
    std::deque<std::vector<std::size_t>> permutations;
    // Asked first for every range draw: a value it gives is the draw, nothing lets the queue
    // answer. For a test that must pick one draw by its range among many it cannot count.
    std::function<std::optional<int>(int lo, int hi)> range_hook;
    double default_uniform = 0.999;
    int uniform_calls = 0;
    int range_calls = 0;
    int permutation_calls = 0;
};

}  // namespace deskfish::test
