/*
 * Flips a chest from closed to open and puts it back to rest. Each opening call first marks the
 * chest opened and locks its button, then hands the flip a callback that fills in one loot view at
 * the moment the chest is edge-on. Closing undoes all of this at any point, even in mid-flip.
 */
#include "metagame/collections/chest_item.h"

#include <string>
#include <utility>

#include "engine/tween/tweens.h"
#include "metagame/collections/loot_item.h"

namespace metagame {

void ChestItem::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Required("closedState", _closedState);
    fields.Required("openedState", _openedState);
    fields.Required("currencyView", _currencyView);
    fields.Required("skinView", _skinView);
    fields.Required("handView", _handView);
    fields.Optional("animDuration", _animDuration);
    fields.Check(_animDuration >= 0, "animDuration must not be negative");
}

void ChestItem::OnCreate() {
    _button->OnClick().AddListener(this, [this] { Clicked.Publish(this); });
}

void ChestItem::Close() {
    // A chest closed in the middle of its flip stands square again.
    engine::Tweens::Kill(this);
    // Both targets are killed because the sequence is created for this component while its scale
    // steps act on the owner object. This comes before the scale is set, so no running step can
    // overwrite it and no pending callback can show loot on a closed chest.
    engine::Tweens::Kill(&Owner());
    engine::Vec3 scale = Owner().LocalScale();
    scale.x = 1;
    Owner().SetLocalScale(scale);
    _opened = false;
    _button->SetInteractable(true);
    SetClosedState();
    HideViews();
}

void ChestItem::SetClosedState() {
    _closedState->SetActive(true);
    _openedState->SetActive(false);
}

void ChestItem::SetOpenedState() {
    _closedState->SetActive(false);
    _openedState->SetActive(true);
}

void ChestItem::HideViews() {
    HideLootViews(*_currencyView, *_skinView, *_handView);
}

void ChestItem::BeginOpening() {
    _opened = true;
    _button->SetInteractable(false);
}

void ChestItem::OpenCurrency(int32_t amount) {
    BeginOpening();
    PlayOpenAnimation([this, amount] {
        _currencyView->Owner().SetActive(true);
        _currencyView->SetTitle(std::to_string(amount));
    });
}

void ChestItem::OpenSkin(const engine::Ref<foundation::HandSkinConfig>& skinConfig) {
    BeginOpening();
    // The config is captured by value, because the flip reaches this callback when the caller's
    // argument may already be gone.
    PlayOpenAnimation([this, skin = skinConfig] {
        if (!skin)
            return;
        _skinView->Owner().SetActive(true);
        _skinView->SetSkin(*skin);
    });
}

void ChestItem::OpenHand(const engine::Ref<foundation::HandConfig>& handConfig) {
    BeginOpening();
    // The chest shows the hand's picture alone; its name would not fit the chest.
    const engine::Ref<engine::TextureAsset> icon = handConfig ? handConfig->Icon() : nullptr;
    PlayOpenAnimation([this, icon] {
        _handView->Owner().SetActive(true);
        _handView->SetIcon(icon);
    });
}

void ChestItem::PlayOpenAnimation(std::function<void()> onOpened) {
    engine::Tweens::Kill(this);
    engine::Tweens::Kill(&Owner());
    const float half = _animDuration / 2;
    const engine::Vec3 scale = Owner().LocalScale();
    engine::Sequence flip = engine::Tweens::CreateSequence(this);
    // The default 0.3 s gives two halves of 0.15 s: x shrinks to 0, the states swap unseen at zero
    // width, and x grows back to 1. Height and depth keep the scale read at the start.
    flip.Append(engine::Tweens::Scale(Owner(), engine::Vec3(0, scale.y, scale.z), half))
        .AppendCallback(this,
                        [this, onOpened = std::move(onOpened)] {
                            SetOpenedState();
                            onOpened();
                        })
        .Append(engine::Tweens::Scale(Owner(), engine::Vec3(1, scale.y, scale.z), half));
}

}  // namespace metagame
