// Builds table assets in code, field by field as content would, and keeps them alive for a test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/data/hand_config.h"
#include "foundation/data/pet_tables.h"
#include "foundation/data/skin_config.h"
#include "foundation/field_setter.h"

namespace foundation::testing {

/// Owns the assets a test builds.
class TableBuilder {
public:
    // T selects the concrete hand class and must derive from both HandConfig and engine::Object.
    // The reference returned points at an asset owned by this builder, so it is good only while
    // the builder lives.
    template <class T = HandConfig>
    engine::Ref<HandConfig> Hand(const std::string& id, bool isSuper = false) {
        T& hand = Keep<T>();
        SetField(hand, "id", id);
        // The name differs from the id on purpose: "Fire" gets the name "Hand Fire", so a lookup
        // that compared names would not find it.
        SetField(hand, "name", "Hand " + id);
        SetField(hand, "isSuper", isSuper);
        return engine::Ref<HandConfig>(&hand);
    }

    engine::Ref<HandConfigList> HandList(std::vector<engine::Ref<HandConfig>> hands) {
        HandConfigList& list = Keep<HandConfigList>();
        SetField(list, "allConfigs", hands);
        return engine::Ref<HandConfigList>(&list);
    }

    engine::Ref<PetConfig> Pet(const std::string& id, int32_t levelToUnlock = 1) {
        PetConfig& pet = Keep<PetConfig>();
        SetField(pet, "id", id);
        SetField(pet, "levelToUnlock", levelToUnlock);
        return engine::Ref<PetConfig>(&pet);
    }

    engine::Ref<PetConfigList> PetList(std::vector<engine::Ref<PetConfig>> pets) {
        PetConfigList& list = Keep<PetConfigList>();
        SetField(list, "allConfigs", pets);
        return engine::Ref<PetConfigList>(&list);
    }

    /// A hand's skin list whose first skin is the default.
    engine::Ref<SkinConfigList> Skins(const std::string& handId, const std::vector<std::string>& skinIds,
                                      int32_t startPrice = 50) {
        std::vector<engine::Ref<SkinConfig>> skins;
        for (const std::string& skinId : skinIds) {
            // Each skin is built as a HandSkinConfig but held as a SkinConfig, because SetField
            // accepts a value only when its type is exactly the field's.
            SkinConfig& skin = Keep<HandSkinConfig>();
            SetField(skin, "id", skinId);
            skins.emplace_back(&skin);
        }
        SkinConfigList& list = Keep<SkinConfigList>();
        SetField(list, "entityId", handId);
        // At least one id is required, since front() of an empty vector is undefined.
        SetField(list, "defaultSkin", skins.front());
        SetField(list, "skins", skins);
        SetField(list, "startRandomUnlockPrice", startPrice);
        return engine::Ref<SkinConfigList>(&list);
    }

    template <class T>
    T& Keep() {
        auto asset = std::make_unique<T>();
        // The reference is taken before the pointer is moved. It stays valid when _assets grows,
        // because only the unique_ptrs move and the asset keeps its heap address.
        T& kept = *asset;
        _assets.push_back(std::move(asset));
        return kept;
    }

private:
    std::vector<std::unique_ptr<engine::Object>> _assets;
};

}  // namespace foundation::testing
