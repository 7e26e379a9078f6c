/*
 * Shows hand models in menus by switching scene objects on and off. A two-hand preview passes each
 * hand id to the chooser of that side, and the chooser compares it with the id that each preview
 * reads from its config. No index of the current choice is kept: it lives only in the active state
 * of the objects. A preview with particles also listens, from its creation on, to the shot event
 * of its animation.
 */
#include "gameplay/hands/hand_previews.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"

namespace gameplay {

// PreviewHand --------------------------------------------------------------------------------------------------

void PreviewHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
}

void LimbsRemovingPreview::Describe(engine::Fields& fields) {
    // Registers the config as well; without it Id() would come out empty and a chooser could not
    // find this preview by its hand.
    PreviewHand::Describe(fields);
    fields.Required("shootEvents", _shootEvents);
    fields.Optional("particles", _particles);
}

void LimbsRemovingPreview::OnCreate() {
    _shootEvents->ShootEvent.Subscribe(this, [this] { PlayParticles(); });
}

void LimbsRemovingPreview::PlayParticles() {
    for (const engine::Ref<engine::ParticleSystem>& ref : _particles) {
        // An entry that no longer resolves is skipped, so one lost effect does not hold back the
        // others.
        if (engine::ParticleSystem* particles = ref.TryGet())
            particles->Play();
    }
}

// PreviewHandChooser -------------------------------------------------------------------------------------------

void PreviewHandChooser::Describe(engine::Fields& fields) {
    fields.Required("emptyHand", _emptyHand);
    fields.Optional("hands", _hands);
    fields.Optional("normalLocalPos", _normalLocalPos);
    fields.Optional("selectedLocalPos", _selectedLocalPos);
    fields.Optional("animDuration", _animDuration);
    fields.Check(_animDuration >= 0, "animDuration cannot be negative");
    fields.Method("ChooseEmptyHand", this, &PreviewHandChooser::ChooseEmptyHand);
    fields.Method("ToggleSelection", this, &PreviewHandChooser::ToggleSelection);
}

void PreviewHandChooser::Choose(std::string_view id) {
    _emptyHand->SetActive(false);
    // Every preview is set, not just the match, so the one shown before goes off in the same pass.
    // Two previews with the same id would both show.
    for (const engine::Ref<PreviewHand>& ref : _hands) {
        if (PreviewHand* hand = ref.TryGet())
            hand->Owner().SetActive(hand->Id() == id);
    }
}

void PreviewHandChooser::ChooseEmptyHand() {
    for (const engine::Ref<PreviewHand>& ref : _hands) {
        if (PreviewHand* hand = ref.TryGet())
            hand->Owner().SetActive(false);
    }
    _emptyHand->SetActive(true);
}

void PreviewHandChooser::ToggleSelection(bool state) {
    // A new move replaces one under way, so that the two never pull the side apart.
    _move.Kill();
    // The target is a fixed local position, not an offset, so repeating a call with the same state
    // ends in the same place.
    _move = engine::Tweens::MoveLocal(Owner(), state ? _selectedLocalPos : _normalLocalPos, _animDuration);
}

// TwoHandsPreview ----------------------------------------------------------------------------------------------

void TwoHandsPreview::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Optional("bgImage", _bgImage);
    fields.Required("leftHandChooser", _leftHandChooser);
    fields.Required("rightHandChooser", _rightHandChooser);
    fields.Required("addBackgroundGOParent", _addBackgroundGOParent);
    fields.Method("Toggle", this, &TwoHandsPreview::Toggle);
    fields.Method("ToggleBackgroundImage", this, &TwoHandsPreview::ToggleBackgroundImage);
}

void TwoHandsPreview::Toggle(bool state) {
    _root->SetActive(state);
    // Showing leaves the extra object alone, so one added while the preview was hidden is still
    // there when it appears.
    if (state)
        return;
    if (engine::SceneObject* extra = _addBackgroundGO.TryGet())
        extra->Destroy();
    // Cleared at once, so ExtraBackgroundObject() gives null whatever the moment at which the
    // destroyed object really goes.
    _addBackgroundGO = {};
}

void TwoHandsPreview::ChooseHands(std::string_view leftHandId, std::string_view rightHandId) {
    ChooseLeftHand(leftHandId);
    ChooseRightHand(rightHandId);
}

void TwoHandsPreview::ChooseLeftHand(std::string_view handId) {
    _leftHandChooser->Choose(handId);
}

void TwoHandsPreview::ChooseRightHand(std::string_view handId) {
    _rightHandChooser->Choose(handId);
}

void TwoHandsPreview::SetBackgroundImage(std::string_view sprite) {
    if (engine::Image* image = _bgImage.TryGet())
        image->SetSprite(sprite);
}

void TwoHandsPreview::ToggleBackgroundImage(bool state) {
    if (engine::Image* image = _bgImage.TryGet())
        image->Owner().SetActive(state);
}

engine::SceneObject& TwoHandsPreview::AddObjectToBackground(const engine::Template& object) {
    engine::SceneObject& instance = object.Instantiate(_addBackgroundGOParent.TryGet());
    // Kept for Toggle(false) to destroy, so a caller must not use the returned reference after the
    // preview is hidden.
    _addBackgroundGO = &instance;
    return instance;
}

}  // namespace gameplay
