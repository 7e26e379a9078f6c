// Small interface components the screens put on their objects: the banner strip, the safe-area fitter, timers,
// buttons with feedback, link openers, indicators and looping decorations; and the few helpers that switch, write or
// picture the optional parts a component points at.
#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/presentation/tweener.h"
#include "foundation/records/time_span.h"
#include "foundation/ui/banner_size_calculator.h"
#include "platform/link_opener.h"

namespace foundation {

/// Switches an object on or off; content may leave such a part out, and then there is nothing to switch.
inline void SetActiveIfAny(const engine::Ref<engine::SceneObject>& object, bool state) {
    if (engine::SceneObject* target = object.TryGet())
        target->SetActive(state);
}

/// Writes a label that content may leave out.
inline void SetTextIfAny(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.TryGet())
        label->SetText(value);
}

/// Shows a picture in an image content may leave out; with no picture the image hides rather than showing a plain
/// square.
inline void ShowPictureIfAny(const engine::Ref<engine::Image>& image,
                             const engine::Ref<engine::TextureAsset>& picture) {
    engine::Image* target = image.TryGet();
    if (!target)
        return;
    const engine::TextureAsset* texture = picture.TryGet();
    target->Owner().SetActive(texture != nullptr);
    if (texture)
        target->SetSprite(texture->Sprite());
}

/// Where interface links go: the platform's opener, installed by the app.
class Links {
public:
    static void SetOpener(platform::LinkOpener* opener) { _opener = opener; }
    /// The store page of an application, before its identifier.
    static constexpr std::string_view kStorePagePrefix = "market://details?id=";

    /// Opens `url` when it is a web address and an opener is installed; anything else is logged and dropped.
    static bool Open(std::string_view url);
    /// Hands the store page of the application `appId` to the opener, which sends it to the platform's store where
    /// there is one and refuses it where there is none. An identifier that is not a plain dotted name is dropped.
    static bool OpenStorePage(std::string_view appId);

private:
    static inline platform::LinkOpener* _opener = nullptr;
};

/// The strip behind the advertisement banner: as high as the banner plus padding and the safe area's bottom.
class BannerBackground final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Show() { Owner().SetActive(true); }
    void Hide() { Owner().SetActive(false); }
    void SetAutoUpdateHeight(bool value);
    void UpdateHeight();
    bool IsAutoUpdateHeight = true;
    engine::ReactiveProperty<float> Height;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void OnCloseClicked();

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::RectTransform> _rectTransform;
    float _paddingTop = 35;
    BannerSizeCalculator _bannerSizeCalculator;
    engine::Rect _lastSafeArea;
    bool _isInitialized = false;
};

/// Fits its rectangle's anchors to the device's safe area, refreshed when the area or the screen changes.
class ClampedSafeArea final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// The safe area with non-finite values repaired.
    engine::Rect GetFixedSafeArea() const;
    void Refresh();

protected:
    void OnCreate() override;
    void OnStart() override { Refresh(); }
    void OnUpdate() override { Refresh(); }

private:
    void Apply(const engine::Rect& area, float screenWidth, float screenHeight);

    bool _conformX = true;
    bool _conformY = true;
    engine::Vec2 _clampedAnchorMin{0, 0};
    engine::Vec2 _clampedAnchorMax{1, 1};
    bool _logging = false;
    engine::Ref<engine::RectTransform> _panel;
    engine::Rect _lastSafeArea{};
    engine::Vec2 _lastScreenSize{0};
    bool _applied = false;
};

/// One sprite for screens at least this wide for their height.
struct SpriteVariant {
    float AspectRatio = 0;
    std::string Sprite;
    void Describe(engine::Fields& fields);
};

/// Shows the sprite of the widest variant the screen's shape allows, else the default.
class AdaptiveImage final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// The sprite name for a screen of ratio width / height.
    std::string Choose(float ratio) const;

protected:
    void OnCreate() override { Refresh(); }
    void OnUpdate() override { Refresh(); }

private:
    void Refresh();
    engine::Ref<engine::Image> _image;
    std::string _defaultSprite;
    std::vector<SpriteVariant> _sprites;
};

/// A countdown to a moment of the wall clock, shown in a format; publishes `TimerExpired` once.
class DateTimer final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetDuration(TimeSpan duration);
    void SetDuration(TimeSpan duration, TimeSpan timeLeft);
    /// Formats seconds: hh, mm, ss (and h, m, s, dd, d) with quoted literals ("hh':'mm':'ss").
    static std::string Format(double seconds, const std::string& format);

    double TimeLeftSeconds() const { return _timeLeft; }
    bool IsExpired() const { return _isExpired; }
    engine::Subject<> TimerExpired;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Evaluate();
    void Display();

    engine::Ref<engine::Text> _timerText;
    std::string _timeFormat = "hh':'mm':'ss";
    engine::Ref<engine::Image> _fillImage;
    double _timeLeft = 0;
    bool _isExpired = true;
    double _startTime = 0;
    double _duration = 0;
};

/// A countdown in seconds with a fill and the whole seconds left, rounded up.
class TimerUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void StartCountdown(float duration);
    void StopCountdown() { _timerActive = false; }
    /// Holds a running countdown where it stands, or lets it go on; a new countdown starts unheld.
    void HoldCountdown(bool hold) { _held = hold; }
    bool IsActive() const { return _timerActive; }
    bool IsHeld() const { return _held; }
    engine::Subject<> TimerExpired;

protected:
    void OnUpdate() override;
    void OnDisable() override { StopCountdown(); }

private:
    void Display();
    engine::Ref<engine::Image> _timerImage;
    engine::Ref<engine::Text> _timerText;
    bool _timerActive = false;
    bool _held = false;
    float _timer = 0;
    float _duration = 0;
};

/// A label whose rectangle is as wide as its characters.
class ResizableText final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetText(const std::string& text);

private:
    engine::Ref<engine::Text> _text;
    float _symbolLength = 20;
    engine::Ref<engine::RectTransform> _rectTransform;
};

/// A badge that draws attention with a tweener while on.
class Indication final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void ToggleIndication(bool state);

private:
    engine::Ref<engine::SceneObject> _indicator;
    engine::Ref<ABTweener> _animation;
    engine::Vec3 _originalScale{1};
};

/// A shine that sweeps across its parent again and again while enabled.
class ShineAnimation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::RectTransform> _line;
    engine::Vec2 _startPos{0};
    engine::Vec2 _endPos{0};
    float _duration = 1;
    float _interval = 1;
};

/// Plays the tweens of an object while enabled and pauses them while disabled.
class PauseTweenersOnState final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::SceneObject> _animation;
};

/// Turns its object to face a camera (LookAt) or to look the camera's way (LookWith).
class LookAtCamera : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnLateUpdate() override;
    virtual engine::Vec3 Direction(const engine::SceneObject& camera) const;

    engine::Ref<engine::SceneObject> _camera;
    bool _inverse = false;
    bool _useDirectionX = true;
    bool _useDirectionY = true;
    bool _useDirectionZ = true;
};

/// Looks along the camera's forward direction.
class LookWithCamera final : public LookAtCamera {
protected:
    engine::Vec3 Direction(const engine::SceneObject& camera) const override { return camera.Forward(); }
};

/// A marker placed over a point of the world on request (tutorial pointers); it does not follow anything by itself.
class TrackTargetUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Toggle(bool state) { Owner().SetActive(state); }
    /// Places the marker over `worldPosition` as its camera (the main camera when none is set) sees it.
    void TrackPosition(const engine::Vec3& worldPosition);
    /// Places the marker over the middle of an interface rectangle, which no camera needs to see.
    void TrackTarget(const engine::RectTransform& target);

    /// Moves `rect` so that its pivot lies under a screen point; `parent` is the rectangle its anchors refer to.
    static void PlacePivotAtScreenPoint(engine::RectTransform& rect, const engine::RectTransform& parent,
                                        const engine::Vec2& screenPoint);

private:
    void PlaceAtScreenPoint(const engine::Vec2& screenPoint);

    engine::Ref<engine::RectTransform> _markerParent;
    engine::Ref<engine::RectTransform> _targetMarker;
    engine::Ref<engine::SceneCamera> _camera;
};

/// A button that answers a tap with a medium haptic and, when asked, a sound.
class ResponseBtn final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void PlayResponse();
    void PlayVibro();
    void PlaySound();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Button> _button;
    bool _enableVibro = true;
    bool _enableSound = false;
    engine::Ref<AudioEvent> _sound;
};

/// A button with an overlay for its switched-off look.
class DisabledStateBtn final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    engine::Event<>& OnClick();
    void SetState(bool on);

private:
    engine::Ref<engine::SceneObject> _offState;
    engine::Ref<engine::Button> _button;
    engine::Event<> _missing;
};

/// Opens its web link on a tap.
class ClickLink final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Open();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Button> _button;
    std::string _androidLink;
    std::string _iOSLink;
    bool _hideOnIOS = false;
};

/// Opens the web link a tap lands on in a rich text label; only http and https links are opened.
class WEBLinkHandler final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void OnLink(const std::string& linkId);

protected:
    void OnStart() override;

private:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Canvas> canvas;
};

}  // namespace foundation
