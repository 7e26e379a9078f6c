#include "gameplay/levels/level_logic.h"

namespace gameplay {

std::vector<float> ProgressShares(int32_t count) {
    std::vector<float> shares;
    if (count <= 0)
        return shares;
    const float equal = 1.0f / static_cast<float>(count);
    float sum = 0;
    for (int32_t i = 0; i + 1 < count; ++i) {
        shares.push_back(equal);
        sum += equal;
    }
    // The rest, in the same single-precision arithmetic the level flow adds with: sum + (1 - sum) is exactly 1
    // whenever sum is at least one half, which holds for two shares or more.
    shares.push_back(1.0f - sum);
    return shares;
}

}  // namespace gameplay
