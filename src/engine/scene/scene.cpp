/*
 * Holds the trees of root objects and the process-wide bookkeeping that loads, activates and
 * unloads them. Both kinds of load build first and then go through Activate, which unloads the old
 * scenes if asked, registers the new one, wakes its roots and publishes the event. LoadAsync just
 * queues a request, and Advance later builds and activates it. Unloading has two steps as well:
 * Unload takes a scene off the loaded list and marks its roots, and ProcessUnloads destroys the
 * objects and frees the scene.
 */
#include "engine/scene/scene.h"

#include <fmt/format.h>
#include <algorithm>
#include <deque>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/frame.h"

namespace engine {

// Scene --------------------------------------------------------------------------------------------------------

Scene::Scene(std::string name, int buildIndex) : _buildIndex(buildIndex) {
    SetName(std::move(name));
}

Scene::~Scene() {
    DestroyAll();
}

SceneObject& Scene::CreateObject(std::string name) {
    return AddRoot(std::make_unique<SceneObject>(std::move(name)));
}

// From here the raw pointer in _roots owns the object, until DestroyNow deletes it or DetachRoot
// hands it on. The scene pointer is set through the whole subtree before anything wakes, so create
// callbacks can already use it. While the scene is not loaded the tree stays asleep even with
// `activate` true, and ActivateRoots wakes it later.
SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> object, bool activate) {
    SceneObject* raw = object.release();
    AttachRoot(raw);
    struct Walk {
        static void Set(SceneObject& o, Scene* scene) {
            o.SetScene(scene);
            for (SceneObject* child : o.Children())
                Set(*child, scene);
        }
    };
    Walk::Set(*raw, this);
    if (activate && _loaded)
        raw->UpdateActiveInHierarchy(true);
    return *raw;
}

// For "Canvas/Lobby/Play" the head is "Canvas" and the root searches for "Lobby/Play". If a root
// matches but lacks the rest, the search goes on to the next root of the same name.
SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (SceneObject* root : _roots) {
        if (root->Name() != head || root->IsDestroying())
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (SceneObject* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

void Scene::ActivateRoots() {
    // Set before the roots wake, so that an object their callbacks add through AddRoot wakes at
    // once.
    _loaded = true;
    // A root may leave the scene while it wakes (one kept across loads); every other root still wakes.
    const std::vector<SceneObject*> roots = _roots;
    for (SceneObject* root : roots) {
        if (root->GetScene() == this)
            root->UpdateActiveInHierarchy(true);
    }
}

// An index outside 0 to size, such as the default -1, appends.
void Scene::AttachRoot(SceneObject* object, int index) {
    if (index < 0 || index > static_cast<int>(_roots.size())) {
        _roots.push_back(object);
    } else {
        _roots.insert(_roots.begin() + index, object);
    }
}

// Takes the pointer off the list and nothing more: the object keeps its scene pointer, and the
// caller must attach it elsewhere or delete it.
void Scene::DetachRoot(SceneObject* object) {
    auto it = std::find(_roots.begin(), _roots.end(), object);
    if (it != _roots.end())
        _roots.erase(it);
}

// DestroyNow detaches the root from _roots, which is what ends this loop. It therefore needs each
// root's scene pointer to be this scene. Reading the list afresh each round also picks up roots
// added by destroy callbacks.
void Scene::DestroyAll() {
    while (!_roots.empty()) {
        SceneObject* root = _roots.back();
        root->DestroyNow();
    }
}

// Scenes -------------------------------------------------------------------------------------------------------

namespace {

// `scenes` owns; `loaded`, `active` and `unloading` merely point into it. A scene being unloaded
// has left `loaded` but stays in `scenes` until ProcessUnloads. The persistent scene is in neither
// list, so a Single load does not touch it.
struct SceneState {
    SceneSource* source = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<Scene*> loaded;
    Scene* active = nullptr;
    std::unique_ptr<Scene> persistent;
    std::deque<std::shared_ptr<LoadOperation>> pending;
    std::vector<Scene*> unloading;
    Subject<Scene*> sceneLoaded;
    Subject<Scene*> sceneUnloaded;
};

SceneState& State() {
    static SceneState state;
    return state;
}

SceneSource& Source() {
    if (!State().source)
        throw std::logic_error("No scene source is installed");
    return *State().source;
}

// If the active scene goes, the one loaded longest takes its place, or null when none is left.
void RemoveLoaded(Scene* scene) {
    auto& loaded = State().loaded;
    loaded.erase(std::remove(loaded.begin(), loaded.end(), scene), loaded.end());
    if (State().active == scene)
        State().active = loaded.empty() ? nullptr : loaded.front();
}

}  // namespace

void Scenes::SetSource(SceneSource* source) {
    State().source = source;
}

std::string Scenes::NameOf(int buildIndex) {
    auto names = Source().SceneNames();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
        throw std::out_of_range(fmt::format("No scene has the build index {}", buildIndex));
    }
    return names[buildIndex];
}

// Gives -1 for an unknown name, which Load passes on as the build index without refusing it;
// whether the load fails is up to the source.
int Scenes::IndexOf(std::string_view name) {
    auto names = Source().SceneNames();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

static Scene& Activate(const std::string& name, LoadMode mode, std::vector<std::unique_ptr<SceneObject>> roots,
                       std::unique_ptr<Scene> scene) {
    SceneState& state = State();
    if (mode == LoadMode::Single) {
        // Iterates over a copy, because Unload erases from state.loaded.
        for (Scene* old : std::vector<Scene*>(state.loaded))
            Scenes::Unload(*old);
    }
    Scene& result = *scene;
    state.scenes.push_back(std::move(scene));
    state.loaded.push_back(&result);
    // Chosen before the roots wake, so their create callbacks already see it as active. An
    // additive scene becomes active just when there is none.
    if (!state.active || mode == LoadMode::Single)
        state.active = &result;
    for (auto& root : roots)
        result.AddRoot(std::move(root), false);
    result.ActivateRoots();
    Log::Debug("Scenes:: Loaded {}", name);
    state.sceneLoaded.Publish(&result);
    return result;
}

Scene& Scenes::Load(std::string_view name, LoadMode mode) {
    std::string key(name);
    auto scene = std::make_unique<Scene>(key, IndexOf(key));
    // Building comes before Activate, so if the source throws, the scenes already loaded are
    // untouched.
    auto roots = Source().Build(key, *scene);
    return Activate(key, mode, std::move(roots), std::move(scene));
}

Scene& Scenes::Load(int buildIndex, LoadMode mode) {
    return Load(NameOf(buildIndex), mode);
}

std::shared_ptr<LoadOperation> Scenes::LoadAsync(std::string_view name, LoadMode mode) {
    auto operation = std::make_shared<LoadOperation>();
    operation->_name = std::string(name);
    operation->_mode = mode;
    State().pending.push_back(operation);
    return operation;
}

std::shared_ptr<LoadOperation> Scenes::LoadAsync(int buildIndex, LoadMode mode) {
    return LoadAsync(NameOf(buildIndex), mode);
}

// With A and B requested together and A held, the first call builds A, the second builds B, and B
// then waits behind A. If A is allowed, the first call both builds and activates it, and the
// second does the same for B.
void Scenes::Advance() {
    SceneState& state = State();
    // Build one waiting load a frame; activate in request order, a held load holding back those behind it.
    for (auto& operation : state.pending) {
        if (operation->_pendingScene || operation->_failed)
            continue;
        auto scene = std::make_unique<Scene>(operation->_name, IndexOf(operation->_name));
        try {
            operation->_built = Source().Build(operation->_name, *scene);
            operation->_pendingScene = std::move(scene);
            operation->_progress = 0.9f;
        } catch (const std::exception& error) {
            Log::Error("Scenes:: Cannot load scene {}: {}", operation->_name, error.what());
            operation->_failed = true;
        }
        break;
    }
    while (!state.pending.empty()) {
        // The copied pointer keeps the operation alive after the pop, even if the caller has
        // dropped its own.
        auto operation = state.pending.front();
        // A failed load completes without using up this call's activation, but behind a held one
        // it waits its turn too.
        if (operation->_failed) {
            state.pending.pop_front();
            operation->_done = true;
            operation->_completed.Invoke();
            continue;
        }
        if (!operation->_pendingScene || !operation->allowActivation)
            break;
        state.pending.pop_front();
        Scene& scene = Activate(operation->_name, operation->_mode, std::move(operation->_built),
                                std::move(operation->_pendingScene));
        operation->_scene = Ref<Scene>(&scene);
        operation->_progress = 1;
        operation->_done = true;
        operation->_completed.Invoke();
        break;  // one activation a frame
    }
}

void Scenes::Unload(Scene& scene) {
    SceneState& state = State();
    if (&scene == state.persistent.get())
        return;
    if (std::find(state.unloading.begin(), state.unloading.end(), &scene) != state.unloading.end())
        return;
    // The scene leaves `loaded` and enters `unloading` before the event, so a subscriber sees the
    // new active scene, and a second Unload from there returns early.
    RemoveLoaded(&scene);
    state.unloading.push_back(&scene);
    state.sceneUnloaded.Publish(&scene);
    for (SceneObject* root : scene.Roots())
        root->Destroy();
}

void Scenes::ProcessUnloads() {
    SceneState& state = State();
    if (state.unloading.empty())
        return;
    // The list is taken out first, so an Unload made by a destroy callback waits for the next call
    // instead of changing the list being walked.
    auto unloading = std::move(state.unloading);
    state.unloading.clear();
    for (Scene* scene : unloading) {
        // Objects that destroy callbacks add to this scene must not wake.
        scene->_loaded = false;
        scene->DestroyAll();
        std::erase_if(state.scenes, [scene](const auto& owned) { return owned.get() == scene; });
    }
}

Scene* Scenes::Find(std::string_view name) {
    for (Scene* scene : State().loaded) {
        if (scene->Name() == name)
            return scene;
    }
    return nullptr;
}

Scene* Scenes::Active() {
    return State().active;
}

void Scenes::SetActive(Scene& scene) {
    State().active = &scene;
}

const std::vector<Scene*>& Scenes::Loaded() {
    return State().loaded;
}

Scene& Scenes::Persistent() {
    SceneState& state = State();
    if (!state.persistent) {
        state.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        // There are no roots yet; this just marks the scene loaded, so that objects in it can be
        // active.
        state.persistent->ActivateRoots();
    }
    return *state.persistent;
}

// Given a child, it moves the whole tree from its root. Activity is not recalculated, so no enable
// or disable callbacks run.
void Scenes::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->Parent())
        root = root->Parent();
    Scene& persistent = Persistent();
    if (root->GetScene() == &persistent)
        return;
    if (Scene* scene = root->GetScene())
        scene->DetachRoot(root);
    persistent.AttachRoot(root);
    struct Walk {
        static void Set(SceneObject& o, Scene* scene) {
            o.SetScene(scene);
            for (SceneObject* child : o.Children())
                Set(*child, scene);
        }
    };
    Walk::Set(*root, &persistent);
}

Subject<Scene*>& Scenes::SceneLoaded() {
    return State().sceneLoaded;
}

Subject<Scene*>& Scenes::SceneUnloaded() {
    return State().sceneUnloaded;
}

// The lists are emptied before any scene is destroyed, so code run by the destructors finds no
// loaded or active scene. Waiting loads are dropped without their completion callbacks. The source
// and the event subscribers stay.
void Scenes::Reset() {
    SceneState& state = State();
    state.pending.clear();
    state.unloading.clear();
    state.loaded.clear();
    state.active = nullptr;
    // Destroy newest first so that nothing created later outlives what it may refer to.
    while (!state.scenes.empty())
        state.scenes.pop_back();
    state.persistent.reset();
}

}  // namespace engine
