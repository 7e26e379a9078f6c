// The board of kills the game makes up on the device: the player's own row among invented players, and a climb of a
// few places for the robots downed in the last level each time it is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/update/updatable.h"

namespace screens {

/// Where a player new to the board starts, and how many places a showing climbs.
class LeaderboardConfig final : public engine::Asset {
public:
    static constexpr int32_t kDefaultStartPlayerPosition = 1500;
    static constexpr int32_t kDefaultMinPlayerBoost = 3;
    static constexpr int32_t kDefaultMaxPlayerBoost = 10;

    void Describe(engine::Fields& fields) override;
    int32_t StartPlayerPosition() const { return _startPlayerPosition; }
    /// A fresh draw at every read, from the least climb to below the most.
    int32_t PlayerBoost() const;

private:
    int32_t _startPlayerPosition = kDefaultStartPlayerPosition;
    int32_t _minPlayerBoost = kDefaultMinPlayerBoost;
    int32_t _maxPlayerBoost = kDefaultMaxPlayerBoost;
};

/// The names the other rows of the board wear.
class PlayersNames final : public engine::Asset {
public:
    static constexpr const char* kDefaultName = "Player";

    void Describe(engine::Fields& fields) override;
    /// One of the names, or "Player" when there are none.
    std::string GetRandomName() const;
    const std::vector<std::string>& Names() const { return _names; }

private:
    std::vector<std::string> _names;
};

/// One row of the board: place, name and kills, in its normal or highlighted look. It counts its place and score
/// towards new values on the dispatcher's per-frame pass, which it leaves when done or disabled.
class LeaderboardItem final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    int32_t Place() const { return _place; }
    void SetPlace(int32_t place);
    std::string Nickname() const;
    void SetNickname(const std::string& nickname);
    int32_t Score() const { return _score; }
    void SetScore(int32_t score);
    engine::RectTransform& RectTransform() const { return *_rectTransform; }
    void ToggleHighlight(bool state);
    /// Counts from the start values to the end values over `duration` seconds of the dispatcher's clock.
    void Animate(int32_t startPlace, int32_t endPlace, int32_t startScore, int32_t endScore, float duration);
    /// Stops a running count where it stands.
    void StopAnimation();
    bool IsAnimating() const { return _isAnimating; }
    void OnSystemUpdate(float deltaTime) override;

protected:
    void OnDisable() override { StopAnimation(); }

private:
    engine::Ref<engine::Text> _placeText;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _scoreText;
    engine::Ref<engine::SceneObject> _normalState;
    engine::Ref<engine::SceneObject> _highlightState;
    engine::Ref<engine::RectTransform> _rectTransform;
    int32_t _place = 9999;
    std::string _nickname = "player";
    int32_t _score = 999;
    double _startAnimTime = 0;
    float _duration = 0, _startPlace = 0, _endPlace = 0, _startScore = 0, _endScore = 0;
    bool _isAnimating = false;
};

/// The board. Each showing moves the player's saved place up by the climb, fills the rows around the player with
/// made-up rivals that fit, and plays the climb: the player's row grows, counts up, and the rows it overtakes slide
/// below it.
class LeaderboardUI final : public engine::Component {
public:
    static constexpr int32_t kDefaultItemsAmount = 25;
    static constexpr int32_t kDefaultItemsBellowPlayer = 2;
    /// Where the player goes back to after reaching the top: a place from just below the board to this.
    static constexpr int32_t kTopRestartPlaceLimit = 100;  // exclusive
    /// From this climb on, the rows ten and more above the player slide the second time a little later.
    static constexpr int32_t kLateSlideBoost = 10;
    static constexpr float kPauseAfterGrow = 0.5f;    // seconds
    static constexpr float kPauseAfterSlide = 0.5f;   // seconds
    static constexpr float kPlaceShiftDelay = 0.15f;  // seconds

    void Describe(engine::Fields& fields) override;

    /// Moves the player up, builds the board and starts the climb.
    void ShowScores();
    /// Jumps a running climb to the board it ends on.
    void CompleteAnimation();

    const std::vector<engine::Ref<LeaderboardItem>>& Items() const { return _items; }
    int32_t PlayerItemId() const { return _playerItemId; }
    int32_t CurrentPlayerBoost() const { return _currentPlayerBoost; }
    int32_t StartPlace() const { return _startPlace; }
    int32_t FinalPlace() const { return _finalPlace; }
    /// The row pitch: the row template's height and the spacing.
    float Pitch() const { return _pitch; }
    bool IsAnimating() const { return _animSequence.IsActive(); }

protected:
    void OnCreate() override;
    void OnDisable() override { CompleteAnimation(); }

private:
    void UpdatePlayerData();
    void CreateItems();
    void LayOutItems();
    void GenerateScores();
    void StartAnimation();
    LeaderboardItem& Item(int32_t index) { return *_items[static_cast<size_t>(index)]; }
    engine::Vec2 LaidOutPosition(int32_t index) const;
    /// The rows from the farthest one overtaken to the bottom, without the player's.
    std::vector<int32_t> ShiftedRows() const;
    void ShiftPlaces();

    engine::Ref<LeaderboardConfig> _config;
    engine::Ref<PlayersNames> _playersNames;
    engine::Ref<engine::RectTransform> _itemsParent;
    int32_t _itemsAmount = kDefaultItemsAmount;
    int32_t _itemsBellowPlayer = kDefaultItemsBellowPlayer;
    engine::Ref<engine::Template> _itemPrefab;
    engine::Ref<engine::RectTransform> _topPoint;
    engine::Ref<engine::RectTransform> _bottomPoint;
    float _spacing = 5;
    float _startDelay = 0.7f;
    float _itemScale = 1.25f;
    float _scaleDuration = 0.3f;
    float _firstScrollDuration = 0.7f;
    float _secondScrollDuration = 0.2f;

    std::vector<engine::Ref<LeaderboardItem>> _items;
    float _pitch = 0;
    int32_t _playerItemId = 0;
    int32_t _currentPlayerBoost = 0;
    int32_t _startPlace = 0, _finalPlace = 0;
    int32_t _startScore = 0, _finalScore = 0;
    bool _placesShifted = true;
    engine::Sequence _animSequence;
};

}  // namespace screens
