/*
 * Moves image fills toward targets and arranges pooled bars into rows. A value goes from
 * ProgressBarMultiSegmentUI to a ProgressBarSegment and on to its ProgressBarUI, which either
 * writes the image at once or joins the UpdateSystem pass until the fill arrives.
 * ProgressAnimation stands apart and leaves its timing to engine tweens.
 */
#include "foundation/presentation/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/presentation/tween_ext.h"
#include "foundation/update/update_system.h"

namespace foundation {

namespace {
// The tolerance is one millionth of the larger magnitude, about 7.5e-7 around 0.75. The tiny floor
// keeps it above zero when both values are 0, which the strict less-than would otherwise reject.
bool Approximately(float a, float b) {
    float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8);
}
}  // namespace

void ProgressBarUI::Describe(engine::Fields& fields) {
    fields.Optional("fillSpeed", _fillSpeed);
    fields.Required("progressBar", _progressBar);
}

float ProgressBarUI::Fill() const {
    const engine::Image* image = _progressBar.TryGet();
    return image ? image->FillAmount() : 0;
}

void ProgressBarUI::StartMoving() {
    _moving = true;
    UpdateSystem::StartUpdate(*this);
}

void ProgressBarUI::StopMoving() {
    _moving = false;
    UpdateSystem::StopUpdate(*this);
}

void ProgressBarUI::ProgressChanged(float percentage, bool isInstant) {
    // Dropped first, so a move that this call replaces cannot report its arrival against the new
    // target.
    _callback = nullptr;
    _fillToValue = percentage;
    if (isInstant) {
        if (engine::Image* image = _progressBar.TryGet())
            image->SetFillAmount(percentage);
        return;
    }
    StartMoving();
}

void ProgressBarUI::ProgressChanged(float percentage, std::function<void()> callback) {
    _fillToValue = percentage;
    _callback = std::move(callback);
    StartMoving();
}

void ProgressBarUI::OnSystemUpdate(float deltaTime) {
    engine::Image* image = _progressBar.TryGet();
    if (!image) {
        StopMoving();
        return;
    }
    // At speed 1 and a 0.25 s frame, a fill of 0.5 heading for 0.6 lands on 0.6 exactly, because
    // MoveTowards returns the target once it is within one step.
    float fill = TweenExt::MoveTowards(image->FillAmount(), _fillToValue, _fillSpeed * deltaTime);
    image->SetFillAmount(fill);
    if (!Approximately(image->FillAmount(), _fillToValue))
        return;
    // Leaves the pass before the callback, so IsMoving is already false inside it.
    StopMoving();
    if (_callback)
        _callback();
}

void ProgressBarUI::OnDisable() {
    StopMoving();
}

void ProgressBarSegment::Describe(engine::Fields& fields) {
    fields.Required("progressBar", _progressBar);
}

void ProgressBarSegment::SetValue(float fillAmount, bool isInstant) {
    if (ProgressBarUI* bar = _progressBar.TryGet())
        bar->ProgressChanged(fillAmount, isInstant);
}

void ProgressBarSegment::AttachTo(engine::SceneObject& parent) {
    Owner().SetParent(&parent, true);
    Owner().SetAsLastSibling();
    Owner().SetLocalPose(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    Owner().SetLocalScale(engine::Vec3(1));
}

void ProgressBarSegment::Decommission() {
    if (!IsCommissioned())
        return;
    Owner().SetActive(false);
    PoolingExt::ReturnToPool(*this);
}

void ProgressBarMultiSegmentUI::Describe(engine::Fields& fields) {
    fields.Required("content", _content);
    fields.Required("segmentPrefab", _segmentPrefab);
}

// Grows, zeroes, then shrinks. Going from 2 to 5 pools three segments and zeroes all five; going
// from 5 to 2 zeroes the first two and returns the last three, starting from the end. A negative
// count acts as 0, and without a template or content parent the row cannot grow.
void ProgressBarMultiSegmentUI::SetSegmentCount(int segmentCount) {
    const size_t wanted = static_cast<size_t>(std::max(segmentCount, 0));
    engine::Template* prefab = _segmentPrefab.TryGet();
    engine::SceneObject* content = _content.TryGet();
    while (_segments.size() < wanted && prefab && content) {
        auto& segment = PoolingExt::Pool<ProgressBarSegment>(*prefab);
        segment.SetValue(0, true);
        segment.AttachTo(*content);
        _segments.push_back(&segment);
    }
    for (size_t i = 0; i < std::min(wanted, _segments.size()); ++i)
        _segments[i]->SetValue(0, true);
    while (_segments.size() > wanted) {
        _segments.back()->Decommission();
        _segments.pop_back();
    }
}

// With five segments, a count of 3 fills indices 0 to 2 and empties 3 and 4. A count of 0 or less
// empties the row.
void ProgressBarMultiSegmentUI::FillFirst(int segmentCount, bool fillInstant, bool fillInstantZero) {
    for (size_t i = 0; i < _segments.size(); ++i) {
        if (static_cast<int>(i) < segmentCount)
            _segments[i]->SetValue(1, fillInstant);
        else
            _segments[i]->SetValue(0, fillInstantZero);
    }
}

void ProgressAnimation::Describe(engine::Fields& fields) {
    fields.Optional("duration", _durarion);
    fields.Optional("inverse", _inverse);
    fields.Optional("images", _images);
}

void ProgressAnimation::OnEnable() {
    for (const auto& ref : _images) {
        engine::Image* image = ref.TryGet();
        if (!image)
            continue;
        // Written before the tween starts, so the image does not keep the fill left by an earlier
        // run until the first step.
        image->SetFillAmount(_inverse ? 1.0f : 0.0f);
        engine::Tweens::Float(image, _inverse ? 1.0f : 0.0f, _inverse ? 0.0f : 1.0f, _durarion, [image](float value) {
            image->SetFillAmount(value);
        }).SetEase(engine::Ease::Linear);
    }
}

void ProgressAnimation::OnDisable() {
    for (const auto& ref : _images) {
        if (engine::Image* image = ref.TryGet())
            engine::Tweens::Complete(image);
    }
}

}  // namespace foundation
