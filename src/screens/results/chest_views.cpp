#include "screens/results/chest_views.h"

#include <fmt/format.h>

#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"

namespace screens {

using foundation::LootType;

void CreditLoot(const foundation::LootData& loot) {
    switch (loot.Type) {
        case LootType::Currency:
            foundation::PlayerProfile::SetSoftCurrency(foundation::PlayerProfile::SoftCurrency() + loot.Amount);
            return;
        case LootType::Skin:
            foundation::SkinsManager::UnlockSkin(loot.Id);
            return;
        case LootType::Hand:
            foundation::HandsManager::UnlockHand(loot.Id);
            return;
    }
}

std::string LootCaption(const foundation::LootData& loot) {
    switch (loot.Type) {
        case LootType::Currency:
            return fmt::format("+{}", loot.Amount);
        case LootType::Skin:
            return "NEW SKIN";
        case LootType::Hand:
            break;
    }
    const engine::Ref<foundation::HandsManager> hands = foundation::HandsManager::Instance();
    const engine::Ref<foundation::HandConfig> config = hands ? hands->GetHandConfig(loot.Id) : nullptr;
    return config && !config->Name().empty() ? config->Name() : "NEW HAND";
}

}  // namespace screens
