/*
 * Binds C++ presentation, interface, settings and launch types to the strings under which content
 * knows them. Control runs straight down one function that keeps no state of its own, and no call
 * uses the result of another. Types are registered either as components or as assets, and a last
 * call adds a start-up hook. The headers are included for the type definitions that the
 * registration templates take as arguments.
 */
#include "foundation/presentation/presentation_types.h"

#include "engine/content/content.h"
#include "foundation/config/game_settings.h"
#include "foundation/config/launching_manager.h"
#include "foundation/presentation/ab_canvas_fader.h"
#include "foundation/presentation/ab_tweeners.h"
#include "foundation/presentation/animation_events.h"
#include "foundation/presentation/attention_animations.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/presentation/effect_scripts.h"
#include "foundation/presentation/loop_sound.h"
#include "foundation/presentation/music_player.h"
#include "foundation/presentation/progress_bar.h"
#include "foundation/presentation/tween_helpers.h"
#include "foundation/ui/floating_popup.h"
#include "foundation/ui/loading_screens.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/widgets.h"
#include "foundation/util/resolution_detector.h"

namespace foundation {

// A new type needs its own line here, because nothing in this function discovers types by itself.
// Each string repeats the C++ type name exactly, yet the two are separate: renaming a class leaves
// its string, and so the name content uses, unchanged. There is no guard against a second run,
// which would pass every name and the hook again.
void RegisterPresentationTypes() {
    using engine::Content;
    Content::RegisterComponent<ABCanvasFader>("ABCanvasFader");
    Content::RegisterComponent<ABScaler>("ABScaler");
    Content::RegisterComponent<ABRectTrmSizeTweener>("ABRectTrmSizeTweener");
    Content::RegisterComponent<ABMover>("ABMover");
    Content::RegisterComponent<ABAlphaSpriteTweener>("ABAlphaSpriteTweener");
    Content::RegisterComponent<ABLocalMover>("ABLocalMover");
    Content::RegisterComponent<ABAnchoredMover>("ABAnchoredMover");
    Content::RegisterComponent<ABColorTweener>("ABColorTweener");
    Content::RegisterComponent<ABOffsetTweener>("ABOffsetTweener");
    Content::RegisterComponent<ABCurveRotatorZ>("ABCurveRotatorZ");
    // This type and TweenWhileTweening hold their targets as references to ABTweener and Tweener.
    // Those two bases have no entry of their own: ABTweener has pure virtual methods such as DoA,
    // so no object of exactly that type can be created, and a field typed with a base is filled by
    // a concrete tweener.
    Content::RegisterComponent<OnEnableTriggerTweeners>("OnEnableTriggerTweeners");
    Content::RegisterComponent<TweenWhileTweening>("TweenWhileTweening");
    Content::RegisterComponent<Rotator>("Rotator");
    Content::RegisterComponent<ScaleAnimation>("ScaleAnimation");
    Content::RegisterComponent<ShakePositionAnimation>("ShakePositionAnimation");
    Content::RegisterComponent<ShakeRotationAnimation>("ShakeRotationAnimation");
    Content::RegisterComponent<ShakeScaleAnimation>("ShakeScaleAnimation");
    Content::RegisterComponent<VipImproveButtonAnimation>("VipImproveButtonAnimation");
    // SimpleAudioEvent, MusicSettings and, further down, GameSettings are the three types that go
    // through RegisterAsset. The choice of call decides which kind the name stands for, so a new
    // entry must use the one that matches its type.
    Content::RegisterAsset<SimpleAudioEvent>("SimpleAudioEvent");
    Content::RegisterAsset<MusicSettings>("MusicSettings");
    Content::RegisterComponent<AudioObject>("AudioObject");
    Content::RegisterComponent<MusicPlayer>("MusicPlayer");
    Content::RegisterComponent<LoopSoundPlayer>("LoopSoundPlayer");
    Content::RegisterComponent<AudioSync>("AudioSync");
    Content::RegisterComponent<AudioSyncTarget>("AudioSyncTarget");
    Content::RegisterComponent<PlaySound>("PlaySound");
    // A segmented bar needs three of these names together: ProgressBarMultiSegmentUI pools its
    // template as ProgressBarSegment objects, and each segment passes its values on to a
    // ProgressBarUI.
    Content::RegisterComponent<ProgressBarUI>("ProgressBarUI");
    Content::RegisterComponent<ProgressBarSegment>("ProgressBarSegment");
    Content::RegisterComponent<ProgressBarMultiSegmentUI>("ProgressBarMultiSegmentUI");
    Content::RegisterComponent<ProgressAnimation>("ProgressAnimation");
    Content::RegisterComponent<ShootAnimationEvents>("ShootAnimationEvents");
    Content::RegisterComponent<FightAnimationEvents>("FightAnimationEvents");
    Content::RegisterComponent<SpringTrapAnimationEvents>("SpringTrapAnimationEvents");
    Content::RegisterComponent<PathAnimation>("PathAnimation");
    Content::RegisterComponent<BeamStatic>("BeamStatic");
    Content::RegisterComponent<LightControl>("LightControl");
    Content::RegisterComponent<UIManager>("UIManager");
    Content::RegisterComponent<UIReferences>("UIReferences");
    Content::RegisterComponent<Popup>("Popup");
    Content::RegisterComponent<LevelLoadingScreen>("LevelLoadingScreen");
    Content::RegisterComponent<LoadingScreen>("LoadingScreen");
    Content::RegisterComponent<StartLoadingScreen>("StartLoadingScreen");
    Content::RegisterComponent<BannerBackground>("BannerBackground");
    Content::RegisterComponent<ClampedSafeArea>("ClampedSafeArea");
    Content::RegisterComponent<AdaptiveImage>("AdaptiveImage");
    Content::RegisterComponent<DateTimer>("DateTimer");
    Content::RegisterComponent<TimerUI>("TimerUI");
    Content::RegisterComponent<ResizableText>("ResizableText");
    Content::RegisterComponent<Indication>("Indication");
    Content::RegisterComponent<ShineAnimation>("ShineAnimation");
    Content::RegisterComponent<PauseTweenersOnState>("PauseTweenersOnState");
    Content::RegisterComponent<LookAtCamera>("LookAtCamera");
    Content::RegisterComponent<TrackTargetUI>("TrackTargetUI");
    Content::RegisterComponent<LookWithCamera>("LookWithCamera");
    Content::RegisterComponent<ResponseBtn>("ResponseBtn");
    Content::RegisterComponent<DisabledStateBtn>("DisabledStateBtn");
    Content::RegisterComponent<ClickLink>("ClickLink");
    Content::RegisterComponent<WEBLinkHandler>("WEBLinkHandler");
    Content::RegisterAsset<GameSettings>("GameSettings");
    Content::RegisterComponent<SettingsManager>("SettingsManager");
    Content::RegisterComponent<PrefabReferences>("PrefabReferences");
    Content::RegisterComponent<UiEventSystem>("UiEventSystem");
    Content::RegisterComponent<EventSystemCreator>("EventSystemCreator");
    Content::RegisterComponent<LaunchingManager>("LaunchingManager");
    // The one call here that names no type. Without it every name would still be registered, but
    // the ResolutionDetector hook would not be added by this function.
    ResolutionDetector::RegisterStartupHook();
}

}  // namespace foundation
