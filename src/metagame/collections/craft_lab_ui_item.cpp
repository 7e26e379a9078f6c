/*
 * Draws one hand on a button and passes presses on through Click. ToggleBlackout sets both the
 * tint and the lock that OnClick checks, and CopyItem turns one item into a double of another,
 * laid over it and ready to be animated.
 */
#include "metagame/collections/craft_lab_ui_item.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/presentation/haptics.h"

namespace metagame {

void CraftLabUIItem::Describe(engine::Fields& fields) {
    // A slot copy has no hand of its own until it copies an entry.
    fields.Optional("handConfig", _handConfig);
    fields.Required("button", _button);
    fields.Required("visual", _visual);
    fields.Required("icon", _icon);
    fields.Optional("normalColor", _normalColor);
    fields.Optional("blackoutColor", _blackoutColor);
    fields.Required("rectTransform", _rectTransform);
    fields.Method("OnClick", this, &CraftLabUIItem::OnClick);
}

void CraftLabUIItem::OnCreate() {
    _button->OnClick().AddListener(this, [this] { OnClick(); });
    ShowHandIcon();
}

void CraftLabUIItem::ShowHandIcon() {
    const foundation::HandConfig* config = _handConfig.TryGet();
    // A slot copy created without a hand keeps the picture it has until CopyItem gives it one.
    if (!config)
        return;
    if (const engine::TextureAsset* icon = config->Icon().TryGet())
        _icon->SetSprite(icon->Sprite());
}

void CraftLabUIItem::OnClick() {
    if (_isBlackedOut)
        return;
    foundation::Haptics::Medium();
    Click.Publish(this);
}

void CraftLabUIItem::ToggleVisual(bool state) {
    _visual->SetActive(state);
}

bool CraftLabUIItem::IsVisualShown() const {
    return _visual->IsActiveSelf();
}

void CraftLabUIItem::ToggleBlackout(bool state) {
    _isBlackedOut = state;
    _icon->SetColor(state ? _blackoutColor : _normalColor);
}

void CraftLabUIItem::CopyItem(const CraftLabUIItem& item) {
    _handConfig = item._handConfig;
    _icon->SetSprite(item._icon->Sprite());
    engine::RectTransform& rect = *_rectTransform;
    // Resized first, because the pivot offset below is worked out from the new size.
    rect.SetSizeDelta(item.RectTransform().Size());
    // The copy starts where the entry is seen and flies from there into its slot.
    if (engine::RectTransform* parent = rect.ParentRectTransform()) {
        const engine::Vec2 local = parent->ScreenToLocal(item.RectTransform().ScreenRect().Center());
        const engine::Rect area = parent->LocalRect();
        const engine::Vec2 anchorMin = area.Min() + rect.AnchorMin() * area.Size();
        const engine::Vec2 anchorMax = area.Min() + rect.AnchorMax() * area.Size();
        // An anchored position places the pivot, so the wanted centre has to be turned into a
        // pivot position: with a width of 80 and a pivot x of 0 the offset is (0 - 0.5) * 80 =
        // -40, the left edge. A centred pivot gives 0.
        const engine::Vec2 pivotOffset = (rect.Pivot() - engine::Vec2(0.5f)) * rect.Size();
        rect.SetAnchoredPosition(local - (anchorMin + (anchorMax - anchorMin) * rect.Pivot()) + pivotOffset);
    }
}

}  // namespace metagame
