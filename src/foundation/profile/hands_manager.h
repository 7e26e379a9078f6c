// The player's hands over the player record: which are unlocked, merged and new, which hand each slot holds and
// held before, and the countdown to the merged-hand offer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "foundation/data/hand_config.h"
#include "foundation/util/singleton.h"

namespace foundation {

/// Left or right hand.
enum class HandSlot { Left, Right };

/// Keeps the hand collection valid and announces its changes. The state lives in the record; operations that
/// change it are static so that any code can call them.
class HandsManager final : public Singleton<HandsManager> {
public:
    void Describe(engine::Fields& fields) override;

    static void UnlockHand(std::string_view id);
    /// Puts `id` in the slot and clears its "new" mark; announces the change only when the slot held another hand.
    static void SelectLeftHand(std::string_view id);
    static void SelectRightHand(std::string_view id);
    static void MergeHand(std::string_view id);
    static bool IsUnlockedHand(std::string_view id);
    static bool IsMergedHand(std::string_view id);
    static bool IsNewHand(std::string_view id);
    static bool IsSelectedHand(std::string_view id);
    static bool HasNewHands();

    /// The first configuration with that id, or an empty ref.
    engine::Ref<HandConfig> GetHandConfig(std::string_view id) const;
    /// The configuration of the slot's selected hand; the slot's default hand when the saved id has none.
    engine::Ref<HandConfig> SelectedHandConfig(HandSlot slot) const;
    const engine::Ref<HandConfigList>& HandsList() const { return _handsList; }
    const engine::Ref<HandConfig>& DefaultHand(HandSlot slot) const {
        return slot == HandSlot::Left ? _defaultLeftHand : _defaultRightHand;
    }

protected:
    void OnCreate() override;

private:
    static void SelectHand(HandSlot slot, std::string_view id);
    void CheckDefaultHands();
    void CheckPreviousHands();
    void OnSlotChanged(HandSlot slot, const std::string& id);
    void OnLevelLoaded();
    void OnLevelStarted();
    void OnLevelComplete();

    engine::Ref<HandConfigList> _handsList;
    engine::Ref<HandConfig> _defaultLeftHand;
    engine::Ref<HandConfig> _defaultRightHand;
    std::string _lastLeftHandId;
    std::string _lastRightHandId;
};

}  // namespace foundation
