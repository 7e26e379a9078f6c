// The letterboxed 9:16 view inside any drawable size.
#include "engine/render/window.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LetterboxView, KeepsNineBySixteenCentred) {
    struct Case {
        int width, height;
        ViewRect expected;
    };
    const std::vector<Case> cases = {
        {540, 960, {0, 0, 540, 960}},       // exact
        {1920, 1080, {656, 0, 607, 1080}},  // landscape: bars left and right
        {540, 1400, {0, 220, 540, 960}},    // tall: bars above and below
        {1, 1, {0, 0, 1, 1}},               // degenerate but harmless
    };
    for (const Case& c : cases) {
        const ViewRect view = LetterboxView(c.width, c.height);
        EXPECT_EQ(view.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(view.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(view.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_EQ(view.height, c.expected.height) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace engine
