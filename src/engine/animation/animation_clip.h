// Animation clips: float curves on properties of objects below an animator, and timed events.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// What a clip does after its last key.
enum class WrapMode {
    Loop,   ///< starts again from the first key
    Clamp,  ///< holds the last pose
};

/// One animated channel: a property of the object at `path` below the animator ("" is the animator's own object).
/// Properties: "position.x|y|z", "rotation.x|y|z" (Euler degrees), "quaternion.x|y|z|w", "scale.x|y|z", "active"
/// (on above 0.5), or the name of a float registered with AnimatedProperties.
struct ClipCurve {
    std::string path;
    std::string property;
    Curve curve;

    void Describe(Fields& fields);
};

/// A moment of a clip that calls the operation `function` on the components of the animator's object. An operation
/// with one float, integer or text parameter receives `number`, `integer` or `text`.
struct ClipEvent {
    float time = 0;
    std::string function;
    float number = 0;
    int32_t integer = 0;
    std::string text;

    void Describe(Fields& fields);
};

/// A keyframed animation asset.
class AnimationClip final : public Asset {
public:
    void Describe(Fields& fields) override;

    /// Seconds of one pass: the set length, else the time of the last key of any curve.
    float Length() const;
    bool IsLooping() const { return wrap == WrapMode::Loop; }
    /// Keeps the events in time order (content may list them in any order).
    void SortEvents();

    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;
    WrapMode wrap = WrapMode::Loop;
    float length = 0;  ///< 0: from the keys
};

/// Reads and writes one animatable float of a scene object (usually a field of one of its components).
struct FloatBinding {
    std::function<bool(const SceneObject&, float&)> get;
    std::function<void(SceneObject&, float)> set;
};

/// The floats that clips may animate beyond the pose and the active flag, by property name ("Light.intensity").
class AnimatedProperties {
public:
    static void Register(std::string name, FloatBinding binding);
    /// Binds a property to a getter and setter of the first component of type C on the animated object.
    template <class C>
    static void Register(std::string name, float (C::*get)() const, void (C::*set)(float));
    static const FloatBinding* Find(std::string_view name);
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::WrapMode, {0, "Loop"}, {1, "Clamp"});

template <class C>
void engine::AnimatedProperties::Register(std::string name, float (C::*get)() const, void (C::*set)(float)) {
    FloatBinding binding;
    binding.get = [get](const SceneObject& object, float& value) {
        C* component = object.GetComponent<C>();
        if (component)
            value = (component->*get)();
        return component != nullptr;
    };
    binding.set = [set](SceneObject& object, float value) {
        if (C* component = object.GetComponent<C>())
            (component->*set)(value);
    };
    Register(std::move(name), std::move(binding));
}
