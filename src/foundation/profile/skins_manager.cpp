/*
 * Combines the configured skin lists with the unlock, selection and shop entries saved in the
 * player record. The getters for saved entries return copies and append a default entry when none
 * exists, so even a read can change the record; changes to a copy count only once the matching
 * Apply method writes it back. Creation seeds the defaults silently, while unlocking and selecting
 * announce themselves on the hub. Nothing here writes to disk, so changes last only once
 * PlayerProfile saves.
 */
#include "foundation/profile/skins_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/random.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/keyed_entries.h"
#include "foundation/profile/player_profile.h"

namespace foundation {

namespace {

// These three functions supply the keys for finding and replacing saved entries: a skin goes by
// its own id, a selection or shop entry by its entity.
const SavedString& SkinIdOf(const SkinData& data) {
    return data.Id;
}
const SavedString& EntityOfSelection(const SkinSelectionData& data) {
    return data.EntityId;
}
const SavedString& EntityOfShop(const SkinShopData& data) {
    return data.EntityId;
}

}  // namespace

void SkinsManager::Describe(engine::Fields& fields) {
    fields.Required("skinConfigLists", _skinConfigLists);
    // The loops below dereference every list without a test, so an empty entry has to be refused
    // here.
    fields.Check(std::none_of(_skinConfigLists.begin(), _skinConfigLists.end(), [](const auto& list) { return !list; }),
                 "the skin catalogue has an empty entry");
}

void SkinsManager::OnCreate() {
    VerifySkinDatas();
}

void SkinsManager::VerifySkinDatas() {
    for (const engine::Ref<SkinConfigList>& list : _skinConfigLists) {
        const std::string& defaultId = list->DefaultSkin()->Id();
        SkinData skin = GetSkinData(defaultId);
        // Runs only while the default skin is still locked, so a selection the player makes later
        // survives the next start. ApplySkinData is used instead of UnlockSkin, which keeps this
        // seeding off the hub.
        if (!skin.Unlocked) {
            skin.Unlocked = true;
            ApplySkinData(skin);
            SkinSelectionData selection = GetSkinSelectionData(list->EntityId());
            selection.SkinId = defaultId;
            ApplySkinSelectionData(selection);
        }
        SkinShopData shop = GetSkinShopData(list->EntityId());
        // Lifts a saved price to the configured start but never lowers it: with a start of 500, a
        // saved 300 becomes 500 and a saved 700 stays.
        if (shop.RandomUnlockPrice < list->StartRandomUnlockPrice()) {
            shop.RandomUnlockPrice = list->StartRandomUnlockPrice();
            ApplySkinShopData(shop);
        }
    }
}

// An unknown id gets a locked entry. The append may reallocate the vector, so references into
// SkinDatas() must not be held across this call.
SkinData SkinsManager::GetSkinData(std::string_view id) {
    std::vector<SkinData>& saved = PlayerProfile::SkinDatas();
    if (SkinData* found = FindEntry(saved, id, &SkinIdOf))
        return *found;
    SkinData fresh{std::string(id), false, 0};
    saved.push_back(fresh);
    return fresh;
}

void SkinsManager::ApplySkinData(const SkinData& data) {
    ReplaceOrAppend(PlayerProfile::SkinDatas(), data, &SkinIdOf);
}

void SkinsManager::ApplySkinSelectionData(const SkinSelectionData& data) {
    ReplaceOrAppend(PlayerProfile::SkinSelectionDatas(), data, &EntityOfSelection);
}

void SkinsManager::ApplySkinShopData(const SkinShopData& data) {
    ReplaceOrAppend(PlayerProfile::SkinShopDatas(), data, &EntityOfShop);
}

// Publishes even when the skin was already unlocked. The id is not looked up in the catalogue, so
// an unknown one gets an entry as well.
SkinData SkinsManager::UnlockSkin(std::string_view id) {
    SkinData skin = GetSkinData(id);
    skin.Unlocked = true;
    ApplySkinData(skin);
    Hub::SkinUnlocked.Publish(skin);
    return skin;
}

void SkinsManager::SelectSkin(std::string_view entityId, std::string_view skinId) {
    std::vector<SkinSelectionData>& saved = PlayerProfile::SkinSelectionDatas();
    if (const SkinSelectionData* current = FindEntry(saved, entityId, &EntityOfSelection)) {
        // Choosing the current skin again neither writes nor announces. A null SkinId equals no
        // text, so even an empty id counts as a change from it.
        if (current->SkinId == std::string(skinId))
            return;
    }
    SkinSelectionData selection{std::string(entityId), std::string(skinId)};
    ApplySkinSelectionData(selection);
    Hub::SelectedSkinChanged.Publish(selection);
}

// Unlike GetSkinData, adds no entry: a skin that was never saved simply counts as locked.
bool SkinsManager::SkinIsUnlocked(std::string_view id) {
    const SkinData* found = FindEntry(PlayerProfile::SkinDatas(), id, &SkinIdOf);
    return found && found->Unlocked;
}

// For callers that cannot continue without a list; the result refers to the catalogue's own
// object, not a copy.
const SkinConfigList& SkinsManager::RequireList(std::string_view entityId) const {
    engine::Ref<SkinConfigList> list = GetSkinConfigList(entityId);
    if (!list)
        throw std::invalid_argument("SkinsManager:: the hand '" + std::string(entityId) + "' has no skin list");
    return *list;
}

SkinSelectionData SkinsManager::GetSkinSelectionData(std::string_view entityId) const {
    std::vector<SkinSelectionData>& saved = PlayerProfile::SkinSelectionDatas();
    if (const SkinSelectionData* found = FindEntry(saved, entityId, &EntityOfSelection))
        return *found;
    // RequireList throws before the append, so an entity without a list leaves no entry behind. An
    // entity with a saved entry never gets this far and needs no list.
    SkinSelectionData fresh{std::string(entityId), RequireList(entityId).DefaultSkin()->Id()};
    saved.push_back(fresh);
    return fresh;
}

SkinShopData SkinsManager::GetSkinShopData(std::string_view entityId) const {
    std::vector<SkinShopData>& saved = PlayerProfile::SkinShopDatas();
    if (const SkinShopData* found = FindEntry(saved, entityId, &EntityOfShop))
        return *found;
    SkinShopData fresh{std::string(entityId), RequireList(entityId).StartRandomUnlockPrice()};
    saved.push_back(fresh);
    return fresh;
}

// Neither checks nor takes the price. When no skin is locked, the choice falls back to the
// default, which is then unlocked and announced again and becomes the selection.
SkinData SkinsManager::UnlockRandomSkin(std::string_view entityId) {
    std::string skinId = ChooseRandomSkin(entityId);
    SkinData skin = UnlockSkin(skinId);
    SelectSkin(entityId, skinId);
    return skin;
}

std::string SkinsManager::ChooseRandomSkin(std::string_view entityId) {
    const SkinConfigList& list = RequireList(entityId);
    // The buffer is a member that outlives the call, so ids from the previous entity must be
    // cleared first.
    _buffer.clear();
    for (const engine::Ref<SkinConfig>& skin : list.AllSkins()) {
        if (!SkinIsUnlocked(skin->Id()))
            _buffer.push_back(skin->Id());
    }
    if (_buffer.empty())
        return list.DefaultSkin()->Id();
    // Relies on Range leaving out its upper bound: with three locked skins the index must be 0, 1
    // or 2.
    return _buffer[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_buffer.size())))];
}

bool SkinsManager::HasLockedSkins(std::string_view entityId) const {
    engine::Ref<SkinConfigList> list = GetSkinConfigList(entityId);
    if (!list)
        return false;
    const auto& skins = list->AllSkins();
    return std::any_of(skins.begin(), skins.end(), [](const auto& skin) { return !SkinIsUnlocked(skin->Id()); });
}

bool SkinsManager::CanBuyRandomSkin(std::string_view entityId) const {
    // The order matters: HasLockedSkins is false for an entity without a list, so GetSkinShopData,
    // which may throw for one, is not reached. A balance equal to the price is enough.
    return HandsManager::IsUnlockedHand(entityId) && HasLockedSkins(entityId) &&
           PlayerProfile::SoftCurrency() >= GetSkinShopData(entityId).RandomUnlockPrice;
}

bool SkinsManager::CanBuyRandomSkin() const {
    return std::any_of(_skinConfigLists.begin(), _skinConfigLists.end(),
                       [this](const auto& list) { return CanBuyRandomSkin(list->EntityId()); });
}

// Searches list by list, so if two lists hold the same id, the first one wins.
engine::Ref<SkinConfig> SkinsManager::GetSkinConfig(std::string_view id) const {
    for (const engine::Ref<SkinConfigList>& list : _skinConfigLists) {
        for (const engine::Ref<SkinConfig>& skin : list->AllSkins()) {
            if (skin->Id() == id)
                return skin;
        }
    }
    return {};
}

engine::Ref<SkinConfig> SkinsManager::GetSelectedSkinConfig(std::string_view entityId) const {
    engine::Ref<SkinConfigList> list = GetSkinConfigList(entityId);
    if (!list)
        return {};
    // The list is known to exist here, so a missing selection is created with the default skin
    // instead of throwing. A null saved id is looked up as empty text.
    return list->GetById(GetSkinSelectionData(entityId).SkinId.value_or(""));
}

// Publishes SkinUnlocked once per listed skin, including those already unlocked, and leaves the
// selections alone.
void SkinsManager::UnlockAllSkins() {
    for (const engine::Ref<SkinConfigList>& list : _skinConfigLists) {
        for (const engine::Ref<SkinConfig>& skin : list->AllSkins())
            UnlockSkin(skin->Id());
    }
}

// Returns an empty Ref for an unknown entity; callers test for it or go through RequireList.
engine::Ref<SkinConfigList> SkinsManager::GetSkinConfigList(std::string_view entityId) const {
    for (const engine::Ref<SkinConfigList>& list : _skinConfigLists) {
        if (list->EntityId() == entityId)
            return list;
    }
    return {};
}

engine::Ref<SkinConfig> SkinsManager::GetDefaultSkinConfig(std::string_view entityId) const {
    engine::Ref<SkinConfigList> list = GetSkinConfigList(entityId);
    return list ? list->DefaultSkin() : engine::Ref<SkinConfig>();
}

}  // namespace foundation
