/*
 * Brings the engine's modules up and tears them down, each in a set order. Install registers the
 * component and asset types under string names, then lets each module install itself; the window
 * setting decides whether window events are read and whether sound goes to a device. Shutdown
 * resets the modules one by one, ends with the registered process resets and gives the wall clock
 * back to the system.
 */
#include "engine/engine.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/behaviour/behaviour_tree.h"
#include "engine/content/content.h"
#include "engine/core/process.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/physics_geometry_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ragdoll/puppet_locomotion.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/render/render_system.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_connection.h"
#include "engine/spline/spline_follower.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Each string is the name a type is registered under, independent of the C++ class name: renaming
// a class leaves it alone, while editing the string changes the registration.
void RegisterInterfaceTypes() {
    Content::RegisterComponent<RectTransform>("RectTransform");
    Content::RegisterComponent<Canvas>("Canvas");
    Content::RegisterComponent<CanvasGroup>("CanvasGroup");
    Content::RegisterComponent<Image>("Image");
    Content::RegisterComponent<Text>("Text");
    Content::RegisterComponent<Mask>("Mask");
    Content::RegisterComponent<RectMask>("RectMask");
    Content::RegisterComponent<Button>("Button");
    Content::RegisterComponent<Toggle>("Toggle");
    Content::RegisterComponent<TextField>("TextField");
    Content::RegisterComponent<ScrollRect>("ScrollRect");
    Content::RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    Content::RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    Content::RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    Content::RegisterComponent<LayoutElement>("LayoutElement");
    Content::RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
}

void RegisterWorldTypes() {
    Content::RegisterComponent<Rigidbody>("Rigidbody");
    Content::RegisterComponent<BoxCollider>("BoxCollider");
    Content::RegisterComponent<SphereCollider>("SphereCollider");
    Content::RegisterComponent<CapsuleCollider>("CapsuleCollider");
    Content::RegisterComponent<MeshCollider>("MeshCollider");
    Content::RegisterComponent<FixedJoint>("FixedJoint");
    Content::RegisterComponent<HingeJoint>("HingeJoint");
    Content::RegisterComponent<ConfigurableJoint>("ConfigurableJoint");
    Content::RegisterComponent<RagdollPuppet>("RagdollPuppet");
    Content::RegisterComponent<MuscleHitRelay>("MuscleHitRelay");
    Content::RegisterComponent<PuppetLocomotion>("PuppetLocomotion");
    Content::RegisterComponent<NavMeshSurface>("NavMeshSurface");
    Content::RegisterComponent<OffMeshLink>("OffMeshLink");
    Content::RegisterComponent<NavMeshAgent>("NavMeshAgent");
    Content::RegisterComponent<Spline>("Spline");
    Content::RegisterComponent<SplineSegment>("SplineSegment");
    Content::RegisterComponent<SplineConnection>("SplineConnection");
    Content::RegisterComponent<SplineFollower>("SplineFollower");
}

// Three kinds of registration meet here: assets, components, and a behaviour tree task, which goes
// to the task registry instead of the content system.
void RegisterMotionTypes() {
    Content::RegisterAsset<AnimationClip>("AnimationClip");
    Content::RegisterAsset<AnimatorController>("AnimatorController");
    Content::RegisterAsset<AnimatorOverrideController>("AnimatorOverrideController");
    Content::RegisterComponent<Animator>("Animator");
    Content::RegisterComponent<ParticleSystem>("ParticleSystem");
    Content::RegisterAsset<BehaviourTreeAsset>("BehaviourTreeAsset");
    Content::RegisterComponent<BehaviourTree>("BehaviourTree");
    TaskRegistry::Register<CompareSharedBool>("CompareSharedBool");
}

// The render module lists its own types in these two functions, so a new drawing type is added
// there.
void RegisterDrawingTypes() {
    RegisterRenderAssets();
    RegisterRenderComponents();
}

}  // namespace

double Engine::RealtimeSinceStartup() {
    // Both readings come from the installed wall clock, so time scale has no effect: installed at
    // 1000 and read at 1012.5, this gives 12.5. Swapping the clock after Install shifts the result
    // by the difference between the two clocks.
    return Time::WallNow() - _startWallTime;
}

void Engine::Install(const EngineSettings& settings) {
    // Read before anything else, so the time spent installing the modules counts as time since
    // startup.
    _startWallTime = Time::WallNow();
    Content::SetRoot(settings.contentRoot);
    RegisterInterfaceTypes();
    RegisterWorldTypes();
    RegisterMotionTypes();
    RegisterDrawingTypes();
    Input::Install();
    // This only switches window events on. Input::Reset keeps the setting, so resetting the input
    // does not cut it off from the window.
    if (settings.window)
        Input::EnableWindowEvents();
    Ui::Install();
    Tweens::Install();
    Physics::Install();
    Animators::Install();
    ParticleSystems::Install();
    RenderSystem::Install(settings.window);  // after the interface, so that its draw list is built first
    // A run without a window still installs audio, with silent output.
    Audio::Install(settings.window ? AudioOutput::Device : AudioOutput::Silent);
    NavMesh::SetGeometrySource(&PhysicsGeometrySource::Instance());
}

void Engine::Shutdown() {
    Scenes::Reset();
    Routines::Reset();
    Tweens::Reset();
    NavMesh::Clear();
    Physics::Reset();
    SplineConnections::DeactivateAll();
    // Frame steps such as the input step have to be installed again after this, so a fresh game
    // goes through Install first.
    Frame::Reset();
    Content::Reset();
    RenderSystem::Shutdown();  // after every mesh and texture is gone, so the window goes last
    // Covers modules not named above that registered a reset of their own, as Input::Install does.
    Process::ResetAll();
    // Null restores the system clock, so a substituted clock may be destroyed once Shutdown
    // returns. Coming last, it leaves that clock in place for the resets above.
    Time::SetWallClock(nullptr);
}

}  // namespace engine
