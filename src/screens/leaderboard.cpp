/*
 * Presents an invented leaderboard on which the player climbs according to the kills of the last
 * level. ShowScores is the way in: it ends any running climb, fixes the old and new place and
 * kills, resets the rows, and fills them with the standing before the climb. A timed sequence then
 * slides the rivals down past the player's row, which stays where it is while its numbers count.
 * The rows hold the starting standing throughout the slides, and a single shift of places at the
 * end turns it into the final one. The order of these steps matters, since ending the old climb
 * reads the values that the next step overwrites.
 */
#include "screens/leaderboard.h"

#include <algorithm>
#include <cmath>

#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"
#include "foundation/update/update_system_ext.h"
#include "gameplay/player/stats_tracker.h"

namespace screens {

using foundation::PlayerProfile;

namespace {
/// The gap in score between one made-up rival and the next: 1 to 3 kills.
int32_t RandomScoreStep() {
    return engine::Random::Range(1, 4);
}
}  // namespace

// LeaderboardConfig ------------------------------------------------------------------------------------------------

void LeaderboardConfig::Describe(engine::Fields& fields) {
    fields.Optional("startPlayerPosition", _startPlayerPosition);
    fields.Optional("minPlayerBoost", _minPlayerBoost);
    fields.Optional("maxPlayerBoost", _maxPlayerBoost);
    // Place 0 is kept for a player who has not been ranked yet, so the configured start has to be
    // 1 or more.
    fields.Check(_startPlayerPosition >= 1, "startPlayerPosition must be a place, from 1");
    fields.Check(_minPlayerBoost >= 0 && _minPlayerBoost < _maxPlayerBoost,
                 "minPlayerBoost must be 0 or more and below maxPlayerBoost");
}

int32_t LeaderboardConfig::PlayerBoost() const {
    // The upper bound itself is not drawn, hence the check above that the minimum lies strictly
    // below it.
    return engine::Random::Range(_minPlayerBoost, _maxPlayerBoost);
}

// PlayersNames -----------------------------------------------------------------------------------------------------

void PlayersNames::Describe(engine::Fields& fields) {
    fields.Optional("names", _names);
}

std::string PlayersNames::GetRandomName() const {
    if (_names.empty())
        return kDefaultName;
    // The size is a fitting upper bound because the draw leaves it out, so the last index is the
    // highest possible.
    return _names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_names.size())))];
}

// LeaderboardItem --------------------------------------------------------------------------------------------------

void LeaderboardItem::Describe(engine::Fields& fields) {
    fields.Required("placeText", _placeText);
    fields.Required("nameText", _nameText);
    fields.Required("scoreText", _scoreText);
    fields.Required("normalState", _normalState);
    fields.Required("highlightState", _highlightState);
    fields.Required("rectTransform", _rectTransform);
}

void LeaderboardItem::SetPlace(int32_t place) {
    _place = place;
    _placeText->SetText(std::to_string(place));
}

std::string LeaderboardItem::Nickname() const {
    return _nameText->GetText();
}

void LeaderboardItem::SetNickname(const std::string& nickname) {
    _nickname = nickname;
    _nameText->SetText(nickname);
}

void LeaderboardItem::SetScore(int32_t score) {
    _score = score;
    _scoreText->SetText(std::to_string(score));
}

void LeaderboardItem::ToggleHighlight(bool state) {
    // The two looks exclude each other: one call always switches one on and the other off.
    _normalState->SetActive(!state);
    _highlightState->SetActive(state);
}

void LeaderboardItem::Animate(int32_t startPlace, int32_t endPlace, int32_t startScore, int32_t endScore,
                              float duration) {
    _startPlace = static_cast<float>(startPlace);
    _endPlace = static_cast<float>(endPlace);
    _startScore = static_cast<float>(startScore);
    _endScore = static_cast<float>(endScore);
    _duration = duration;
    // Taken from the same clock that OnSystemUpdate reads. A call during a running count simply
    // starts over with the new values.
    _startAnimTime = foundation::UpdateSystem::TimeTotal;
    _isAnimating = true;
    foundation::UpdateSystemExt::StartUpdate(this);
}

void LeaderboardItem::StopAnimation() {
    if (!_isAnimating)
        return;
    _isAnimating = false;
    foundation::UpdateSystemExt::StopUpdate(this);
}

void LeaderboardItem::OnSystemUpdate(float /*deltaTime*/) {
    const double elapsed = foundation::UpdateSystem::TimeTotal - _startAnimTime;
    // A duration of zero jumps to the end values on the first update.
    const float t = _duration > 0 ? static_cast<float>(elapsed / _duration) : 1.0f;
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    // Fractions are cut off: from place 20 to 15, halfway is 17.5 and shows 17. The last update
    // uses exactly 1, so the end value itself is reached.
    SetPlace(static_cast<int32_t>(_startPlace + (_endPlace - _startPlace) * clamped));
    SetScore(static_cast<int32_t>(_startScore + (_endScore - _startScore) * clamped));
    if (t >= 1)
        StopAnimation();
}

// LeaderboardUI ----------------------------------------------------------------------------------------------------

void LeaderboardUI::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Optional("playersNames", _playersNames);
    fields.Required("itemsParent", _itemsParent);
    fields.Optional("itemsAmount", _itemsAmount);
    fields.Optional("itemsBellowPlayer", _itemsBellowPlayer);
    fields.Required("itemPrefab", _itemPrefab);
    fields.Optional("topPoint", _topPoint);
    fields.Required("bottomPoint", _bottomPoint);
    fields.Optional("spacing", _spacing);
    fields.Optional("startDelay", _startDelay);
    fields.Optional("itemScale", _itemScale);
    fields.Optional("scaleDuration", _scaleDuration);
    fields.Optional("firstScrollDuration", _firstScrollDuration);
    fields.Optional("secondScrollDuration", _secondScrollDuration);
    fields.Method("ShowScores", this, &LeaderboardUI::ShowScores);
    fields.Method("CompleteAnimation", this, &LeaderboardUI::CompleteAnimation);
    fields.Check(_itemsAmount >= 1 && _itemsBellowPlayer >= 0 && _itemsBellowPlayer < _itemsAmount,
                 "the board needs a row for the player, with fewer rows below it than rows in all");
    // Keeps the lower bound of the restart draw in UpdatePlayerData from rising above its upper
    // bound.
    fields.Check(_itemsAmount < kTopRestartPlaceLimit, "itemsAmount must stay below 100");
    fields.Check(_startDelay >= 0 && _scaleDuration >= 0 && _firstScrollDuration >= 0 && _secondScrollDuration >= 0,
                 "durations cannot be negative");
}

void LeaderboardUI::OnCreate() {
    CreateItems();
}

void LeaderboardUI::ShowScores() {
    // Must come before UpdatePlayerData: finishing the old climb writes the final place and kills
    // of that climb, which are about to be replaced.
    CompleteAnimation();
    UpdatePlayerData();
    CreateItems();
    LayOutItems();
    GenerateScores();
    // The kills decide, not the place: a player with new kills but no places gained still gets the
    // sequence, with only the score counting up.
    if (_startScore != _finalScore) {
        StartAnimation();
        return;
    }
    // Without a climb the rows below the player move on from its place at once, as a climb would leave them;
    // otherwise the first of them would share the player's place.
    _placesShifted = false;
    ShiftPlaces();
}

void LeaderboardUI::UpdatePlayerData() {
    // A player at the top has nowhere left to climb and starts again at a random place beyond the
    // number of rows on the board.
    if (PlayerProfile::PlaceInLeaderboard() == 0)
        PlayerProfile::SetPlaceInLeaderboard(_config->StartPlayerPosition());
    else if (PlayerProfile::PlaceInLeaderboard() == 1)
        PlayerProfile::SetPlaceInLeaderboard(engine::Random::Range(_itemsAmount + 1, kTopRestartPlaceLimit));
    engine::Ref<gameplay::StatsTracker> stats = gameplay::StatsTracker::Instance();
    _finalScore = PlayerProfile::Killings();
    // Without the tracker both scores are equal, which also brings the boost to 0 and skips the
    // climb.
    _startScore = stats ? stats->KillingsBeforeLevel : _finalScore;
    _startPlace = PlayerProfile::PlaceInLeaderboard();
    // At most one place for each robot downed, and never above the top.
    int32_t boost = std::clamp(_config->PlayerBoost(), 0, std::max(0, _startPlace - 1));
    // From place 20 with a drawn boost of 8 but only 3 new kills, the player gains 3 places and
    // ends at 17.
    boost = std::clamp(boost, 0, std::max(0, _finalScore - _startScore));
    _currentPlayerBoost = boost;
    _finalPlace = _startPlace - boost;
    // Stored before anything moves, so the result does not depend on the animation being watched
    // to its end. The next showing starts from this place.
    PlayerProfile::SetPlaceInLeaderboard(_finalPlace);
}

void LeaderboardUI::CreateItems() {
    // Adds only the rows still lacking, so calling it again on each showing reuses those already
    // made.
    while (static_cast<int32_t>(_items.size()) < _itemsAmount) {
        engine::SceneObject& row = _itemPrefab->Instantiate(&_itemsParent->Owner());
        auto* item = row.GetComponent<LeaderboardItem>();
        if (!item)
            throw std::runtime_error("LeaderboardUI:: the row template has no LeaderboardItem");
        _items.emplace_back(item);
    }
    // The distance from one row to the next; it has to be known before LaidOutPosition is used.
    if (!_items.empty())
        _pitch = _items.front()->RectTransform().SizeDelta().y + _spacing;
}

engine::Vec2 LeaderboardUI::LaidOutPosition(int32_t index) const {
    // Index 0 is the top row and the last index sits on the bottom point: of 7 rows, row 0 stands
    // 6 pitches above it.
    const float rowsAbove = static_cast<float>(_itemsAmount - 1 - index);
    return _bottomPoint->AnchoredPosition() + engine::Vec2(0, rowsAbove * _pitch);
}

void LeaderboardUI::LayOutItems() {
    for (int32_t i = 0; i < _itemsAmount; ++i) {
        LeaderboardItem& item = Item(i);
        // A count still running would write over the new numbers on its next update. Position and
        // scale are reset too, because a climb leaves the rows slid down.
        item.StopAnimation();
        item.RectTransform().SetAnchoredPosition(LaidOutPosition(i));
        item.Owner().SetLocalScale(engine::Vec3(1));
    }
}

void LeaderboardUI::GenerateScores() {
    // With 7 rows and 2 below the player, the player gets row 4 and the rivals below get rows 5
    // and 6.
    _playerItemId = _itemsAmount - _itemsBellowPlayer - 1;
    const int32_t boost = _currentPlayerBoost;
    for (int32_t i = 0; i < _itemsAmount; ++i)
        Item(i).ToggleHighlight(i == _playerItemId);

    LeaderboardItem& player = Item(_playerItemId);
    player.Owner().SetAsLastSibling();
    player.SetPlace(_startPlace);
    player.SetNickname(PlayersNames::kDefaultName);
    player.SetScore(_startScore);

    auto name = [this] { return _playersNames ? _playersNames->GetRandomName() : PlayersNames::kDefaultName; };
    // Below the player: the first shares the player's starting place, and each falls behind by a few kills.
    int32_t score = _startScore - 1;
    for (int32_t i = _playerItemId + 1; i < _itemsAmount; ++i) {
        LeaderboardItem& item = Item(i);
        item.SetPlace(_startPlace + (i - _playerItemId - 1));
        item.SetNickname(name());
        // The score falls by a few with each row and would go negative for a player with few
        // kills.
        item.SetScore(std::max(0, score));
        score -= RandomScoreStep();
    }
    // The rivals the player overtakes, spread between the player's old and new kills.
    const float low = static_cast<float>(_startScore + 1);
    const float high = static_cast<float>(_finalScore - 1);
    int32_t index = _playerItemId - 1;
    // Goes upward from the row next to the player and stops at the top row, so a boost larger than
    // the rows available leaves the remaining overtaken rivals unseen.
    for (int32_t k = 0; k < boost && index >= 0; ++k, --index) {
        LeaderboardItem& item = Item(index);
        item.SetPlace(_startPlace - 1 - k);
        item.SetNickname(name());
        // From 10 to 15 kills with a boost of 4 the range is 11 to 14, and the rows upward get 11,
        // 11, 12 and 13 after the fraction is cut. The boost is at least 1 inside this loop, so it
        // can divide.
        item.SetScore(static_cast<int32_t>(low + (high - low) * static_cast<float>(k) / static_cast<float>(boost)));
    }
    // The rows still ahead after the climb.
    int32_t place = _startPlace - 1 - boost;
    score = _finalScore;
    // Starts one place ahead of the player's final place and above the final kills, so these
    // rivals remain ahead after the climb.
    for (; index >= 0; --index, --place) {
        score += RandomScoreStep();
        LeaderboardItem& item = Item(index);
        item.SetPlace(place);
        item.SetNickname(name());
        item.SetScore(score);
    }
    // Near the top there are more rows than places: a final place of 2 with three rows left gives
    // 1, 0 and -1, and the last two are hidden.
    for (int32_t i = 0; i < _itemsAmount; ++i)
        Item(i).Owner().SetActive(Item(i).Place() > 0);
}

std::vector<int32_t> LeaderboardUI::ShiftedRows() const {
    std::vector<int32_t> rows;
    // Takes in the overtaken rows and those below the player: with the player in row 4 and a boost
    // of 3 these are 1, 2, 3, 5 and 6. The lower limit of 0 covers a boost larger than the rows
    // above.
    for (int32_t i = std::max(0, _playerItemId - _currentPlayerBoost); i < _itemsAmount; ++i) {
        if (i != _playerItemId && _items[static_cast<size_t>(i)]->Owner().IsActiveSelf())
            rows.push_back(i);
    }
    return rows;
}

void LeaderboardUI::ShiftPlaces() {
    // Reached both from the sequence and from CompleteAnimation; without the flag the rows could
    // move on by two places. Climbing from 20 to 17, the overtaken 17, 18 and 19 become 18, 19 and
    // 20, and the first row below goes from 20 to 21.
    if (_placesShifted)
        return;
    _placesShifted = true;
    for (int32_t i : ShiftedRows())
        Item(i).SetPlace(Item(i).Place() + 1);
}

void LeaderboardUI::StartAnimation() {
    const int32_t boost = _currentPlayerBoost;
    LeaderboardItem& player = Item(_playerItemId);
    _placesShifted = false;
    _animSequence = engine::Tweens::CreateSequence(this);

    auto slide = [this](int32_t index, float pitches, float duration) {
        LeaderboardItem* item = &Item(index);
        // Measured from the laid-out position, not from where the row stands now, so the second
        // slide gives the whole distance of boost plus one.
        const engine::Vec2 to = LaidOutPosition(index) - engine::Vec2(0, pitches * _pitch);
        return engine::Tweens::AnchoredPosition(
            item, [item] { return item->RectTransform().AnchoredPosition(); },
            [item](const engine::Vec2& value) { item->RectTransform().SetAnchoredPosition(value); }, to, duration);
    };

    const float grow = _startDelay;
    _animSequence.Insert(grow, engine::Tweens::Scale(player.Owner(), _itemScale, _scaleDuration));
    const float climb = grow + _scaleDuration + kPauseAfterGrow;
    // The count begins together with the first slide and takes as long, so the player's numbers
    // change while the rivals pass.
    _animSequence.InsertCallback(climb, this, [this] {
        Item(_playerItemId).Animate(_startPlace, _finalPlace, _startScore, _finalScore, _firstScrollDuration);
    });
    for (int32_t i = 0; i < _itemsAmount; ++i) {
        if (i != _playerItemId && Item(i).Owner().IsActiveSelf())
            _animSequence.Insert(climb, slide(i, static_cast<float>(boost), _firstScrollDuration));
    }
    // The overtaken rows go one pitch further, so that they stand right under the player. The rows that were below
    // the player stay where the first slide left them, right under the overtaken: one more pitch would open a gap
    // where the player's row used to stand.
    const float secondSlide = climb + _firstScrollDuration;
    const int32_t lateFrom = _playerItemId - kLateSlideBoost;
    bool lateRows = false;
    for (int32_t i : ShiftedRows()) {
        if (i > _playerItemId)
            continue;
        // After a large enough boost, the overtaken rows nearest the player's row set off after a
        // further pause, while those higher up go first.
        const bool late = boost >= kLateSlideBoost && i >= lateFrom;
        lateRows = lateRows || late;
        const float start = late ? secondSlide + kPauseAfterSlide : secondSlide;
        // With the player in row 4 and a boost of 3, row 1 ends at position 5, right under the
        // player, and row 3 at position 7. Row 5 was already moved to position 8 by the first
        // slide.
        _animSequence.Insert(start, slide(i, static_cast<float>(boost + 1), _secondScrollDuration));
    }
    // If there are late rows, the shift waits until their slide has ended; otherwise it follows
    // the start of the second slide by the two fixed pauses.
    const float shift =
        (lateRows ? secondSlide + kPauseAfterSlide + _secondScrollDuration : secondSlide + kPauseAfterSlide) +
        kPlaceShiftDelay;
    _animSequence.InsertCallback(shift, this, [this] { ShiftPlaces(); });
    _animSequence.Insert(shift, engine::Tweens::Scale(player.Owner(), 1.0f, _scaleDuration));
}

void LeaderboardUI::CompleteAnimation() {
    if (!_animSequence.IsActive())
        return;
    // The sequence is ended before the final values are written, and the row's own count is
    // stopped as well, since it runs on system updates and not in the sequence.
    _animSequence.Complete();
    // The board a finished climb leaves: the player's row at its new place and kills, the overtaken rows below it.
    LeaderboardItem& player = Item(_playerItemId);
    player.StopAnimation();
    player.SetPlace(_finalPlace);
    player.SetScore(_finalScore);
    ShiftPlaces();
}

}  // namespace screens
