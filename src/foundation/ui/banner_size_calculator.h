// The height of the advertisement banner strip, as the advertisement kit reports it.
#pragma once

#include <functional>

namespace engine {
class Canvas;
}

namespace foundation {

/// A stateless view of the banner's adaptive height. The advertisement kit installs where the height in
/// density-independent points and the screen's dots per inch come from; until then the banner is 0 high.
class BannerSizeCalculator {
public:
    static constexpr float kBaseDpi = 160;

    /// The kit's report of the adaptive banner height for the full screen width, in points.
    static void SetHeightSource(std::function<float()> heightInDp) { HeightSource() = std::move(heightInDp); }
    static void SetDpiSource(std::function<float()> dpi) { DpiSource() = std::move(dpi); }

    float GetBannerHeightInDP() const;
    float GetDPToPixelScale() const;
    float GetBannerHeightInPixels() const { return GetBannerHeightInDP() * GetDPToPixelScale(); }
    /// The height in pixels over the canvas's scale factor (screen points per canvas unit).
    float GetBannerHeightInCanvasUnits(const engine::Canvas* canvas) const;

private:
    static std::function<float()>& HeightSource();
    static std::function<float()>& DpiSource();
};

}  // namespace foundation
