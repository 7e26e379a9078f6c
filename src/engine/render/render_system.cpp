/*
 * Turns the loaded scenes into a picture: it gathers their drawing components into flat lists,
 * builds a RenderFrame from them and hands it to the Renderer, in the draw phase for the window or
 * on request for a picture. Both ways meet in DrawInto, which draws model previews into their own
 * targets before the screen's frame. One State, made by Install and freed by Shutdown, owns the
 * GPU objects and remembers the camera blend between frames. Camera queries work on a copy of that
 * blend, so asking never moves it on.
 */
#include "engine/render/render_system.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_components.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_renderer.h"
#include "engine/ui/ui_system.h"

#include <map>

namespace engine {
namespace {

constexpr int kMultisamples = 4;

/// Every drawing component of the loaded scenes, in scene order: scenes as loaded, roots and children in sibling
/// order, components in the order attached.
struct Gathered {
    std::vector<SceneCamera*> cameras;
    std::vector<VirtualCamera*> virtualCameras;
    std::vector<DirectionalLight*> lights;
    std::vector<WorldEnvironment*> environments;
    std::vector<MeshRenderer*> meshes;
    std::vector<LineRenderer*> lines;
    std::vector<SpriteRenderer*> sprites;
    std::vector<UiModelView*> modelViews;
};

template <class T>
bool Take(Component& component, std::vector<T*>& out) {
    if (auto* typed = dynamic_cast<T*>(&component)) {
        out.push_back(typed);
        return true;
    }
    return false;
}

// Depth first, an object's components before its children's, which gives the lists their scene
// order. An inactive or dying object cuts off its whole subtree.
void Walk(const SceneObject& object, Gathered& out) {
    if (!object.IsActiveInHierarchy() || object.IsDestroying())
        return;
    bool modelView = false;
    for (const auto& component : object.Components()) {
        if (component->IsDestroying() || !component->IsEnabled())
            continue;
        Component& c = *component;
        // The chain stops at the first match, so a component lands in one list even if it fits
        // several types.
        if (Take(c, out.meshes) || Take(c, out.cameras) || Take(c, out.virtualCameras) || Take(c, out.lights) ||
            Take(c, out.environments) || Take(c, out.lines) || Take(c, out.sprites))
            continue;
        // Take stands on the left so that it also runs for a second view on the same object; the
        // other way round, short-circuiting would skip it.
        modelView = Take(c, out.modelViews) || modelView;
    }
    if (modelView)
        return;  // the previewed tree is drawn into its own texture, not into the world
    for (const SceneObject* child : object.Children())
        Walk(*child, out);
}

// The pointers are borrowed from the scenes, so gather again for each use and don't keep the
// result while objects can be destroyed.
Gathered GatherScenes() {
    Gathered gathered;
    for (const Scene* scene : Scenes::Loaded()) {
        for (const SceneObject* root : scene->Roots())
            Walk(*root, gathered);
    }
    return gathered;
}

// A move between cameras: `from` is where it began and `shown` is what the last recorded picture
// used. `start` is on the unscaled clock and must be compared with that clock.
struct CameraBlend {
    ObjectHandle winner;  // the virtual camera in charge, or null for the main camera
    float blendTime = 0;  // of the last virtual camera in charge, used when handing back
    bool hasShown = false;
    Camera shown;
    Camera from;
    double start = 0;
    float duration = 0;
};

// Headless runs leave window, renderer and target empty; the first Capture fills window and
// renderer, while `target` serves the window loop alone.
struct State {
    bool windowed = false;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<FontTextRenderer> text;
    RenderStats stats;
    CameraBlend blend;
    // An empty Ref marks a name that failed to load. std::less<> allows lookup by string_view
    // without building a string.
    std::map<std::string, Ref<MaterialAsset>, std::less<>> particleMaterials;
    UiDrawList overlay;
};

State*& Current() {
    static State* state = nullptr;
    return state;
}

State& Require() {
    if (!Current())
        throw std::logic_error("render: RenderSystem::Install has not run");
    return *Current();
}

Vec2 ViewSize() {
    return Screen::Size().x > 0 ? Screen::Size() : Vec2(RenderSystem::kShotWidth, RenderSystem::kShotHeight);
}

// Highest depth wins, and the strict comparison keeps the earlier camera on a tie: depths 0, 2, 2
// give the second.
SceneCamera* MainSceneCamera(const Gathered& gathered) {
    SceneCamera* best = nullptr;
    for (SceneCamera* camera : gathered.cameras) {
        if (!best || camera->depth > best->depth)
            best = camera;
    }
    return best;
}

// Highest priority wins, then the larger enable serial: priorities 10, 10, 5 with serials 3, 7, 9
// give the second camera.
VirtualCamera* WinningVirtualCamera(const Gathered& gathered) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : gathered.virtualCameras) {
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->EnableSerial() > best->EnableSerial()))
            best = camera;
    }
    return best;
}

// Only position, rotation and field of view are mixed; the rest, such as aspect and screen size,
// comes from `to` at once.
Camera Blended(const Camera& from, const Camera& to, float t) {
    Camera camera = to;
    camera.position = glm::mix(from.position, to.position, t);
    camera.rotation = glm::slerp(from.rotation, to.rotation, t);
    camera.fieldOfViewDegrees = math::Lerp(from.fieldOfViewDegrees, to.fieldOfViewDegrees, t);
    return camera;
}

/// The camera for the screen, with virtual cameras and blends applied; `advance` records this frame's choice.
Camera ChooseCamera(const Gathered& gathered, const Vec2& size, CameraBlend& blend, bool advance) {
    Camera camera;
    camera.screenSize = size;
    camera.aspect = size.x / size.y;
    if (const SceneCamera* main = MainSceneCamera(gathered))
        camera = main->ToCamera(size);
    const VirtualCamera* winner = WinningVirtualCamera(gathered);
    if (winner) {
        // A virtual camera steers the main camera rather than replacing it: it sets the pose, and
        // the field of view if above zero; the rest stays.
        camera.position = winner->Owner().Position();
        camera.rotation = winner->Owner().Rotation();
        if (winner->fieldOfView > 0)
            camera.fieldOfViewDegrees = winner->fieldOfView;
    }
    const ObjectHandle handle = winner ? winner->Handle() : ObjectHandle{};
    CameraBlend next = blend;
    // A change of winner starts a new move from the picture last shown, so switching halfway
    // through a move does not jump. With nothing shown yet it starts at the target camera itself,
    // so the first picture is a plain cut.
    if (handle != next.winner) {
        next.from = next.hasShown ? next.shown : camera;
        next.start = Time::UnscaledTime();
        // Handing back to the main camera leaves no virtual camera to ask, so the time kept from
        // the last one is used.
        next.duration = winner ? winner->blendTime : next.blendTime;
        next.winner = handle;
    }
    if (winner)
        next.blendTime = winner->blendTime;
    const float elapsed = static_cast<float>(Time::UnscaledTime() - next.start);
    // A duration of 2 seconds gives t = 0.25 after half a second; zero counts as finished, which
    // also avoids the division.
    const float t = next.duration > 0 ? math::Clamp01(elapsed / next.duration) : 1.0f;
    const Camera shown = t < 1 ? Blended(next.from, camera, t) : camera;
    if (advance) {
        next.shown = shown;
        next.hasShown = true;
        blend = next;
    }
    return shown;
}

// The first environment in the active scene wins; if that scene has none, the last one gathered is
// used, or null when there are none.
WorldEnvironment* ChooseEnvironment(const Gathered& gathered) {
    const Scene* active = Scenes::Active();
    for (WorldEnvironment* environment : gathered.environments) {
        if (environment->Owner().GetScene() == active)
            return environment;
    }
    return gathered.environments.empty() ? nullptr : gathered.environments.back();
}

// Null makes the batch fall back on soft dots. A failed load is stored like a good one, so a
// missing material logs one warning and not one per frame.
std::shared_ptr<const Material> ParticleMaterial(State& state, std::string_view name) {
    if (name.empty())
        return nullptr;
    auto it = state.particleMaterials.find(name);
    if (it == state.particleMaterials.end()) {
        Ref<MaterialAsset> material;
        try {
            material = Content::Load<MaterialAsset>(name);
        } catch (const ContentError& error) {
            Log::Warning("render: particle material '{}' falls back on soft dots: {}", name, error.what());
        }
        it = state.particleMaterials.emplace(std::string(name), material).first;
    }
    MaterialAsset* material = it->second.TryGet();
    return material ? material->Get() : nullptr;
}

void AddParticles(State& state, RenderFrame& frame) {
    std::vector<const ParticleBatch*> batches;
    ParticleSystems::CollectBatches(batches);
    for (const ParticleBatch* batch : batches) {
        SpriteBatch sprites;
        sprites.material = ParticleMaterial(state, batch->material);
        for (const ParticleInstance& particle : batch->instances) {
            sprites.sprites.push_back({particle.position, Vec2(particle.size), particle.rotation, particle.color});
            if (particle.trailCount == 0)
                continue;
            LineStrip trail;
            // The strip starts at the particle, so the trail stays attached: trailStart 6 and
            // trailCount 3 add points 6, 7 and 8, four in all.
            trail.points.push_back(particle.position);
            for (uint32_t i = 0; i < particle.trailCount; ++i)
                trail.points.push_back(batch->trailPoints[particle.trailStart + i]);
            trail.width = batch->trailWidth * particle.size;
            trail.color = particle.color;
            trail.endColor = Color::Clear();
            trail.textureRepeat = 0;
            frame.lines.push_back(std::move(trail));
        }
        if (!sprites.sprites.empty())
            frame.sprites.push_back(std::move(sprites));
    }
}

// A sprite joins the previous batch only when both share a material, which keeps scene order:
// materials A, A, B, A make three batches. The object's rotation is not used.
void AddSprites(const Gathered& gathered, RenderFrame& frame) {
    for (SpriteRenderer* renderer : gathered.sprites) {
        std::shared_ptr<const Material> material = renderer->GetMaterial();
        const Vec3 scale = renderer->Owner().LossyScale();
        SpriteInstance sprite{renderer->Owner().Position(), renderer->size * Vec2(scale.x, scale.y), 0,
                              renderer->color};
        if (!frame.sprites.empty() && frame.sprites.back().material == material) {
            frame.sprites.back().sprites.push_back(sprite);
        } else {
            frame.sprites.push_back({material, {sprite}});
        }
    }
}

// Takes the first light in scene order. Without a light or an environment, RenderFrame's defaults
// remain.
void ApplyLightAndEnvironment(const Gathered& gathered, RenderFrame& frame) {
    if (!gathered.lights.empty())
        frame.sun = gathered.lights.front()->ToSun();
    if (const WorldEnvironment* environment = ChooseEnvironment(gathered)) {
        frame.sky = environment->sky;
        frame.ambient = environment->ambient;
        frame.rim = environment->rim;
        frame.fog = environment->fog;
    }
}

/// The world frame for the screen. Needs GL current (materials make their textures).
RenderFrame BuildFrame(State& state, const Gathered& gathered, const Vec2& size) {
    RenderFrame frame;
    frame.camera = ChooseCamera(gathered, size, state.blend, true);
    ApplyLightAndEnvironment(gathered, frame);
    if (const SceneCamera* main = MainSceneCamera(gathered)) {
        // Has to follow ApplyLightAndEnvironment, which overwrites the whole sky. The sky shows
        // only if it is enabled there and the camera wants it too.
        frame.sky.enabled = frame.sky.enabled && main->clearWithSky;
        frame.clearColor = main->clearColor;
    }
    for (const MeshRenderer* renderer : gathered.meshes)
        renderer->Collect(frame.items);
    for (LineRenderer* line : gathered.lines) {
        LineStrip strip;
        if (line->Collect(strip))
            frame.lines.push_back(std::move(strip));
    }
    // In the other order, AddSprites could join a sprite onto a particle batch with the same
    // material.
    AddSprites(gathered, frame);
    AddParticles(state, frame);
    return frame;
}

// Draws each view's model tree alone: the world's light, no sky or fog, the view's own background.
// Of the tree only the meshes are used; lights and sprites found in it are ignored. Views without
// a model are skipped.
void DrawModelViews(State& state, const Gathered& gathered, RenderStats& total) {
    for (UiModelView* view : gathered.modelViews) {
        SceneObject* root = view->ModelRoot();
        if (!root)
            continue;
        Gathered tree;
        Walk(*root, tree);
        RenderFrame frame;
        frame.camera = view->ViewCamera();
        ApplyLightAndEnvironment(gathered, frame);
        frame.sky.enabled = false;
        frame.fog.mode = FogMode::None;
        frame.clearColor = view->background;
        for (const MeshRenderer* renderer : tree.meshes)
            renderer->Collect(frame.items);
        state.renderer->Draw(frame, view->Target());
        total.triangles += state.renderer->Stats().triangles;
        total.drawCalls += state.renderer->Stats().drawCalls;
    }
}

/// Draws everything into `target` at its size, the interface from `list`.
void DrawInto(State& state, RenderTarget& target, const UiDrawList& list) {
    const Gathered gathered = GatherScenes();
    RenderStats modelStats;
    DrawModelViews(state, gathered, modelStats);
    const Vec2 size{static_cast<float>(target.Width()), static_cast<float>(target.Height())};
    RenderFrame frame = BuildFrame(state, gathered, size);
    // ResolveAll changes the list and the caller's is const, hence the copy; held in State, it
    // stays alive while the frame points to it.
    state.overlay = list;
    UiTextures::ResolveAll(state.overlay);
    frame.overlay = &state.overlay;
    state.renderer->Draw(frame, target);
    state.stats = state.renderer->Stats();
    state.stats.triangles += modelStats.triangles;
    state.stats.drawCalls += modelStats.drawCalls;
}

// A windowed run already has its renderer and returns at once. Otherwise the window comes first,
// since the renderer needs its GL context.
void EnsureContext(State& state) {
    if (state.renderer)
        return;
    state.window = std::make_unique<Window>(WindowSettings{
        .width = RenderSystem::kShotWidth, .height = RenderSystem::kShotHeight, .resizable = false, .offscreen = true});
    state.renderer = std::make_unique<Renderer>();
}

void DrawStep() {
    State* state = Current();
    if (!state || !state->windowed || !state->window)
        return;
    const ViewRect view = state->window->View();
    // Comes before the empty-view check, so Screen learns the new size even when nothing is drawn.
    const Vec2 drawable = state->window->DrawableSize();
    if (drawable != Screen::WindowSize())
        Screen::SetWindowSize(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    if (view.width <= 0 || view.height <= 0)
        return;
    if (!state->target || state->target->Width() != view.width || state->target->Height() != view.height)
        state->target = std::make_unique<RenderTarget>(view.width, view.height, kMultisamples);
    DrawInto(*state, *state->target, Ui::DrawList());
    state->renderer->Present(*state->target, *state->window);
}

SpriteFrame ResolveSprite(std::string_view name) {
    try {
        return Content::Load<TextureAsset>(name)->Sprite();
    } catch (const ContentError& error) {
        Log::Warning("render: no sprite '{}': {}", name, error.what());
        return {};
    }
}

}  // namespace

// Installing again shuts the previous State down first, so two never exist together. Text and
// Image get borrowed hooks, which Shutdown takes back.
void RenderSystem::Install(bool window) {
    if (Current())
        Shutdown();
    auto* state = new State();
    Current() = state;
    state->windowed = window;
    state->text = std::make_unique<FontTextRenderer>();
    Text::SetRenderer(state->text.get());
    Image::SetSpriteResolver(&ResolveSprite);
    if (window) {
        state->window = std::make_unique<Window>();
        state->renderer = std::make_unique<Renderer>();
    }
    Frame::AddSystem(FramePhase::Draw, "render", &DrawStep);
}

// Does nothing when not installed. Text is unhooked first so that it keeps no pointer to the text
// renderer freed below.
void RenderSystem::Shutdown() {
    State* state = Current();
    if (!state)
        return;
    Text::SetRenderer(nullptr);
    Image::SetSpriteResolver(nullptr);
    // GPU objects first, while their context lives; the window last.
    state->particleMaterials.clear();
    state->overlay.Clear();
    state->text.reset();
    state->target.reset();
    state->renderer.reset();
    state->window.reset();
    UiTextures::Reset();
    delete state;
    Current() = nullptr;
}

bool RenderSystem::IsInstalled() {
    return Current() != nullptr;
}

// Works with or without a game window and throws std::logic_error before Install. EnsureContext
// must precede the target, whose constructor calls GL, and layout is rebuilt before the draw list
// is made from it. The picture also advances the camera blend.
PixelImage RenderSystem::Capture(ShotStats* stats) {
    State& state = Require();
    EnsureContext(state);
    RenderTarget target(kShotWidth, kShotHeight, kMultisamples);
    LayoutRebuilder::RebuildDirty();
    UiDrawList list;
    Canvas::BuildDrawList(list);
    DrawInto(state, target, list);
    if (stats)
        *stats = {state.stats.triangles, state.stats.drawCalls};
    return target.ReadPixels();
}

ShotStats RenderSystem::Screenshot(const std::string& path) {
    ShotStats stats;
    Capture(&stats).SavePng(path);
    return stats;
}

// Without Install an empty blend is used, which gives the winning camera with no move. Each call
// walks the loaded scenes again, so for many points take the camera once and reuse it.
Camera RenderSystem::MainCamera() {
    const Gathered gathered = GatherScenes();
    CameraBlend blend = Current() ? Current()->blend : CameraBlend{};
    return ChooseCamera(gathered, ViewSize(), blend, false);
}

Ray RenderSystem::ScreenPointToRay(const Vec2& screenPoint) {
    return MainCamera().ScreenPointToRay(screenPoint);
}

Vec3 RenderSystem::WorldToScreenPoint(const Vec3& world) {
    return MainCamera().WorldToScreenPoint(world);
}

// The reference points into State: the next picture overwrites it and Shutdown ends its life.
// Throws std::logic_error when not installed.
const RenderStats& RenderSystem::LastStats() {
    return Require().stats;
}

}  // namespace engine
