#include "gameplay/hands/hand_skin_changer.h"

#include "engine/content/fields.h"
#include "foundation/hub/hub.h"

namespace gameplay {

void HandSkinChanger::Describe(engine::Fields& fields) {
    fields.Required("handConfig", _handConfig);
    fields.Required("skinList", _skinList);
    fields.Required("renderer", _renderer);
    fields.Check(!_handConfig || !_skinList || _skinList->EntityId() == _handConfig->Id(),
                 "skinList must be the list of handConfig's hand");
}

void HandSkinChanger::OnCreate() {
    _skinsManager = foundation::SkinsManager::Instance();
    const std::string& handId = _handConfig->Id();
    // Outside the game scene (a yard, a preview) or for a hand the catalogue does not list, the hand wears its
    // list's default skin: the manager would have nothing to answer from.
    if (foundation::SkinsManager* manager = _skinsManager.TryGet(); manager && manager->GetSkinConfigList(handId))
        ApplySkin(manager->GetSkinSelectionData(handId).SkinId.value_or(""));
    else
        ApplySkin("");
    foundation::Hub::SelectedSkinChanged.Subscribe(this, [this](const foundation::SkinSelectionData& data) {
        if (data.EntityId == _handConfig->Id())
            ApplySkin(data.SkinId.value_or(""));
    });
}

void HandSkinChanger::ApplySkin(std::string_view skinId) {
    const auto skin = engine::RefCast<foundation::HandSkinConfig>(_skinList->GetById(skinId));
    if (const foundation::HandSkinConfig* config = skin.TryGet(); config && config->Material())
        _renderer->SetMaterialAsset(config->Material());
}

}  // namespace gameplay
