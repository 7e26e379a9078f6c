// The pet shop: a full-screen lobby window listing every pet, with the selected pet turning in its preview and the
// upgrade menu of its attack and health under it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "metagame/collections/pet_item.h"
#include "metagame/collections/pet_upgrade_menu.h"
#include "world/pets/pet_previews.h"

namespace metagame {

/// Opens and closes on `Hub::TogglePetShop`. A press on an owned pet selects it, on a pet whose level is reached
/// unlocks it for a Vovodo or a rewarded video and selects it; the choice of going without a pet hides the preview
/// and the upgrade menu. Everything it changes lies in the player record behind `PetsManager`.
class PetShop final : public engine::Component {
public:
    /// Wait between the press on a pet and the video's request, so the press's own feedback plays first.
    static constexpr double kAdRequestDelay = 0.05;  // seconds of game time

    void Describe(engine::Fields& fields) override;

    void Toggle(bool state);
    void ReviseState();
    void ReviseItemsState();
    void ReviseUpgradeMenuState();
    void RevisePreviewState();
    void ReviseIndicatorsStates();
    void SetItemState(PetItem& item);
    void SetItemIndicatorState(PetItem& item);

    static bool IsSelected(const PetItem& item);
    static bool IsAvailable(const PetItem& item);
    static bool IsAvailableForVovodo(const PetItem& item);
    static bool IsAvailableForAd(const PetItem& item);
    static bool IsNew(const PetItem& item);
    /// No pet is worn: the player chose to go without one, or never chose.
    bool NoPetSelected() const;

    void SelectItem(PetItem& item);
    void SelectItemForVovodo(PetItem& item);
    void SelectItemForAd(PetItem& item);
    void OnRewardedVideoAdRewarded();
    void SelectNoPetsItem();
    void OnZuvadarChanged(int64_t value);
    void OnSoftCurrencyChanged(int64_t value);

    bool IsActive() const { return _isActive; }
    const std::vector<engine::Ref<PetItem>>& Items() const { return _items; }
    PetItem* SelectedItem() const { return _selectedItem.TryGet(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowAdWithDelay(double delay);
    void ShowPreviewOf(const PetItem& item);

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::SceneObject> _noPetsImageGO;
    engine::Ref<NoPetsItem> _noPetsItem;
    std::vector<engine::Ref<PetItem>> _items;
    engine::Ref<world::PetPreviewChooser> _previewChooser;
    engine::Ref<PetUpgradeMenu> _upgradeMenu;

    bool _isActive = false;
    engine::Ref<PetItem> _selectedItem;
    engine::Ref<PetItem> _selectForAdItem;
    engine::Subscription _zuvadarChagnedEventSub;
};

}  // namespace metagame
