/*
 * Keeps small interface components in step with the screen, the clock and taps. The banner strip,
 * the safe-area fitter and the adaptive image look at the screen on each update and act only on a
 * difference, while the timers recompute their time left there and publish a subject when it runs
 * out. Describe binds the fields that content sets, and several components fill an unset reference
 * from their own object. Parts are read through TryGet, so a missing optional part is skipped.
 * Tapped links end in Links, which opens nothing until SetOpener has given it an opener.
 */
#include "foundation/ui/widgets.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/render/render_system.h"
#include "engine/tween/tweens.h"
#include "foundation/hub/hub.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/presentation/haptics.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/util/resolution_detector.h"

namespace foundation {

// The address is checked before the opener, so a rejected address gives the same warning whether
// or not an opener is installed. False covers both refusals as well as a false answer from the
// opener itself.
bool Links::Open(std::string_view url) {
    if (!platform::LinkOpener::IsWebUrl(url)) {
        engine::Log::Warning("Links:: '{}' is not a web address; not opened", url);
        return false;
    }
    if (!_opener) {
        engine::Log::Warning("Links:: no link opener to open {}", url);
        return false;
    }
    return _opener->Open(url);
}

bool Links::OpenStorePage(std::string_view appId) {
    // The store's scheme is not a web address, so this skips Open's check; the address is ours but for the
    // identifier, which is held to letters, digits, dots and underscores so nothing else can ride along.
    const bool plainName = !appId.empty() && std::all_of(appId.begin(), appId.end(), [](char c) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold for bytes above 127.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
    if (!plainName) {
        engine::Log::Warning("Links:: '{}' is not an application identifier; no store page opened", appId);
        return false;
    }
    const std::string url = fmt::format("{}{}", kStorePagePrefix, appId);
    if (!_opener) {
        engine::Log::Warning("Links:: no link opener to open {}", url);
        return false;
    }
    return _opener->Open(url);
}

// BannerBackground --------------------------------------------------------------------------------------------

void BannerBackground::Describe(engine::Fields& fields) {
    fields.Optional("canvas", _canvas);
    fields.Optional("closeButton", _closeButton);
    fields.Optional("rectTransform", _rectTransform);
    fields.Optional("paddingTop", _paddingTop);
    fields.Optional("isAutoUpdateHeight", IsAutoUpdateHeight);
}

// The safe area is recorded before the first sizing, so the next OnUpdate does not repeat the work
// for an unchanged area. Setting _isInitialized lets later calls of OnEnable resize the strip.
void BannerBackground::OnCreate() {
    if (!_rectTransform)
        _rectTransform = Owner().GetComponent<engine::RectTransform>();
    _lastSafeArea = engine::Screen::SafeArea();
    if (engine::Button* button = _closeButton.TryGet())
        button->OnClick().AddListener(this, [this] { OnCloseClicked(); });
    _isInitialized = true;
    UpdateHeight();
}

// Resizes on enabling even when IsAutoUpdateHeight is off; that flag governs only the reaction to
// safe area changes in OnUpdate.
void BannerBackground::OnEnable() {
    if (_isInitialized)
        UpdateHeight();
}

void BannerBackground::OnUpdate() {
    const engine::Rect& area = engine::Screen::SafeArea();
    if (area == _lastSafeArea)
        return;
    // The new area is remembered even when automatic updates are off. A change seen in that state
    // is not replayed later, which is why SetAutoUpdateHeight(true) resizes at once.
    _lastSafeArea = area;
    if (IsAutoUpdateHeight)
        UpdateHeight();
}

void BannerBackground::SetAutoUpdateHeight(bool value) {
    IsAutoUpdateHeight = value;
    if (value)
        UpdateHeight();
}

void BannerBackground::UpdateHeight() {
    // Dividing by the scale factor brings the bottom inset into canvas units, the unit of the
    // banner height and padding; the lower bound prevents division by zero. With an inset of 102,
    // a scale of 3, a banner of 50 and padding of 35, the height is 50 + 35 + 34 = 119.
    float safeBottom = engine::Screen::SafeArea().y / std::max(engine::Canvas::ScaleFactor(), 1e-6f);
    // Height is set before the rectangle is looked up, so it holds the new value even if the strip
    // has no rectangle to resize.
    Height.SetValue(_bannerSizeCalculator.GetBannerHeightInCanvasUnits(_canvas.TryGet()) + _paddingTop + safeBottom);
    // A banner may load while the strip has never been shown (a player free of advertisements): it is sized all the
    // same, before its create has run.
    if (!_rectTransform)
        _rectTransform = Owner().GetComponent<engine::RectTransform>();
    engine::RectTransform* rect = _rectTransform.TryGet();
    if (!rect) {
        engine::Log::Error("{}no rectangle to size the banner strip", LogPrefix());
        return;
    }
    rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, Height.Value());
}

// A tap on the close button leaves the strip visible and asks the manager for the no-ads offer,
// with no close callback. Without a manager the tap does nothing.
void BannerBackground::OnCloseClicked() {
    if (engine::Ref<UIManager> manager = UIManager::Instance())
        manager->ShowPopup(PopupNames::NoAdsOfferPopup, nullptr);
}

// ClampedSafeArea ---------------------------------------------------------------------------------------------

void ClampedSafeArea::Describe(engine::Fields& fields) {
    fields.Optional("conformX", _conformX);
    fields.Optional("conformY", _conformY);
    fields.Optional("clampedAnchorMin", _clampedAnchorMin);
    fields.Optional("clampedAnchorMax", _clampedAnchorMax);
    fields.Optional("logging", _logging);
}

void ClampedSafeArea::OnCreate() {
    _panel = Owner().GetComponent<engine::RectTransform>();
    if (!_panel)
        engine::Log::Error("Cannot apply safe area - no RectTransform found on {}", ObjectName());
}

// Each component is repaired separately: a bad position becomes 0 and a bad size becomes the full
// screen extent. This also matters to Refresh, because NaN never equals itself and an unrepaired
// value would defeat its comparison with the last area.
engine::Rect ClampedSafeArea::GetFixedSafeArea() const {
    engine::Rect area = ResolutionDetector::SafeArea;
    if (!std::isfinite(area.x))
        area.x = 0;
    if (!std::isfinite(area.y))
        area.y = 0;
    if (!std::isfinite(area.width))
        area.width = static_cast<float>(ResolutionDetector::ScreenWidth);
    if (!std::isfinite(area.height))
        area.height = static_cast<float>(ResolutionDetector::ScreenHeight);
    return area;
}

void ClampedSafeArea::Refresh() {
    if (!_panel)
        return;
    engine::Rect area = GetFixedSafeArea();
    engine::Vec2 screen(static_cast<float>(ResolutionDetector::ScreenWidth),
                        static_cast<float>(ResolutionDetector::ScreenHeight));
    // _applied forces the first pass through, since the stored defaults could happen to match the
    // first reading and the anchors would then never be set.
    if (_applied && area == _lastSafeArea && screen == _lastScreenSize)
        return;
    _lastSafeArea = area;
    _lastScreenSize = screen;
    _applied = true;
    // Apply divides by both extents, so neither may be zero. The size has already been stored, so
    // this case is left alone until the area or screen size changes.
    if (screen.x <= 0 || screen.y <= 0)
        return;
    Apply(area, screen.x, screen.y);
}

// Anchors are fractions of the screen. On a height of 2000, an area with y = 100 and height 1800
// gives vertical anchors of 0.05 and 0.95. An axis that does not conform uses 0 and the full
// extent, so it spans 0 to 1 before the configured limits apply.
void ClampedSafeArea::Apply(const engine::Rect& area, float screenWidth, float screenHeight) {
    engine::RectTransform* panel = _panel.TryGet();
    if (!panel)
        return;
    float x = _conformX ? area.x : 0;
    float y = _conformY ? area.y : 0;
    float w = _conformX ? area.width : screenWidth;
    float h = _conformY ? area.height : screenHeight;
    // std::clamp requires its lower bound not to exceed its upper one, so the configured minimum
    // must be at most 1 on each axis, and the configured maximum below must be at least 0.
    engine::Vec2 min(std::clamp(x / screenWidth, _clampedAnchorMin.x, 1.0f),
                     std::clamp(y / screenHeight, _clampedAnchorMin.y, 1.0f));
    engine::Vec2 max(std::clamp((x + w) / screenWidth, 0.0f, _clampedAnchorMax.x),
                     std::clamp((y + h) / screenHeight, 0.0f, _clampedAnchorMax.y));
    panel->SetAnchors(min, max);
    if (_logging)
        engine::Log::Info("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                          ObjectName(), x, y, w, h, screenWidth, screenHeight);
}

// AdaptiveImage -----------------------------------------------------------------------------------------------

void SpriteVariant::Describe(engine::Fields& fields) {
    fields.Required("aspectRatio", AspectRatio);
    fields.Required("sprite", Sprite);
}

void AdaptiveImage::Describe(engine::Fields& fields) {
    fields.Required("image", _image);
    fields.Optional("defaultSprite", _defaultSprite);
    fields.Optional("sprites", _sprites);
}

// Picks the largest AspectRatio that does not exceed the screen's, whatever the order of the list;
// among equal ratios the first listed wins. With variants at 0.5 and 0.75, a ratio of 0.6 picks
// the 0.5 one, and 0.4 falls back to the default.
std::string AdaptiveImage::Choose(float ratio) const {
    const SpriteVariant* best = nullptr;
    for (const SpriteVariant& variant : _sprites) {
        if (variant.AspectRatio <= ratio && (!best || variant.AspectRatio > best->AspectRatio))
            best = &variant;
    }
    return best ? best->Sprite : _defaultSprite;
}

void AdaptiveImage::Refresh() {
    engine::Image* image = _image.TryGet();
    float height = engine::Screen::Height();
    if (!image || height <= 0)
        return;
    std::string sprite = Choose(engine::Screen::Width() / height);
    // This runs on every update, so the sprite is set only when its name differs. An empty choice
    // keeps the picture already shown.
    if (sprite != image->SpriteName() && !sprite.empty())
        image->SetSprite(sprite);
}

// DateTimer ---------------------------------------------------------------------------------------------------

void DateTimer::Describe(engine::Fields& fields) {
    fields.Optional("timerText", _timerText);
    fields.Optional("timeFormat", _timeFormat);
    fields.Optional("fillImage", _fillImage);
}

// Moving time forward by a span is done by moving the start back by it: a span of 3600 seconds
// takes 3600 off the time left. If the result is not finite, the lowest double replaces it, which
// makes the elapsed time enormous and expires a running timer at its next Evaluate.
void DateTimer::OnCreate() {
    Hub::MoveTimeCheatUsed.Subscribe(this, [this](const TimeSpan& span) {
        double moved = _startTime - static_cast<double>(span.count());
        _startTime = std::isfinite(moved) ? moved : std::numeric_limits<double>::lowest();
    });
}

void DateTimer::SetDuration(TimeSpan duration) {
    SetDuration(duration, duration);
}

// Back-dates the start so that the time already used counts as elapsed: a duration of 100 with 30
// left starts 70 seconds ago. Evaluate runs at once, so a time left of zero or less publishes
// TimerExpired inside this call; subscribe beforehand to hear it.
void DateTimer::SetDuration(TimeSpan duration, TimeSpan timeLeft) {
    _isExpired = false;
    _duration = static_cast<double>(duration.count());
    _startTime = engine::Time::WallNow() - (_duration - static_cast<double>(timeLeft.count()));
    Evaluate();
    Display();
}

void DateTimer::OnUpdate() {
    Evaluate();
    Display();
}

// _isExpired starts true, so nothing is published before the first SetDuration, and it then limits
// each run to one publication. Time left is derived from the wall clock rather than summed from
// frames, so time spent without updates still counts.
void DateTimer::Evaluate() {
    if (_isExpired)
        return;
    _timeLeft = _duration - (engine::Time::WallNow() - _startTime);
    if (_timeLeft > 0)
        return;
    // The state is settled before publishing, so a subscriber sees an expired timer with zero left
    // and may call SetDuration to start again; the Display that follows then shows the new run.
    _isExpired = true;
    _timeLeft = 0;
    TimerExpired.Publish();
}

void DateTimer::Display() {
    if (engine::Text* label = _timerText.TryGet())
        label->SetText(Format(_timeLeft, _timeFormat));
    // The fill grows as time passes: with 25 of 100 seconds left it is 0.75. A zero duration
    // counts as complete, which also avoids dividing by zero.
    if (engine::Image* fill = _fillImage.TryGet())
        fill->SetFillAmount(_duration > 0 ? static_cast<float>(1 - _timeLeft / _duration) : 1.0f);
}

// Negative input counts as zero and fractions are dropped. 3725 seconds in "hh':'mm':'ss" gives
// "01:02:05". Hours wrap at 24, so 90061 seconds shows "01" for hh, and the full day appears only
// if the format has a d.
std::string DateTimer::Format(double seconds, const std::string& format) {
    auto total = static_cast<int64_t>(std::floor(std::max(seconds, 0.0)));
    int64_t days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, secs = total % 60;
    std::string out;
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        if (c == '\'') {
            // Text between quotes is copied as it stands, so letters such as d or h can appear as
            // units. If the closing quote is missing, the rest of the format is taken as literal.
            size_t end = format.find('\'', i + 1);
            out += format.substr(i + 1, (end == std::string::npos ? format.size() : end) - i - 1);
            i = end == std::string::npos ? format.size() : end + 1;
            continue;
        }
        // Repeated letters are consumed together: one prints the bare number, two or more pad it
        // to two digits. Three or more add no further padding.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        // Minus one marks a character that is not a time letter, which is then copied as often as
        // it occurs. Real values cannot collide with it because total is never negative.
        int64_t value = c == 'd' ? days : c == 'h' ? hours : c == 'm' ? minutes : c == 's' ? secs : -1;
        if (value < 0)
            out.append(run, c);
        else
            out += run >= 2 ? fmt::format("{:02}", value) : fmt::format("{}", value);
        i += run;
    }
    return out;
}

// TimerUI -----------------------------------------------------------------------------------------------------

void TimerUI::Describe(engine::Fields& fields) {
    fields.Optional("timerImage", _timerImage);
    fields.Optional("timerText", _timerText);
}

// Replaces any countdown in progress and releases a hold. A duration of zero or less does not
// expire here; that happens on the next update that runs.
void TimerUI::StartCountdown(float duration) {
    _timer = duration;
    _duration = duration;
    _timerActive = true;
    _held = false;
    Display();
}

// Time is taken off frame by frame, and a held countdown skips the subtraction, so it resumes with
// exactly the time it had when held.
void TimerUI::OnUpdate() {
    if (!_timerActive || _held)
        return;
    _timer -= engine::Time::DeltaTime();
    Display();
    if (_timer > 0)
        return;
    TimerExpired.Publish();
    StopCountdown();
}

// The fill drains from 1 to 0, the reverse of DateTimer. Rounding up makes 2.1 seconds read as 3,
// so the label reaches 0 only when the time is really out.
void TimerUI::Display() {
    if (engine::Image* image = _timerImage.TryGet())
        image->SetFillAmount(_duration > 0 ? std::max(_timer, 0.0f) / _duration : 0.0f);
    if (engine::Text* label = _timerText.TryGet())
        label->SetText(fmt::format("{}", static_cast<int>(std::ceil(std::max(_timer, 0.0f)))));
}

// ResizableText, Indication, ShineAnimation, PauseTweenersOnState --------------------------------------------

void ResizableText::Describe(engine::Fields& fields) {
    fields.Required("text", _text);
    fields.Optional("symbolLength", _symbolLength);
    fields.Optional("rectTransform", _rectTransform);
}

void ResizableText::SetText(const std::string& text) {
    if (engine::Text* label = _text.TryGet())
        label->SetText(text);
    engine::RectTransform* rect =
        _rectTransform ? _rectTransform.TryGet() : Owner().GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Log::Error("{}no rectangle to size", LogPrefix());
        return;
    }
    size_t characters = 0;
    // Counts UTF-8 characters rather than bytes by skipping continuation bytes, whose top two bits
    // are 10. An accented letter stored in two bytes counts once, so a three-character text with
    // one such letter is 60 wide at a symbol length of 20.
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80 ? 1 : 0;
    rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, _symbolLength * static_cast<float>(characters));
}

void Indication::Describe(engine::Fields& fields) {
    fields.Required("indicator", _indicator);
    fields.Optional("animation", _animation);
    fields.Optional("originalScale", _originalScale);
}

// The indicator is switched, but the scale is restored on this component's own object. The tweener
// is stopped before that, so it is no longer running when the original scale is written back.
void Indication::ToggleIndication(bool state) {
    if (engine::SceneObject* indicator = _indicator.TryGet())
        indicator->SetActive(state);
    ABTweener* animation = _animation.TryGet();
    if (state) {
        if (animation)
            animation->DoB();
        return;
    }
    if (animation)
        animation->Stop();
    Owner().SetLocalScale(_originalScale);
}

void ShineAnimation::Describe(engine::Fields& fields) {
    fields.Required("line", _line);
    fields.Optional("startPos", _startPos);
    fields.Optional("endPos", _endPos);
    fields.Optional("duration", _duration);
    fields.Optional("interval", _interval);
}

// Each cycle sweeps the line to _endPos, rests there for the interval and restarts; the default
// values make a two-second cycle. The loop has no end of its own, and its callbacks hold the
// line's plain pointer, so the line must outlive the sequence.
void ShineAnimation::OnEnable() {
    engine::RectTransform* line = _line.TryGet();
    if (!line)
        return;
    line->SetAnchoredPosition(_startPos);
    engine::Sequence sequence = engine::Tweens::CreateSequence(this);
    sequence.Append(engine::Tweens::AnchoredPosition(
                        line, [line] { return line->AnchoredPosition(); },
                        [line](const engine::Vec2& value) { line->SetAnchoredPosition(value); }, _endPos, _duration)
                        .SetEase(engine::Ease::Linear));
    sequence.AppendInterval(_interval);
    sequence.SetLoops(-1, engine::LoopType::Restart);
}

// Uses the same key that was given to CreateSequence. Without this the endless loop would keep
// running, and the next OnEnable would add a second one moving the same line.
void ShineAnimation::OnDisable() {
    engine::Tweens::Kill(this);
}

void PauseTweenersOnState::Describe(engine::Fields& fields) {
    fields.Optional("animation", _animation);
}

// Acts on the object set in content, or on this component's own object when none is set; OnDisable
// makes the same choice so that both address the same tweens.
void PauseTweenersOnState::OnEnable() {
    engine::Tweens::Play(_animation ? _animation.TryGet() : &Owner());
}

void PauseTweenersOnState::OnDisable() {
    engine::Tweens::Pause(_animation ? _animation.TryGet() : &Owner());
}

// LookAtCamera ------------------------------------------------------------------------------------------------

void TrackTargetUI::Describe(engine::Fields& fields) {
    fields.Required("markerParent", _markerParent);
    fields.Required("targetMarker", _targetMarker);
    fields.Optional("camera", _camera);
}

void TrackTargetUI::TrackPosition(const engine::Vec3& worldPosition) {
    engine::Camera main = engine::RenderSystem::MainCamera();
    engine::Vec3 screen = worldPosition;
    // A separate camera is converted using the main camera's screen size, so both branches yield
    // points on the same screen scale.
    if (const engine::SceneCamera* camera = _camera.TryGet())
        screen = camera->ToCamera(main.screenSize).WorldToScreenPoint(worldPosition);
    else
        screen = main.WorldToScreenPoint(worldPosition);
    PlaceAtScreenPoint(engine::Vec2(screen));
}

void TrackTargetUI::TrackTarget(const engine::RectTransform& target) {
    PlaceAtScreenPoint(target.ScreenRect().Center());
}

void TrackTargetUI::PlaceAtScreenPoint(const engine::Vec2& screenPoint) {
    engine::RectTransform* parent = _markerParent.TryGet();
    engine::RectTransform* marker = _targetMarker.TryGet();
    if (parent && marker)
        PlacePivotAtScreenPoint(*marker, *parent, screenPoint);
}

void TrackTargetUI::PlacePivotAtScreenPoint(engine::RectTransform& rect, const engine::RectTransform& parent,
                                            const engine::Vec2& screenPoint) {
    const engine::Vec2 local = parent.ScreenToLocal(screenPoint);
    // The pivot goes to that point of the parent: remove the anchors' reference point.
    const engine::Rect area = parent.LocalRect();
    // Finds where the anchors sit in the parent's local space, since an anchored position is
    // measured from there. With a parent running from -50 to 50 and both anchors at 0, the
    // reference is -50, so a local x of 20 needs an anchored x of 70. When the anchors are apart,
    // the pivot picks the point between them.
    const engine::Vec2 anchorMin = area.Min() + rect.AnchorMin() * area.Size();
    const engine::Vec2 anchorMax = area.Min() + rect.AnchorMax() * area.Size();
    rect.SetAnchoredPosition(local - (anchorMin + (anchorMax - anchorMin) * rect.Pivot()));
}

void LookAtCamera::Describe(engine::Fields& fields) {
    fields.Required("camera", _camera);
    fields.Optional("inverse", _inverse);
    fields.Optional("useDirectionX", _useDirectionX);
    fields.Optional("useDirectionY", _useDirectionY);
    fields.Optional("useDirectionZ", _useDirectionZ);
}

// The one step that LookWithCamera replaces; the axis switches, normalising and inversion in
// OnLateUpdate apply to both.
engine::Vec3 LookAtCamera::Direction(const engine::SceneObject& camera) const {
    return camera.Position() - Owner().Position();
}

void LookAtCamera::OnLateUpdate() {
    engine::SceneObject* camera = _camera.TryGet();
    if (!camera)
        return;
    engine::Vec3 direction = Direction(*camera);
    // Axes are dropped before normalising, so the result still has unit length: (3, 5, 4) without
    // Y becomes (3, 0, 4) and then (0.6, 0, 0.8).
    direction = {_useDirectionX ? direction.x : 0, _useDirectionY ? direction.y : 0, _useDirectionZ ? direction.z : 0};
    float length = glm::length(direction);
    // With no usable direction, such as a camera at the same position or all axes off, the object
    // keeps its present facing and the division by zero is avoided.
    if (length <= engine::math::kEpsilon)
        return;
    direction /= length;
    Owner().SetForward(_inverse ? -direction : direction);
}

// Buttons and links -------------------------------------------------------------------------------------------

void ResponseBtn::Describe(engine::Fields& fields) {
    fields.Optional("button", _button);
    fields.Optional("enableVibro", _enableVibro);
    fields.Optional("enableSound", _enableSound);
    fields.Optional("sound", _sound);
    fields.Method("PlayResponse", this, &ResponseBtn::PlayResponse);
}

void ResponseBtn::OnCreate() {
    if (!_button)
        _button = Owner().GetComponent<engine::Button>();
    if (engine::Button* button = _button.TryGet())
        button->OnClick().AddListener(this, [this] { PlayResponse(); });
}

// The two switches are honoured only here; calling PlayVibro or PlaySound directly bypasses them.
void ResponseBtn::PlayResponse() {
    if (_enableVibro)
        PlayVibro();
    if (_enableSound)
        PlaySound();
}

void ResponseBtn::PlayVibro() {
    Haptics::Medium();
}

void ResponseBtn::PlaySound() {
    AudioEventExt::PoolPlay(_sound.TryGet());
}

void DisabledStateBtn::Describe(engine::Fields& fields) {
    fields.Optional("offState", _offState);
    fields.Required("button", _button);
}

// Without a button, callers still get a valid event to subscribe to, though nothing in this class
// raises it. The event belongs to the button or to this component, so the reference must not
// outlive its owner.
engine::Event<>& DisabledStateBtn::OnClick() {
    engine::Button* button = _button.TryGet();
    return button ? button->OnClick() : _missing;
}

// Changes only the overlay, which shows when `on` is false; the button itself is not touched, so a
// caller that must ignore taps while off has to check that itself.
void DisabledStateBtn::SetState(bool on) {
    if (engine::SceneObject* off = _offState.TryGet())
        off->SetActive(!on);
}

void ClickLink::Describe(engine::Fields& fields) {
    fields.Optional("button", _button);
    fields.Optional("androidLink", _androidLink);
    fields.Optional("iOSLink", _iOSLink);
    fields.Optional("hideOnIOS", _hideOnIOS);
    fields.Method("Open", this, &ClickLink::Open);
}

// Falls back to a button on the same object. If there is none, no listener is added and Open runs
// only when called directly.
void ClickLink::OnCreate() {
    if (!_button)
        _button = Owner().GetComponent<engine::Button>();
    if (engine::Button* button = _button.TryGet())
        button->OnClick().AddListener(this, [this] { Open(); });
}

void ClickLink::Open() {
    Links::Open(_androidLink);
}

void WEBLinkHandler::Describe(engine::Fields& fields) {
    fields.Required("text", text);
    fields.Optional("canvas", canvas);
}

// An unset canvas is searched for from the parent upwards, and an object without a parent leaves
// it unset. The label's link event supplies the id that OnLink treats as the address.
void WEBLinkHandler::OnStart() {
    if (!canvas) {
        if (engine::SceneObject* parent = Owner().Parent())
            canvas = parent->GetComponentInParent<engine::Canvas>();
    }
    if (engine::Text* label = text.TryGet())
        label->OnLinkClicked().AddListener(this, [this](std::string linkId) { OnLink(linkId); });
}

// An empty id is dropped quietly here; any other goes to Links::Open, which logs and refuses what
// is not a web address.
void WEBLinkHandler::OnLink(const std::string& linkId) {
    if (linkId.empty())
        return;
    Links::Open(linkId);
}

}  // namespace foundation
