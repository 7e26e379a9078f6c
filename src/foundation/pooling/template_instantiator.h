// How pools copy their templates: the content module provides the real copier, tests a factory.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/scene_object.h"

namespace foundation {

/// Makes copies of templates. A template is any object that stands for one; pools only use its identity and name.
/// Without one installed, pools copy content templates (engine::Template).
class TemplateInstantiator {
public:
    virtual ~TemplateInstantiator() = default;
    /// Builds a copy of `prefab` as the last child of `parent` and returns the copy's root object.
    virtual engine::SceneObject& Instantiate(const engine::Object& prefab, engine::SceneObject& parent) = 0;
};

}  // namespace foundation
