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
        auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(_gen() % span));
    }
    float Range(float min, float max) {
        // 24 random bits mapped onto [0, 1] with both ends reachable; rounding never leaves the range.
        float t = static_cast<float>(_gen() >> 8) / 16777215.0f;
        float v = min + (max - min) * t;
        float lo = min < max ? min : max, hi = min < max ? max : min;
        return v < lo ? lo : (v > hi ? hi : v);
    }

private:
    std::mt19937 _gen;
};

} // namespace engine
