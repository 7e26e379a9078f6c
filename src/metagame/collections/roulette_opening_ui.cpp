/*
 * Lays the chest wheel and runs its rolls. ChooseChestList draws all loot up front and deals it to
 * random tiles, so a roll only reveals what the opening queue already holds. Roll then walks that
 * queue with _lootQueueIndex, awaiting one light animation per chest before it takes a key and
 * credits the loot. Landed tiles leave _availableItems, which is the list the light runs over,
 * while _items keeps the full wheel order. Initialize must run before the button can start a roll,
 * and ChooseChestList before there is anything to land on.
 */
#include "metagame/collections/roulette_opening_ui.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/profile/player_profile.h"

namespace metagame {

using foundation::PlayerProfile;

namespace {

void Play(const engine::Ref<foundation::AudioEvent>& sound) {
    if (foundation::AudioEvent* event = sound.TryGet())
        foundation::AudioEventExt::PoolPlay(event);
}

}  // namespace

void RouletteOpeningUI::Describe(engine::Fields& fields) {
    fields.Required("rollButton", _rollButton);
    fields.Required("chestSystemConfig", _chestSystemConfig);
    fields.Required("items", _items);
    fields.Optional("blankLoops", _blankLoops);
    fields.Optional("rollSpeed", _rollSpeed);
    fields.Optional("endDelay", _endDelay);
    fields.Optional("runSound", _runSound);
    fields.Optional("pickSound", _pickSound);
    // StepSeconds divides by this speed; 20 tiles a second makes each step 0.05 seconds.
    fields.Check(_rollSpeed > 0, "rollSpeed must be above 0");
    fields.Check(_endDelay >= 0, "endDelay must not be negative");
    fields.Check(!_items.empty(), "items must list at least one tile");
    fields.Check(std::none_of(_items.begin(), _items.end(), [](const auto& item) { return !item; }),
                 "items has an empty entry");
    // Every chest of a list takes a tile of its own, and every tile shows a chest of this offer.
    fields.Check(!_chestSystemConfig || _chestSystemConfig->ListsHold(_items.size()),
                 "the first-offer, every-third-offer and default chest lists must each hold exactly one chest for "
                 "each of the wheel's tiles");
}

void RouletteOpeningUI::Initialize() {
    _skinsManager = foundation::SkinsManager::Instance();
    for (const engine::Ref<LootItem>& item : _items)
        item->Initialize();
    _rollButton->OnClick().AddListener(this, [this] { StartRoutine(Roll()); });
}

void RouletteOpeningUI::ChooseChestList(int32_t offersCount) {
    _chestList = _chestSystemConfig->ChestListForOffer(offersCount);
    SetupOpeningQueue();
    // Clears the selected look left on tiles by an earlier wheel; the loot just dealt is not
    // touched by it.
    ResetItemsStates();
}

void RouletteOpeningUI::Show() {
    Owner().SetActive(true);
    _rollButton->Owner().SetActive(true);
}

void RouletteOpeningUI::SetupOpeningQueue() {
    _openningQueue.clear();
    // Two working copies of the wheel: _buffer shrinks as chests are dealt, _availableItems only
    // as the light lands.
    _buffer = _items;
    _availableItems = _items;
    for (const engine::Ref<foundation::ChestConfig>& chest : _chestList) {
        if (_buffer.empty())
            break;
        const foundation::LootData loot = OpenChest(*chest);
        // Relies on Range leaving out its upper bound, since an offset equal to the size would
        // point past the last tile.
        const auto picked = _buffer.begin() + engine::Random::Range(0, static_cast<int>(_buffer.size()));
        // Copied out before the erase, which invalidates the iterator. Erasing the tile keeps a
        // second chest from being dealt to it.
        const engine::Ref<LootItem> item = *picked;
        _buffer.erase(picked);
        item->SetLoot(loot);
        _openningQueue.push_back(item);
    }
    _lootQueueIndex = 0;
}

void RouletteOpeningUI::ResetItemsStates() {
    for (const engine::Ref<LootItem>& item : _items)
        item->SetState(LootItemState::Default);
}

foundation::LootData RouletteOpeningUI::OpenChest(foundation::ChestConfig& chest) const {
    return _chestSystemConfig->OpenChest(chest);
}

int32_t RouletteOpeningUI::GetStartRollItemIndex() const {
    if (_lootQueueIndex == 0)
        return 0;
    // The queue index already points at the next chest, so the tile landed on last is one before
    // it.
    const engine::Ref<LootItem>& last = _openningQueue[static_cast<size_t>(_lootQueueIndex - 1)];
    const auto lastAt = std::find(_items.begin(), _items.end(), last);
    const size_t count = _items.size();
    const size_t from = static_cast<size_t>(lastAt - _items.begin());
    // Walks the full wheel from that tile, wrapping at the end, until it meets one still
    // available. With tiles A B C D and B just landed on, A C D remain, C comes next, and the
    // result is 1, its place in the shorter list.
    for (size_t step = 1; step <= count; ++step) {
        const engine::Ref<LootItem>& next = _items[(from + step) % count];
        const auto available = std::find(_availableItems.begin(), _availableItems.end(), next);
        if (available != _availableItems.end())
            return static_cast<int32_t>(available - _availableItems.begin());
    }
    return 0;
}

void RouletteOpeningUI::LightTile(int32_t index) {
    // At index 0 there is no earlier tile to darken, so the caller darkens the last tile at the
    // end of each turn.
    if (index > 0)
        _availableItems[static_cast<size_t>(index - 1)]->SetState(LootItemState::Default);
    _availableItems[static_cast<size_t>(index)]->SetState(LootItemState::Highlighted);
}

engine::Routine RouletteOpeningUI::AnimateRollToItem(engine::Ref<LootItem> targetItem, int32_t startIndex) {
    const int32_t count = static_cast<int32_t>(_availableItems.size());
    // The item must still be in the list, because erasing the end iterator is undefined.
    const auto forget = [this](const engine::Ref<LootItem>& item) {
        _availableItems.erase(std::find(_availableItems.begin(), _availableItems.end(), item));
    };
    // With one tile left there is nothing to run round, so it is selected at once, without delay
    // or selection animation.
    if (count == 1) {
        forget(targetItem);
        targetItem->SetState(LootItemState::Selected);
        co_return;
    }
    const double step = StepSeconds();
    // The rest of the turn the light is on.
    for (int32_t k = startIndex; k < count; ++k) {
        if (k > startIndex)
            _availableItems[static_cast<size_t>(k - 1)]->SetState(LootItemState::Default);
        _availableItems[static_cast<size_t>(k)]->SetState(LootItemState::Highlighted);
        co_await engine::Seconds(step);
    }
    _availableItems.back()->SetState(LootItemState::Default);
    // Starts at 1 because the partial turn above counts as the first blank loop: a setting of 2
    // adds one full turn, and 1 or less adds none.
    for (int32_t loop = 1; loop < _blankLoops; ++loop) {
        for (int32_t k = 0; k < count; ++k) {
            LightTile(k);
            co_await engine::Seconds(step);
        }
        _availableItems.back()->SetState(LootItemState::Default);
    }
    // The landing turn stops on the target.
    for (int32_t k = 0; k < count; ++k) {
        if (k > 0)
            _availableItems[static_cast<size_t>(k - 1)]->SetState(LootItemState::Default);
        const engine::Ref<LootItem> tile = _availableItems[static_cast<size_t>(k)];
        if (tile == targetItem) {
            tile->SetState(LootItemState::Selected);
            tile->PlaySelectionAnimation();
            forget(tile);
            co_return;
        }
        tile->SetState(LootItemState::Highlighted);
        co_await engine::Seconds(step);
    }
}

engine::Routine RouletteOpeningUI::Roll() {
    Play(_runSound);
    // Hidden for the whole roll so that a second one can't start over the same queue; Show brings
    // it back.
    _rollButton->Owner().SetActive(false);
    // 5 keys open 3 chests, 2 open 2, and a negative count opens none. With none to open, the end
    // delay still runs and an empty list is published.
    int32_t toOpen = std::clamp(PlayerProfile::Keys(), 0, kMaxOpeningCount);
    _openedLoot.clear();
    while (toOpen > 0 && HasChests()) {
        const engine::Ref<LootItem> target = _openningQueue[static_cast<size_t>(_lootQueueIndex)];
        co_await AnimateRollToItem(target, GetStartRollItemIndex());
        Play(_pickSound);
        // One key goes per landing, from a balance read afresh, so keys gained or spent during the
        // animation are kept.
        PlayerProfile::SetKeys(PlayerProfile::Keys() - 1);
        foundation::Hub::ForceRefreshKeys.Publish();
        _openedLoot.push_back(target->Loot());
        AcquireLoot(target->Loot());
        // Advances only after the landing is settled, since both the target and the next start
        // position are read from this index.
        ++_lootQueueIndex;
        --toOpen;
    }
    co_await engine::Seconds(_endDelay);
    _rollEnd.Publish(_openedLoot);
}

void RouletteOpeningUI::AcquireLoot(const foundation::LootData& loot) {
    screens::CreditLoot(loot);
}

}  // namespace metagame
