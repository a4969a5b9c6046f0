#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace deskfish {

// The one random source of the rules. The game seeds it unpredictably; tests script it.
class Random {
public:
    virtual ~Random() = default;
    // Uniform real in [0, 1).
    virtual double uniform() = 0;
    // Uniform whole number in [lo, hi], both ends included. lo > hi returns lo.
    virtual int range(int lo, int hi) = 0;
    // A uniformly random permutation of 0..n-1 written over `order` (Fisher-Yates over range()
    // by default). For callers that draw one every turn and keep the list between turns.
    virtual void fill_permutation(std::size_t n, std::vector<std::size_t>& order);
    // The same as a new list.
    std::vector<std::size_t> permutation(std::size_t n) {
        std::vector<std::size_t> order;
        fill_permutation(n, order);
        return order;
    }

    template <typename T>
    void shuffle(std::vector<T>& items) {
        const std::vector<std::size_t> order = permutation(items.size());
        std::vector<T> out;
        out.reserve(items.size());
        for (std::size_t i : order) out.push_back(std::move(items[i]));
        items = std::move(out);
    }
};

// Mersenne Twister. `from_entropy` for the game; an explicit seed for the simulator's runs.
class StdRandom final : public Random {
public:
    explicit StdRandom(std::uint64_t seed) : _engine(seed) {}
    static StdRandom from_entropy();

    double uniform() override;
    int range(int lo, int hi) override;

private:
    std::mt19937_64 _engine;
};

}  // namespace deskfish
