// One key chest of the chest grid: closed until a key opens it, then flipped round to show what it gave.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "foundation/data/hand_config.h"
#include "foundation/data/skin_config.h"
#include "metagame/collections/loot_views.h"

namespace metagame {

/// Shows either its closed or its opened state; an opened chest shows one view (coins, a skin or a hand) and takes
/// no tap until it is closed again.
class ChestItem final : public engine::Component {
public:
    static constexpr float kDefaultAnimDuration = 0.3f;  // seconds, the whole flip

    void Describe(engine::Fields& fields) override;

    /// Closed, tappable and empty again, at rest.
    void Close();
    void SetClosedState();
    void SetOpenedState();
    /// Each flips the chest open onto its loot; a skin or hand the catalogue lacks opens onto an empty chest.
    void OpenCurrency(int32_t amount);
    void OpenSkin(const engine::Ref<foundation::HandSkinConfig>& skinConfig);
    void OpenHand(const engine::Ref<foundation::HandConfig>& handConfig);
    /// Turns the chest edge-on, runs `onOpened` there, and turns it back.
    void PlayOpenAnimation(std::function<void()> onOpened);

    /// Opened since the last Close.
    bool IsOpened() const { return _opened; }

    /// The chest's button was pressed.
    engine::Subject<ChestItem*> Clicked;

protected:
    void OnCreate() override;

private:
    void BeginOpening();
    void HideViews();

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _closedState;
    engine::Ref<engine::SceneObject> _openedState;
    engine::Ref<CommonLootView> _currencyView;
    engine::Ref<SkinLootView> _skinView;
    engine::Ref<CommonLootView> _handView;
    float _animDuration = kDefaultAnimDuration;
    bool _opened = false;
};

}  // namespace metagame
