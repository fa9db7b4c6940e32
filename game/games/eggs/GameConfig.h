#pragma once
// Game 1's levels. The colours are drawn at random for every visit (GameManager::GenerateRandomConfig).
#include <array>
#include <vector>

namespace barnlark {

struct Level {
    // Entry k is the colour of nest k and of nest target k+1.
    std::array<int, 3> nestColors{};
    // One colour per egg, in laying order.
    std::vector<int> eggColorIndexes;
};

struct GameConfig {
    std::vector<Level> levels;
};

} // namespace barnlark
