// Scenes: trees of objects loaded from content by name or index, alone or additively, at once or asynchronously.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// A loaded scene: the roots of one tree of objects.
class Scene final : public Object {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene() override;

    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }
    const std::vector<SceneObject*>& Roots() const { return _roots; }
    /// Creates an active root object.
    SceneObject& CreateObject(std::string name);
    /// Takes a root object (built inactive by content) and activates its tree unless `activate` is false.
    SceneObject& AddRoot(std::unique_ptr<SceneObject> object, bool activate = true);
    /// Finds an object by a path from the roots ("Canvas/Lobby/Play"), or nullptr.
    SceneObject* Find(std::string_view path) const;
    /// Activates every root (the first activation runs the creates in content order).
    void ActivateRoots();

private:
    friend class SceneObject;
    friend class Scenes;
    void AttachRoot(SceneObject* object, int index = -1);
    void DetachRoot(SceneObject* object);
    void DestroyAll();

    std::vector<SceneObject*> _roots;  // owned
    int _buildIndex;
    bool _loaded = false;
};

/// Builds a scene's objects from content; the content module installs one.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Names of the scenes in build order (the index of a scene is its place here).
    virtual std::vector<std::string> SceneNames() const = 0;
    /// Builds every root of the named scene, inactive, with all references resolved. Throws on broken content.
    virtual std::vector<std::unique_ptr<SceneObject>> Build(const std::string& name, Scene& scene) = 0;
};

/// How a load treats the scenes already loaded.
enum class LoadMode { Single, Additive };

/// An asynchronous load in progress. Activation waits while `allowActivation` is false.
class LoadOperation {
public:
    bool allowActivation = true;
    bool IsDone() const { return _done; }
    /// 0 to 0.9 while building, 0.9 while held, 1 when done.
    float Progress() const { return _progress; }
    Scene* GetScene() const { return _scene.TryGet(); }
    /// Runs when the load is done (tied to the owner).
    void OnCompleted(const Object* owner, std::function<void()> callback) {
        _completed.AddListener(owner, std::move(callback));
    }
    bool Failed() const { return _failed; }

private:
    friend class Scenes;
    std::string _name;
    LoadMode _mode = LoadMode::Single;
    std::vector<std::unique_ptr<SceneObject>> _built;
    Ref<Scene> _scene;
    std::unique_ptr<Scene> _pendingScene;
    bool _done = false;
    bool _failed = false;
    float _progress = 0;
    Event<> _completed;
};

/// The scene manager: loads, unloads and finds scenes; keeps objects that survive loads.
class Scenes {
public:
    static void SetSource(SceneSource* source);
    /// Loads at once; throws ContentError (or what the source throws) on broken content.
    static Scene& Load(std::string_view name, LoadMode mode = LoadMode::Single);
    static Scene& Load(int buildIndex, LoadMode mode = LoadMode::Single);
    /// Starts an asynchronous load: it builds on a later frame and activates when allowed.
    static std::shared_ptr<LoadOperation> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<LoadOperation> LoadAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    /// Unloads at the end of the frame (its objects are destroyed then).
    static void Unload(Scene& scene);
    static Scene* Find(std::string_view name);
    static Scene* Active();
    static void SetActive(Scene& scene);
    static const std::vector<Scene*>& Loaded();
    /// Moves a root object into the scene that is never unloaded.
    static void DontDestroyOnLoad(SceneObject& object);
    /// The scene that is never unloaded (created on first use).
    static Scene& Persistent();
    static std::string NameOf(int buildIndex);
    static int IndexOf(std::string_view name);

    /// Published after a scene has loaded and its objects were created.
    static Subject<Scene*>& SceneLoaded();
    /// Published before an unloaded scene's objects are destroyed.
    static Subject<Scene*>& SceneUnloaded();

    /// Engine loop only: advances asynchronous loads and performs pending unloads.
    static void Advance();
    static void ProcessUnloads();
    /// Destroys every scene (a fresh game in the same process).
    static void Reset();
};

}  // namespace engine
