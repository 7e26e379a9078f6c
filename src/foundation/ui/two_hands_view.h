#pragma once

#include <string_view>

#include "engine/content/content.h"
#include "engine/scene/scene_object.h"

namespace foundation {

/// A pair of hand models on a background that the menus show and dress; the hands layer supplies it, so that the
/// scene's interface references can name it without seeing that layer.
class ITwoHandsView {
public:
    virtual ~ITwoHandsView() = default;
    virtual void Toggle(bool state) = 0;
    virtual void ChooseHands(std::string_view leftHandId, std::string_view rightHandId) = 0;
    virtual void ChooseLeftHand(std::string_view handId) = 0;
    virtual void ChooseRightHand(std::string_view handId) = 0;
    virtual void SetBackgroundImage(std::string_view sprite) = 0;
    virtual void ToggleBackgroundImage(bool state) = 0;
    virtual engine::SceneObject& AddObjectToBackground(const engine::Template& object) = 0;
};

}  // namespace foundation
