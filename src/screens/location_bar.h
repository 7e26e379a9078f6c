// The strip of level cells of the current location between the icons of the current and the next location.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/data/level_tables.h"

namespace screens {

/// One level of the strip: a coloured cell with an optional mark.
class LocationBarCell final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    engine::RectTransform& RectTransform() const { return *_rectTransform; }
    void SetMark(const std::string& sprite);
    void DisableMark();
    void SetColor(const engine::Color& color);
    bool HasMark() const { return _mark->Owner().IsActiveSelf(); }
    const std::string& MarkSprite() const { return _mark->SpriteName(); }
    const engine::Color& CellColor() const { return _image->GetColor(); }

private:
    engine::Ref<engine::Image> _mark;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::RectTransform> _rectTransform;
};

/// Cells coloured by done, current and ahead, marked for hand unlocks, special levels and skipped ones. It
/// refreshes whenever it is enabled and after every level load it is active for.
class LocationBarUI final : public engine::Component {
public:
    static constexpr float kDefaultNormalWidth = 35;
    static constexpr float kDefaultNormalCount = 15;
    static constexpr float kDefaultSmallWidth = 25;

    void Describe(engine::Fields& fields) override;
    void Refresh();
    const std::vector<LocationBarCell*>& Cells() const { return _cells; }
    /// The locations whose icons stand left and right of the cells.
    const foundation::LocationConfig* CurrentLocation() const { return _currentLocation; }
    const foundation::LocationConfig* NextLocation() const { return _nextLocation; }

protected:
    void OnCreate() override;
    void OnEnable() override { Refresh(); }

private:
    void ReadData();
    void BuildCells();
    void PlaceIcons();
    void PaintCell(LocationBarCell& cell, int32_t index) const;

    engine::Ref<foundation::LocationOrderConfig> _locationOrder;
    engine::Ref<engine::RectTransform> _currentLocationRect;
    engine::Ref<engine::Image> _currentLocationIcon;
    engine::Ref<engine::RectTransform> _nextLocationRect;
    engine::Ref<engine::Image> _nextLocationIcon;
    float _locationRectSpacing = 20;
    std::string _checkmarkSprite;
    std::string _handSprite;
    std::string _specialLevelSprite;
    std::string _failSprite;
    engine::Ref<engine::RectTransform> _cellsParent;
    engine::Ref<engine::Template> _cellPrefab;
    engine::Color _completeColor{0, 1, 0, 1};
    engine::Color _currentColor{1, 0.92156863f, 0.015686275f, 1};
    engine::Color _nextColor{1, 1, 1, 1};
    float _normalWidth = kDefaultNormalWidth;
    float _normalCount = kDefaultNormalCount;
    float _smallWidth = kDefaultSmallWidth;

    std::vector<LocationBarCell*> _cells;
    const foundation::LocationConfig* _currentLocation = nullptr;
    const foundation::LocationConfig* _nextLocation = nullptr;
    int32_t _locationLevelIndex = 0;
    int32_t _visualLevelIndex = 0;
    std::set<int32_t> _passedHandLevelsIndices;
    std::set<int32_t> _nextHandLevelsIndices;
    std::set<int32_t> _specialLevelIndices;
};

}  // namespace screens
