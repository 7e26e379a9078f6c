/*
 * Runs the kit's first scene as two timed sequences. SDKStarter begins loading the game scene with
 * activation held, shows the intro, asks for tracking permission, switches the kit object on and
 * only then releases the scene. IntroAnimationController plays its cards and logos in its own
 * routine, and neither class waits for the other. Both react to being enabled, and a flag in each
 * keeps a second enabling from starting the sequence again.
 */
#include "publisher_kit/sdk_starter.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "platform/kit_services.h"
#include "publisher_kit/parvel_sdk_settings.h"

namespace publisher_kit {
namespace {

constexpr int kIntroFrameRate = 120;
constexpr float kCardStep = 40;
constexpr float kCardDelayStep = 0.04f;
constexpr float kCardStartY = -2000;
constexpr float kLogoStartY = -20;
constexpr double kBeforeLogoSeconds = 0.25;
constexpr double kAfterFadeSeconds = 0.5;

// Eases a share from 0 to 1 with zero slope at both ends; the input must already lie in that
// range. For 0.25 it gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
float SmoothStep(float t) {
    return 3 * t * t - 2 * t * t * t;
}

// The start is read from the panel when the routine begins, so callers place the panel first.
// Easing is applied twice for a sharper middle: a quarter of the way through the time, the panel
// has covered only about 0.066 of the distance.
engine::Routine MovePanel(engine::RectTransform* panel, engine::Vec2 target, float duration) {
    const engine::Vec2 start = panel->AnchoredPosition();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        const float t = std::clamp(duration > 0 ? elapsed / duration : 1.0f, 0.0f, 1.0f);
        panel->SetAnchoredPosition(start + (target - start) * SmoothStep(SmoothStep(t)));
        co_await engine::NextFrame();
    }
    // Lands exactly on the target, and is the whole move when the duration is zero or less,
    // because the loop is then skipped.
    panel->SetAnchoredPosition(target);
}

void SetAlpha(engine::SceneObject& object, float alpha) {
    if (auto* graphic = object.GetComponent<engine::Graphic>()) {
        engine::Color colour = graphic->GetColor();
        colour.a = alpha;
        graphic->SetColor(colour);
    }
}

// The blink object is held as a Ref and looked up only after the fade, so it may be absent; the
// picture is a plain pointer and must stay alive while the routine runs.
engine::Routine FadeIn(engine::SceneObject* picture, engine::Ref<engine::SceneObject> eyeBlink, float duration) {
    picture->SetActive(true);
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        SetAlpha(*picture, std::clamp(duration > 0 ? elapsed / duration : 1.0f, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    SetAlpha(*picture, 1);
    if (engine::SceneObject* blink = eyeBlink.TryGet())
        blink->SetActive(true);
    co_await engine::Seconds(kAfterFadeSeconds);
}

}  // namespace

void SDKStarter::Describe(engine::Fields& fields) {
    // Both references are required because the code below dereferences them without a test.
    fields.Required("parvelSDK", _parvelSDK);
    fields.Required("intro", _intro);
}

void SDKStarter::OnEnable() {
    if (_started)
        return;
    // Set before anything else so that a later disable and enable cannot start a second load.
    _started = true;
    _intro->SetActive(false);
    _asyncOperation = engine::Scenes::LoadAsync(kGameSceneIndex, engine::LoadMode::Single);
    // Activation is held straight after the load is requested; otherwise the game scene could
    // replace this one before the kit is on.
    _asyncOperation->allowActivation = false;
    StartRoutine(Run());
}

// The kit is switched on about 0.5 + 3.5 = 4 seconds after the start. The second wait is a fixed
// time for the permission prompt, not a wait for its answer, so the sequence goes on even if
// nobody replies.
engine::Routine SDKStarter::Run() {
    _intro->SetActive(true);
    co_await engine::Seconds(kIntroSeconds);
    RequestATT();
    co_await engine::Seconds(kPermissionSeconds);
    InitializeParvelSDK();
    _intro->SetActive(false);
    _asyncOperation->allowActivation = true;
}

void SDKStarter::InitializeParvelSDK() {
    engine::SceneObject& kit = *_parvelSDK;
    // The game scene is loaded in Single mode, so a kit object at the root is marked to survive
    // the change before it is activated. One that has a parent is not marked here.
    if (!kit.Parent())
        engine::Scenes::DontDestroyOnLoad(kit);
    kit.SetActive(true);
}

void SDKStarter::RequestATT() {
    // The answer changes nothing here: the services read the permission themselves.
    if (platform::Attribution* attribution = platform::KitServices::Installed().attribution)
        attribution->RequestTrackingAuthorization(this, [](int) {});
}

void IntroAnimationController::Describe(engine::Fields& fields) {
    fields.Optional("cards", _cards);
    fields.Optional("logo", _logo);
    fields.Optional("studioLogo", _studioLogo);
    fields.Optional("cardMoveDuration", _cardMoveDuration);
    fields.Optional("cardMoveDelay", _cardMoveDelay);
    fields.Optional("logoAppearenceDuration", _logoAppearenceDuration);
    fields.Optional("eyeBlink", _eyeBlink);
}

void IntroAnimationController::OnEnable() {
    if (_played)
        return;
    _played = true;
    StartRoutine(Play());
}

engine::Routine IntroAnimationController::Play() {
    engine::Application::SetTargetFrameRate(kIntroFrameRate);
    if (engine::RectTransform* logo = _logo.TryGet()) {
        logo->Owner().SetActive(false);
        logo->SetAnchoredPosition({0, kLogoStartY});
    }
    if (engine::RectTransform* studio = _studioLogo.TryGet())
        studio->Owner().SetActive(false);
    // All cards are parked below before the first one moves, since MovePanel takes its start from
    // the current position.
    for (const auto& card : _cards) {
        if (engine::RectTransform* found = card.TryGet())
            found->SetAnchoredPosition({0, kCardStartY});
    }
    float step = 0;
    float delay = _cardMoveDelay;
    // Cards settle 40 units apart, at 0, -40, -80 and so on, and the waits shrink. With the
    // default delay they are 0.26, 0.22, 0.18 seconds, reaching zero at the eighth card. The moves
    // are not awaited, so a card sets off while the previous one is still sliding. A missing card
    // still uses up its place and its wait.
    for (const auto& card : _cards) {
        if (engine::RectTransform* found = card.TryGet())
            StartRoutine(MovePanel(found, {0, -step}, _cardMoveDuration));
        delay -= kCardDelayStep;
        step += kCardStep;
        co_await engine::Seconds(std::max(0.0f, delay));
    }
    co_await engine::Seconds(kBeforeLogoSeconds);
    if (engine::RectTransform* logo = _logo.TryGet()) {
        logo->Owner().SetActive(true);
        // Made transparent at once so the logo does not show at its old alpha before FadeIn takes
        // over.
        SetAlpha(logo->Owner(), 0);
        StartRoutine(MovePanel(logo, {0, 0}, _logoAppearenceDuration));
        StartRoutine(FadeIn(&logo->Owner(), _eyeBlink, _logoAppearenceDuration));
    }
    ParvelSDKSettings* settings = ParvelSDKSettings::Load();
    if (settings && settings->StudioLogo) {
        if (engine::RectTransform* studio = _studioLogo.TryGet()) {
            // The publisher's picture at its own size, so a logo from the settings is never stretched.
            if (auto* image = studio->Owner().GetComponent<engine::Image>();
                image && !settings->studioLogoSprite.empty()) {
                image->SetSprite(settings->studioLogoSprite);
                // A sprite without a positive size leaves the laid-out size alone, instead of
                // collapsing the picture to nothing.
                if (image->Sprite().size.x > 0 && image->Sprite().size.y > 0)
                    studio->SetSizeDelta(image->Sprite().size);
            }
            StartRoutine(FadeIn(&studio->Owner(), _eyeBlink, _logoAppearenceDuration));
        }
    }
}

}  // namespace publisher_kit
