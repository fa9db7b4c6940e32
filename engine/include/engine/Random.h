#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The app's one random generator. Whole numbers are drawn from [min, max), floats from [min, max].
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : _gen(seed) {}
    void Seed(std::uint32_t seed) { _gen.seed(seed); }
    int Range(int min, int max) {
        if (max <= min) return min;
        auto span = static_cast<std::uint32_t>(max - min);
        return min + static_cast<int>(_gen() % span);
    }
    float Range(float min, float max) {
        // 24 random bits mapped onto [0, 1] with both ends reachable.
        float t = static_cast<float>(_gen() >> 8) / 16777215.0f;
        return min + (max - min) * t;
    }

private:
    std::mt19937 _gen;
};

} // namespace engine
