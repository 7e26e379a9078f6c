// Hand skins over the player record: which skins are unlocked, which skin each hand wears, and the price of a
// random skin for each hand, kept consistent with the skin catalogue.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "foundation/data/skin_config.h"
#include "foundation/profile/player_data.h"
#include "foundation/util/singleton.h"

namespace foundation {

/// Unlocks, selects and prices skins, and answers what a hand wears. Queries that need only the record are static.
class SkinsManager final : public Singleton<SkinsManager> {
public:
    void Describe(engine::Fields& fields) override;

    /// The saved entry of a skin; a skin never seen gets {id, locked, 0} in the record.
    static SkinData GetSkinData(std::string_view id);
    static void ApplySkinData(const SkinData& data);
    static void ApplySkinSelectionData(const SkinSelectionData& data);
    static void ApplySkinShopData(const SkinShopData& data);
    /// Marks the skin unlocked and announces it, also when it was unlocked already.
    static SkinData UnlockSkin(std::string_view id);
    /// Stores and announces the hand's skin unless the hand wears it already.
    static void SelectSkin(std::string_view entityId, std::string_view skinId);
    /// False for a skin without an entry; adds nothing to the record.
    static bool SkinIsUnlocked(std::string_view id);

    /// The hand's saved selection; without one, its default skin is stored. The hand needs a skin list.
    SkinSelectionData GetSkinSelectionData(std::string_view entityId) const;
    /// The hand's saved price; without one, its start price is stored. The hand needs a skin list.
    SkinShopData GetSkinShopData(std::string_view entityId) const;
    SkinData UnlockRandomSkin(std::string_view entityId);
    /// A locked skin of the hand chosen uniformly, else its default skin.
    std::string ChooseRandomSkin(std::string_view entityId);
    bool HasLockedSkins(std::string_view entityId) const;
    bool CanBuyRandomSkin(std::string_view entityId) const;
    bool CanBuyRandomSkin() const;
    engine::Ref<SkinConfig> GetSkinConfig(std::string_view id) const;
    template <class T>
    engine::Ref<T> GetSkinConfigOfType(std::string_view id) const {
        return engine::RefCast<T>(GetSkinConfig(id));
    }
    /// What the hand wears: its default skin when the saved skin left the catalogue; empty without a list.
    engine::Ref<SkinConfig> GetSelectedSkinConfig(std::string_view entityId) const;
    void UnlockAllSkins();
    engine::Ref<SkinConfigList> GetSkinConfigList(std::string_view entityId) const;
    engine::Ref<SkinConfig> GetDefaultSkinConfig(std::string_view entityId) const;

protected:
    void OnCreate() override;

private:
    const SkinConfigList& RequireList(std::string_view entityId) const;
    void VerifySkinDatas();

    std::vector<engine::Ref<SkinConfigList>> _skinConfigLists;
    std::vector<std::string> _buffer;
};

}  // namespace foundation
