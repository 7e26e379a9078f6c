// The kit's first scene: the starter that loads the game scene behind the intro and holds it until the kit's
// services have been switched on, and the intro's animation.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace publisher_kit {

/// Started by being enabled (the consent module enables it). Loads the game scene with its activation held, shows
/// the intro, asks for tracking permission, switches the kit object on, and then lets the game scene in.
class SDKStarter final : public engine::Component {
public:
    static constexpr int kGameSceneIndex = 1;
    static constexpr double kIntroSeconds = 0.5;
    static constexpr double kPermissionSeconds = 3.5;

    void Describe(engine::Fields& fields) override;
    bool HasStarted() const { return _started; }

protected:
    /// Off until the consent module switches it on.
    void OnCreate() override { SetEnabled(false); }
    void OnEnable() override;

private:
    engine::Routine Run();
    void InitializeParvelSDK();
    void RequestATT();

    engine::Ref<engine::SceneObject> _parvelSDK;
    engine::Ref<engine::SceneObject> _intro;
    std::shared_ptr<engine::LoadOperation> _asyncOperation;
    bool _started = false;
};

/// Slides the intro's cards in one after another, then fades the logo (and the studio logo, when the settings ask).
class IntroAnimationController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnEnable() override;

private:
    engine::Routine Play();

    std::vector<engine::Ref<engine::RectTransform>> _cards;
    engine::Ref<engine::RectTransform> _logo;
    engine::Ref<engine::RectTransform> _studioLogo;
    float _cardMoveDuration = 0.4f;
    float _cardMoveDelay = 0.3f;
    float _logoAppearenceDuration = 0.5f;
    engine::Ref<engine::SceneObject> _eyeBlink;
    bool _played = false;
};

}  // namespace publisher_kit
