/*
 * Folds the settings of nested groups into one result. Of climbs from an object to collect the
 * enabled groups, then applies them from the outermost down, the same step the canvas walk takes
 * on its way through the tree.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"

namespace engine {

void CanvasGroup::Describe(Fields& fields) {
    fields.Optional("alpha", _alpha);
    fields.Optional("interactable", _interactable);
    fields.Optional("blocksRaycasts", _blocksRaycasts);
    fields.Optional("ignoreParentGroups", _ignoreParentGroups);
}

CanvasGroup::Combined CanvasGroup::Apply(const Combined& inherited) const {
    Combined base = _ignoreParentGroups ? Combined{} : inherited;
    // Two nested groups of alpha 0.5 give 0.25, and one false flag above stays false below.
    return {base.alpha * _alpha, base.interactable && _interactable, base.blocksRaycasts && _blocksRaycasts};
}

CanvasGroup::Combined CanvasGroup::Of(const SceneObject& object) {
    std::vector<const CanvasGroup*> chain;  // nearest first
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        const CanvasGroup* group = at->GetComponent<CanvasGroup>();
        if (!group || !group->IsEnabled())
            continue;
        chain.push_back(group);
        // This group discards what it inherits, so groups further up cannot matter.
        if (group->IgnoreParentGroups())
            break;
    }
    Combined combined;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        combined = (*it)->Apply(combined);
    return combined;
}

}  // namespace engine
