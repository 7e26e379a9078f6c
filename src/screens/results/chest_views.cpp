/*
 * Routes one piece of loot by its type: Currency adds Amount to the soft currency, Skin and Hand
 * unlock by Id without reading Amount, and a value outside these three changes nothing.
 */
#include "screens/results/chest_views.h"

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

}  // namespace screens
