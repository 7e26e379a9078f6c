/*
 * Keeps a badge in step with whether the skins manager says a random skin can be bought, asking
 * again on each coin change and skin unlock.
 */
#include "metagame/collections/skin_shop_button.h"

#include "foundation/hub/hub.h"

namespace metagame {

using foundation::Hub;

void SkinShopButton::Describe(engine::Fields& fields) {
    fields.Required("indication", _indication);
}

void SkinShopButton::OnCreate() {
    _skinsManager = foundation::SkinsManager::Instance();
    ReviseState();
    Hub::SoftCurrencyChanged.Subscribe(this, [this](int64_t) { ReviseState(); });
    Hub::SkinUnlocked.Subscribe(this, [this](const foundation::SkinData&) { ReviseState(); });
}

void SkinShopButton::ReviseState() {
    const foundation::SkinsManager* manager = _skinsManager.TryGet();
    // With no manager the badge is switched off.
    _indication->ToggleIndication(manager != nullptr && manager->CanBuyRandomSkin());
}

}  // namespace metagame
