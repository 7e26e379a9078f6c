// The skin a hand wears: the selected skin's material on the hand model's glove, following every change of it.
#pragma once

#include <string_view>

#include "engine/render/render_components.h"
#include "engine/scene/component.h"
#include "foundation/data/hand_config.h"
#include "foundation/data/skin_config.h"
#include "foundation/profile/skins_manager.h"

namespace gameplay {

/// Dresses one renderer of a hand model (its glove) in the skin that the player chose for the hand, and changes it
/// whenever the player picks another skin of this hand.
class HandSkinChanger final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void ApplySkin(std::string_view skinId);

    engine::Ref<foundation::HandConfig> _handConfig;
    engine::Ref<foundation::SkinConfigList> _skinList;
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<foundation::SkinsManager> _skinsManager;
};

}  // namespace gameplay
