/*
 * Binds skin content to its fields, rejects bad data through checks, and finds skins by a linear
 * scan over their ids. The two lookups part ways on an unknown id: GetById falls back to the
 * default skin, while Contains answers false.
 */
#include "foundation/data/skin_config.h"

#include <algorithm>

namespace foundation {

void SkinConfig::Describe(engine::Fields& fields) {
    fields.Required("id", _id);
    fields.Check(!_id.empty(), "a skin needs an id");
}

void HandSkinConfig::Describe(engine::Fields& fields) {
    // The base call brings in the id and its check; without it a hand skin would keep an empty id
    // and could not be told apart by lookup.
    SkinConfig::Describe(fields);
    fields.Optional("powerIcon", _powerIcon);
    fields.Optional("material", _material);
    fields.Optional("color", _color);
    fields.Optional("texture", _texture);
    fields.Optional("textureAngle", _textureAngle);
}

void SkinConfigList::Describe(engine::Fields& fields) {
    fields.Required("entityId", _entityId);
    fields.Required("defaultSkin", _defaultSkinConfig);
    fields.Required("skins", _skinConfigs);
    fields.Optional("startRandomUnlockPrice", _startRandomUnlockPrice);
    fields.Optional("randomUnlockPriceIncreaseMultiplier", _randomUnlockPriceIncreaseMultiplier);
    fields.Check(!_entityId.empty(), "a skin list needs the id of its hand");
    fields.Check(static_cast<bool>(_defaultSkinConfig), "a skin list needs a default skin");
    fields.Check(!_skinConfigs.empty(), "a skin list is empty");
    fields.Check(std::none_of(_skinConfigs.begin(), _skinConfigs.end(), [](const auto& skin) { return !skin; }),
                 "a skin list has an empty entry");
    fields.Check(_startRandomUnlockPrice >= 0, "startRandomUnlockPrice cannot be negative");
    // Exactly 1 keeps the price flat and 0.5 passes too, lowering it; 0 fails, since it would wipe
    // the price out.
    fields.Check(_randomUnlockPriceIncreaseMultiplier > 0, "randomUnlockPriceIncreaseMultiplier must be positive");
}

engine::Ref<SkinConfig> SkinConfigList::GetById(std::string_view id) const {
    for (const engine::Ref<SkinConfig>& skin : _skinConfigs) {
        if (skin && skin->Id() == id)
            return skin;
    }
    // The default need not be listed in _skinConfigs, so Contains can be false for the very skin
    // returned here.
    return _defaultSkinConfig;
}

bool SkinConfigList::Contains(std::string_view id) const {
    return std::any_of(_skinConfigs.begin(), _skinConfigs.end(),
                       [&](const engine::Ref<SkinConfig>& skin) { return skin && skin->Id() == id; });
}

}  // namespace foundation
