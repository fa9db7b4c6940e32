#pragma once
#include "engine/Random.h"

#include <algorithm>
#include <vector>

namespace barnlark {

// Random selections from a list, for colours, icons and places drawn per level.
class ListHelper {
public:
    // A new list of min(maxOutputLength, size of input) elements of `input`, drawn without repetition in
    // random order; `input` stays as it is. With maxOutputLength equal to the size it is a shuffle.
    template <class T>
    static std::vector<T> ShuffleList(const std::vector<T>& input, int maxOutputLength,
                                      engine::Random& random) {
        std::vector<T> remaining = input;
        std::vector<T> output;
        if (maxOutputLength < 1) return output;
        output.reserve(std::min(remaining.size(), static_cast<std::size_t>(maxOutputLength)));
        while (!remaining.empty() && output.size() < static_cast<std::size_t>(maxOutputLength)) {
            int k = random.Range(0, static_cast<int>(remaining.size()));
            T value = remaining[static_cast<std::size_t>(k)];
            output.push_back(value);
            // The first equal element goes, which keeps later draws the same as removing by value.
            remaining.erase(std::find(remaining.begin(), remaining.end(), value));
        }
        return output;
    }
};

} // namespace barnlark
