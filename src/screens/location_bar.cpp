/*
 * Draws the level cells of the player's current location and sets the two location icons beside
 * them. A refresh first copies the profile and location data into members, then builds and paints
 * the cells from those members, and places the icons last because their positions need the strip's
 * final width. Cells are kept between refreshes, so a shorter location hides the surplus instead
 * of destroying it. Painting compares each cell with the current level and translates its place in
 * the location into the profile's visual level numbering.
 */
#include "screens/location_bar.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/features_manager.h"
#include "foundation/profile/player_profile.h"

namespace screens {

using foundation::PlayerProfile;

namespace {
/// A location without an icon leaves its place empty rather than showing a plain square.
void ShowIcon(engine::Image& image, const foundation::LocationConfig& location) {
    const engine::TextureAsset* icon = location.Icon().TryGet();
    image.Owner().SetActive(icon != nullptr);
    if (icon)
        image.SetSprite(icon->Sprite());
}
}  // namespace

void LocationBarCell::Describe(engine::Fields& fields) {
    fields.Required("mark", _mark);
    fields.Required("image", _image);
    fields.Required("rectTransform", _rectTransform);
}

void LocationBarCell::SetMark(const std::string& sprite) {
    // DisableMark switches off the mark's whole object, so it has to be switched on again here or
    // a reused cell would keep its new sprite hidden.
    _mark->Owner().SetActive(true);
    _mark->SetSprite(sprite);
}

void LocationBarCell::DisableMark() {
    _mark->Owner().SetActive(false);
}

void LocationBarCell::SetColor(const engine::Color& color) {
    _image->SetColor(color);
}

void LocationBarUI::Describe(engine::Fields& fields) {
    fields.Required("locationOrder", _locationOrder);
    fields.Required("currentLocationRect", _currentLocationRect);
    fields.Required("currentLocationIcon", _currentLocationIcon);
    fields.Required("nextLocationRect", _nextLocationRect);
    fields.Required("nextLocationIcon", _nextLocationIcon);
    fields.Optional("locationRectSpacing", _locationRectSpacing);
    fields.Optional("checkmarkSprite", _checkmarkSprite);
    fields.Optional("handSprite", _handSprite);
    fields.Optional("specialLevelSprite", _specialLevelSprite);
    fields.Optional("failSprite", _failSprite);
    fields.Required("cellsParent", _cellsParent);
    fields.Required("cellPrefab", _cellPrefab);
    fields.Optional("completeColor", _completeColor);
    fields.Optional("currentColor", _currentColor);
    fields.Optional("nextColor", _nextColor);
    fields.Optional("normalWidth", _normalWidth);
    fields.Optional("normalCount", _normalCount);
    fields.Optional("smallWidth", _smallWidth);
    // ReadData depends on this check: with no location the upper bound of its clamp would be -1,
    // below the lower bound 0, which std::clamp does not allow.
    fields.Check(_locationOrder && _locationOrder->LocationsCount() > 0, "the location order holds no location");
}

void LocationBarUI::OnCreate() {
    foundation::Hub::LevelLoadingCompleted.Subscribe(this, [this](const foundation::LevelMetaData&) {
        // An inactive bar skips the load, because OnEnable refreshes it when it is shown again.
        if (Owner().IsActiveInHierarchy())
            Refresh();
    });
}

void LocationBarUI::Refresh() {
    ReadData();
    ShowIcon(*_currentLocationIcon, *_currentLocation);
    ShowIcon(*_nextLocationIcon, *_nextLocation);
    BuildCells();
    PlaceIcons();
}

void LocationBarUI::ReadData() {
    const int32_t count = _locationOrder->LocationsCount();
    // A damaged record may hold any index; the bar shows a location of the order whatever it says.
    const int32_t index = std::clamp(PlayerProfile::ActualLocationIndex(), 0, count - 1);
    _currentLocation = _locationOrder->GetLocation(index).TryGet();
    // The order is circular: with three locations, index 0 leads to 1 and index 2 leads back to 0.
    // A single location is its own next one.
    _nextLocation = _locationOrder->GetLocation(index + 1 < count ? index + 1 : 0).TryGet();
    _locationLevelIndex = PlayerProfile::LocationLevelIndex();
    _visualLevelIndex = PlayerProfile::VisualLevelIndex();
    // Cleared before the manager is looked up, so that without a manager no hand marks from an
    // earlier refresh remain.
    _passedHandLevelsIndices.clear();
    _nextHandLevelsIndices.clear();
    if (engine::Ref<foundation::FeaturesManager> features = foundation::FeaturesManager::Instance()) {
        features->GetPassedFeatureLevels(_passedHandLevelsIndices);
        features->GetNextFeatureLevels(_nextHandLevelsIndices);
    }
    _specialLevelIndices.clear();
    // Special levels are stored by their place in the location, while the two hand sets are looked
    // up by visual index. PaintCell has to keep the two numberings apart.
    for (int32_t i = 0; i < _currentLocation->LevelsCount(); ++i) {
        if (_currentLocation->IsSpecialLevel(i))
            _specialLevelIndices.insert(i);
    }
}

void LocationBarUI::BuildCells() {
    const int32_t n = _currentLocation->LevelsCount();
    // The pool only grows. After a location of 12 levels, one of 15 makes three more cells, and a
    // later one of 10 hides the last five.
    while (static_cast<int32_t>(_cells.size()) < n) {
        engine::SceneObject& made = _cellPrefab->Instantiate(&_cellsParent->Owner());
        LocationBarCell* cell = made.GetComponent<LocationBarCell>();
        if (!cell)
            throw engine::ContentError(_cellPrefab->Path() + ": a location bar cell needs a LocationBarCell");
        _cells.push_back(cell);
    }
    // The normal count is inclusive. With the default sizes, 15 levels give cells 35 wide and a
    // strip of 525, while 16 levels give cells 25 wide and a strip of 400.
    const float width = _normalCount >= static_cast<float>(n) ? _normalWidth : _smallWidth;
    // Shown cells all take the first cell's height. The zero covers a location without levels when
    // no cell has been made yet.
    const float height = _cells.empty() ? 0 : _cells.front()->RectTransform().Size().y;
    for (int32_t i = 0; i < static_cast<int32_t>(_cells.size()); ++i) {
        LocationBarCell& cell = *_cells[static_cast<size_t>(i)];
        if (i >= n) {
            cell.Owner().SetActive(false);
            continue;
        }
        cell.Owner().SetActive(true);
        cell.RectTransform().SetSizeWithCurrentAnchors(engine::Axis::Horizontal, width);
        cell.RectTransform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, height);
        PaintCell(cell, i);
    }
    _cellsParent->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, width * static_cast<float>(n));
}

void LocationBarUI::PaintCell(LocationBarCell& cell, int32_t i) const {
    const int32_t current = _locationLevelIndex;
    cell.SetColor(i < current ? _completeColor : (i == current ? _currentColor : _nextColor));
    // Shifts the profile's visual index by the cell's distance from the current level: with visual
    // index 42 at place 3, cell 1 stands for 40 and cell 5 for 44.
    const int32_t visual = _visualLevelIndex + (i - current);
    const std::set<int32_t>& skipped = PlayerProfile::SkippedLevelIndices();
    const bool special = _specialLevelIndices.contains(i);
    const bool wasSkipped = skipped.contains(visual);
    if (i < current) {
        // The order of the tests decides the mark of a passed level. A passed hand level gets the
        // checkmark even if it was skipped, a special level only if it was not, and a plain level
        // that was played gets no mark.
        if (_passedHandLevelsIndices.contains(visual) || (special && !wasSkipped))
            cell.SetMark(_checkmarkSprite);
        else if (wasSkipped)
            cell.SetMark(_failSprite);
        else
            cell.DisableMark();
        return;
    }
    // The current level takes this path too, so its mark still tells what it holds. A level that
    // is both special and a hand level shows the special sprite.
    if (special)
        cell.SetMark(_specialLevelSprite);
    else if (_nextHandLevelsIndices.contains(visual))
        cell.SetMark(_handSprite);
    else
        cell.DisableMark();
}

void LocationBarUI::PlaceIcons() {
    // Reads the width BuildCells has just set, so calling this earlier would place the icons
    // around the previous strip.
    const float half = _cellsParent->Size().x / 2;
    for (auto [rect, sign] : {std::pair{&_currentLocationRect, -1.0f}, std::pair{&_nextLocationRect, 1.0f}}) {
        engine::RectTransform& icon = **rect;
        // The sign mirrors one formula to both sides. A strip 400 wide, spacing 20 and an icon 60
        // wide give 200 + 20 + 30, so the icons go to -250 and 250.
        const float x = sign * (half + _locationRectSpacing + icon.Size().x / 2);
        icon.SetAnchoredPosition({x, icon.AnchoredPosition().y});
    }
}

}  // namespace screens
