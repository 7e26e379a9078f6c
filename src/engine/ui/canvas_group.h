// A group setting over a subtree: transparency, whether its controls react, whether it catches touches.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class SceneObject;

/// Multiplies the alpha of everything below it, and switches interaction and touch blocking for the subtree.
/// The three settings are independent: a transparent group still catches touches unless `blocksRaycasts` is off.
/// Alpha multiplies and the flags AND down the tree, up to and including a group that ignores its parents.
class CanvasGroup final : public Component {
public:
    void Describe(Fields& fields) override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    /// The combined settings of every enabled group at and above an object.
    struct Combined {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Combined Of(const SceneObject& object);
    /// Combines this group onto the settings inherited from above.
    Combined Apply(const Combined& inherited) const;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
