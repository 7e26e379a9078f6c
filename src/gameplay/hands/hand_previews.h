// Hands shown as models outside a level: one preview per hand, a chooser that shows one of a side's previews, and a
// pair of choosers on a background for the offers that show both hands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "foundation/data/hand_config.h"
#include "foundation/presentation/animation_events.h"
#include "foundation/ui/two_hands_view.h"

namespace gameplay {

/// The model of one hand in a menu, known by its hand's id.
class PreviewHand : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    std::string Id() const { return _config ? _config->Id() : std::string(); }
    const foundation::HandConfig* Config() const { return _config.TryGet(); }

private:
    engine::Ref<foundation::HandConfig> _config;
};

/// A preview that throws its power: every shot of its animation plays its particle effects.
class LimbsRemovingPreview final : public PreviewHand {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void PlayParticles();

    engine::Ref<foundation::ShootAnimationEvents> _shootEvents;
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
};

/// One side's previews: shows the one of a given id, or a placeholder for an empty hand, and slides out when the
/// side is selected.
class PreviewHandChooser final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Shows the preview of that id alone; with no such preview the side stays empty, without the placeholder.
    void Choose(std::string_view id);
    /// Hides every preview and shows the placeholder.
    void ChooseEmptyHand();
    /// Moves the side to its selected or its normal place over the animation's duration, from wherever it is.
    void ToggleSelection(bool state);

    const std::vector<engine::Ref<PreviewHand>>& Hands() const { return _hands; }
    engine::SceneObject* EmptyHand() const { return _emptyHand.TryGet(); }

private:
    void ChooseSelected(bool selected);

    engine::Ref<engine::SceneObject> _emptyHand;
    std::vector<engine::Ref<PreviewHand>> _hands;
    engine::Vec3 _normalLocalPos{0};
    engine::Vec3 _selectedLocalPos{0};
    float _animDuration = 0.25f;
    engine::TweenHandle _move;
};

/// A left and a right preview on a background, with room for one extra object behind them.
class TwoHandsPreview final : public engine::Component, public foundation::ITwoHandsView {
public:
    void Describe(engine::Fields& fields) override;

    /// Shows or hides the whole preview; hiding also removes the extra background object.
    void Toggle(bool state) override;
    void ChooseHands(std::string_view leftHandId, std::string_view rightHandId) override;
    void ChooseLeftHand(std::string_view handId) override;
    void ChooseRightHand(std::string_view handId) override;
    void SetBackgroundImage(std::string_view sprite) override;
    void ToggleBackgroundImage(bool state) override;
    /// Builds an instance of the template behind the hands and returns it; an earlier one is no longer tracked.
    engine::SceneObject& AddObjectToBackground(const engine::Template& object) override;

    PreviewHandChooser& LeftChooser() const { return *_leftHandChooser; }
    PreviewHandChooser& RightChooser() const { return *_rightHandChooser; }
    engine::SceneObject* ExtraBackgroundObject() const { return _addBackgroundGO.TryGet(); }

protected:
    void OnCreate() override { Toggle(false); }

private:
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<PreviewHandChooser> _leftHandChooser;
    engine::Ref<PreviewHandChooser> _rightHandChooser;
    engine::Ref<engine::SceneObject> _addBackgroundGOParent;
    engine::Ref<engine::SceneObject> _addBackgroundGO;
};

}  // namespace gameplay
