/*
 * Fills one loot entry: `SetLoot` hides the three views and shows the one that fits the loot's
 * type, with hands and skins looked up through the managers that `Initialize` fetched.
 * `Initialize` therefore has to come before loot of those two types, while currency needs no
 * lookup. Background and shine follow `SetState`, independently of the loot. Both animations drive
 * the owner's scale, so each completes the running tweens before it starts its own.
 */
#include "metagame/collections/loot_item.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace metagame {

using foundation::LootType;

engine::Ref<foundation::HandConfig> FindLootHand(const engine::Ref<foundation::HandsManager>& hands,
                                                 const std::string& handId, const std::string& logPrefix) {
    // A missing manager and a lookup that finds nothing end alike, with an error in the log and an
    // empty reference, so the caller has to test the result.
    engine::Ref<foundation::HandConfig> config = hands ? hands->GetHandConfig(handId) : nullptr;
    if (!config)
        engine::Log::Error("{}no hand '{}' to show", logPrefix, handId);
    return config;
}

engine::Ref<foundation::HandSkinConfig> FindLootSkin(const engine::Ref<foundation::SkinsManager>& skins,
                                                     const std::string& skinId, const std::string& logPrefix) {
    engine::Ref<foundation::HandSkinConfig> config =
        skins ? skins->GetSkinConfigOfType<foundation::HandSkinConfig>(skinId) : nullptr;
    if (!config)
        engine::Log::Error("{}no hand skin '{}' to show", logPrefix, skinId);
    return config;
}

void HideLootViews(CommonLootView& currencyView, SkinLootView& skinView, CommonLootView& handView) {
    currencyView.Owner().SetActive(false);
    skinView.Owner().SetActive(false);
    handView.Owner().SetActive(false);
}

void LootItem::Describe(engine::Fields& fields) {
    fields.Required("bgImage", _bgImage);
    fields.Required("defaultBgSprite", _defaultBgSprite);
    fields.Required("highlightedBgSprite", _highlightedBgSprite);
    fields.Required("selectedBgSprite", _selectedBgSprite);
    fields.Required("shine", _shine);
    fields.Required("currencyView", _currencyView);
    fields.Required("handView", _handView);
    fields.Required("skinView", _skinView);
    fields.Optional("selectScaleDest", _selectScaleDest);
    fields.Optional("selectAnimDuration", _selectAnimDuration);
    fields.Optional("showAnimDuration", _showAnimDuration);
    // Checked after the optional fields are read, so it covers the values in force, from content
    // or by default. Zero passes.
    fields.Check(_selectAnimDuration >= 0 && _showAnimDuration >= 0, "animation durations must not be negative");
}

void LootItem::Initialize() {
    _handsManager = foundation::HandsManager::Instance();
    _skinsManager = foundation::SkinsManager::Instance();
}

void LootItem::SetLoot(const foundation::LootData& loot) {
    _loot = loot;
    // `SetupView` only switches views on. Without this step an entry that goes from currency to a
    // hand would show both.
    DisableAllViews();
    SetupView(loot);
}

void LootItem::DisableAllViews() {
    HideLootViews(*_currencyView, *_skinView, *_handView);
}

void LootItem::SetupView(const foundation::LootData& loot) {
    // A type outside these cases shows no view at all, since the views were hidden before.
    switch (loot.Type) {
        case LootType::Currency:
            ShowCurrency(loot.Amount);
            return;
        case LootType::Skin:
            ShowSkin(loot.Id);
            return;
        case LootType::Hand:
            ShowHand(loot.Id);
            return;
    }
}

void LootItem::ShowCurrency(int32_t amount) {
    _currencyView->Owner().SetActive(true);
    _currencyView->SetTitle(std::to_string(amount));
}

void LootItem::ShowHand(const std::string& handId) {
    const engine::Ref<foundation::HandConfig> config = FindLootHand(_handsManager, handId, LogPrefix());
    // Leaves the view hidden, so a hand that is not found gives an entry without picture or title
    // instead of the previous loot's.
    if (!config)
        return;
    _handView->Owner().SetActive(true);
    _handView->SetIcon(config->Icon());
    _handView->SetTitle(config->Name());
}

void LootItem::ShowSkin(const std::string& skinId) {
    const engine::Ref<foundation::HandSkinConfig> config = FindLootSkin(_skinsManager, skinId, LogPrefix());
    if (!config)
        return;
    _skinView->Owner().SetActive(true);
    _skinView->SetSkin(*config);
}

void LootItem::SetState(LootItemState state) {
    _state = state;
    // Reads `_state` and takes no argument, so the new state has to be stored first.
    SetBgSprite();
    _shine->SetActive(state == LootItemState::Selected);
}

void LootItem::SetBgSprite() {
    // Points at one of the members, so choosing copies no reference. The default stays for every
    // state other than the two tested.
    const engine::Ref<engine::TextureAsset>* sprite = &_defaultBgSprite;
    if (_state == LootItemState::Highlighted)
        sprite = &_highlightedBgSprite;
    else if (_state == LootItemState::Selected)
        sprite = &_selectedBgSprite;
    _bgImage->SetSprite((*sprite)->Sprite());
}

void LootItem::CompleteTweens() {
    // Two targets, because the show animation runs on the owner while the selection pulse is a
    // sequence created for this component.
    engine::Tweens::Complete(&Owner());
    engine::Tweens::Complete(this);
}

void LootItem::PlaySelectionAnimation() {
    CompleteTweens();
    // Half the time goes to growing and half to coming back: a duration of 0.3 gives 0.15 each
    // way. The pulse ends at a scale of 1, whatever it began from.
    const float half = _selectAnimDuration / 2;
    engine::Sequence pulse = engine::Tweens::CreateSequence(this);
    pulse.Append(engine::Tweens::Scale(Owner(), _selectScaleDest, half))
        .Append(engine::Tweens::Scale(Owner(), 1.0f, half));
}

void LootItem::PlayShowAnimation(float delay) {
    CompleteTweens();
    // Set at once and not after the delay, or the entry would stand at full size until its turn.
    // It must also follow `CompleteTweens`, which could otherwise put a finished scale over the
    // zero. With a delay of 0.2 and a duration of 0.3 the entry is full at 0.5.
    Owner().SetLocalScale(engine::Vec3(0));
    engine::Tweens::Scale(Owner(), 1.0f, _showAnimDuration).SetDelay(delay);
}

}  // namespace metagame
