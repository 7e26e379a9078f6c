// Content: scenes, templates and configuration assets read from JSON files under one content folder, with the
// registries of component and asset types that content may name.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// Broken content. Each message names the file and the field path: "content/scenes/game.json:
/// objects/Canvas/Play:Button.onClick[0].target: no object '../Missing'". ValidateAll gathers every broken file into
/// one error; what() is then the first message and a count of the rest.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::string message);
    explicit ContentError(std::vector<std::string> messages);
    const std::vector<std::string>& Messages() const { return _messages; }

private:
    std::vector<std::string> _messages;
};

/// A template file (content/templates/<path>.json) that builds a tree of objects on demand. Loaded once and shared.
class Template final : public Asset {
public:
    /// Builds the tree, resolves its references, then puts it under `parent` (nullptr: a root of the active scene),
    /// which activates it: creates run only after every reference of the instance is resolved.
    SceneObject& Instantiate(SceneObject* parent) const;
    /// The same, placed at a world position and rotation before it activates.
    SceneObject& Instantiate(SceneObject* parent, const Vec3& position, const Quat& rotation) const;
};

/// Reads a file in a format of its own (an SVG icon, a shader) into an asset; throws to report broken content.
using AssetLoader = std::function<std::unique_ptr<Asset>(const std::string& file, const std::string& bytes)>;

/// The content system: the content folder, the type registries, asset loading, scene building and copying.
class Content {
public:
    /// Sets the content folder (the game's --content) and installs content as the source of Scenes.
    static void SetRoot(std::string folder);
    static const std::string& Root();

    /// Lets content name a component type: {"type": "Name", ...fields}. The app registers each module's types.
    template <class T>
    static void RegisterComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        RegisterComponentType(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    /// Lets content name an asset type: an asset file reads {"type": "Name", ...fields}.
    template <class T>
    static void RegisterAsset(std::string name) {
        static_assert(std::is_base_of_v<Asset, T>);
        RegisterAssetType(std::move(name), typeid(T), [] { return std::unique_ptr<Asset>(new T()); });
    }
    /// Reads asset files with this extension (".svg") that are not JSON.
    static void RegisterLoader(std::string extension, AssetLoader loader);
    /// The registered name of a component's type, or empty.
    static std::string_view ComponentTypeName(const Component& component);

    /// Loads an asset by path ("config/game_settings" reads content/config/game_settings.json) once; later calls
    /// share it. Throws ContentError when the file is missing or broken, or holds another type.
    template <class T>
    static Ref<T> Load(std::string_view path) {
        Asset& asset = LoadAsset(path);
        T* typed = dynamic_cast<T*>(&asset);
        if (!typed)
            ThrowWrongType(path, asset, typeid(T));
        return Ref<T>(typed);
    }
    static Asset& LoadAsset(std::string_view path);
    /// Loads a template by its path under templates/ ("enemies/brute"), checking that it builds.
    static Ref<Template> LoadTemplate(std::string_view path);

    static SceneObject& Instantiate(const Template& source, SceneObject* parent) { return source.Instantiate(parent); }
    static SceneObject& Instantiate(const Template& source, SceneObject* parent, const Vec3& position,
                                    const Quat& rotation) {
        return source.Instantiate(parent, position, rotation);
    }
    /// Copies a live object tree field by field through Describe, with its local pose; references that point inside
    /// the copied tree point at the copies, and content-bound events are bound again. Every component must be
    /// registered. The copy goes under `parent` (nullptr: a root of the original's scene) and activates.
    static SceneObject& Clone(const SceneObject& original, SceneObject* parent);

    /// Scenes in build order, from content/scenes/index.json ({"scenes": ["boot", "game"]}).
    static std::vector<std::string> SceneNames();
    /// Builds every root of content/scenes/<name>.json, inactive, with all references resolved.
    static std::vector<std::unique_ptr<SceneObject>> BuildScene(std::string_view name);

    /// Loads every scene, template and asset under the content folder without activating anything. Throws one
    /// ContentError that lists every broken file.
    static void ValidateAll();

    /// Forgets loaded files, assets and templates (a fresh game, or content changed on disk). Registries stay.
    static void Reset();

private:
    using ComponentFactory = std::unique_ptr<Component> (*)();
    using AssetFactory = std::unique_ptr<Asset> (*)();
    static void RegisterComponentType(std::string name, const std::type_info& type, ComponentFactory factory);
    static void RegisterAssetType(std::string name, const std::type_info& type, AssetFactory factory);
    [[noreturn]] static void ThrowWrongType(std::string_view path, const Asset& asset, const std::type_info& wanted);
};

}  // namespace engine
