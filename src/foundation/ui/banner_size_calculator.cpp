/*
 * Combines the height and dpi sources installed from outside into the banner's size, asking them
 * anew on each call.
 */
#include "foundation/ui/banner_size_calculator.h"

#include "engine/ui/canvas.h"

namespace foundation {

std::function<float()>& BannerSizeCalculator::HeightSource() {
    static std::function<float()> source;
    return source;
}

std::function<float()>& BannerSizeCalculator::DpiSource() {
    static std::function<float()> source;
    return source;
}

float BannerSizeCalculator::GetBannerHeightInDP() const {
    return HeightSource() ? HeightSource()() : 0;
}

// Without a dpi source the scale is 1; at 320 dpi it is 2, making a 50 point banner 100 pixels
// high.
float BannerSizeCalculator::GetDPToPixelScale() const {
    return (DpiSource() ? DpiSource()() : kBaseDpi) / kBaseDpi;
}

float BannerSizeCalculator::GetBannerHeightInCanvasUnits(const engine::Canvas*) const {
    float scale = engine::Canvas::ScaleFactor();
    return scale > 0 ? GetBannerHeightInPixels() / scale : 0;
}

}  // namespace foundation
