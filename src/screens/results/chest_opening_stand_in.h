// A plain grid of key chests for the chest stage, standing in for the collections' chest screen until it is built.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/data/chest_config.h"
#include "screens/results/chest_views.h"

namespace screens {

/// One chest of the grid: its button and the label that shows what it gave.
struct ChestSlot {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
    void Describe(engine::Fields& fields);
};

/// Shows one button for each chest of the offer's list, as far as its slots go. A tap on a closed one spends a key,
/// opens the next chest of the list (or its fallback) and credits the loot at once; without keys a tap does nothing.
class ChestOpeningStandIn final : public engine::Component, public IChestOpeningUI {
public:
    void Describe(engine::Fields& fields) override;

    void ResetToInitialState() override;
    void ChooseChestList(int32_t offersCount) override;
    bool HasChests() const override { return _opened < _offered; }
    int32_t CollectedSoftCurrency() const override { return _collectedSoftCurrency; }

    /// The tap on the chest of that slot.
    void OnChestClicked(size_t slot);

protected:
    void OnCreate() override;

private:
    engine::Ref<foundation::ChestSystemConfig> _chestSystemConfig;
    std::vector<ChestSlot> _chests;
    std::string _closedCaption = "OPEN";
    const std::vector<engine::Ref<foundation::ChestConfig>>* _chestList = nullptr;
    std::vector<bool> _isOpen;
    int32_t _offered = 0;
    int32_t _opened = 0;
    int32_t _collectedSoftCurrency = 0;
};

}  // namespace screens
