// Ties a walking puppet together: the navigation agent carries the animated model, the animator follows its pace,
// and the agent waits while the body is down.
#pragma once

#include <string>

#include "engine/content/fields.h"
#include "engine/scene/component.h"

namespace engine {

class Animator;
class NavMeshAgent;
class RagdollPuppet;

/// Feeds an agent's pace (metres per second, across the ground) into a float parameter of the animator, and holds
/// the agent while its puppet has fallen, is getting up or is dead; it walks on once the puppet stands again.
class PuppetLocomotion final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Whether the locomotion holds the agent now because the puppet is down.
    bool IsHolding() const { return _holding; }

private:
    void OnUpdate() override;
    void OnDisable() override;

    Ref<RagdollPuppet> _puppet;
    Ref<NavMeshAgent> _agent;
    Ref<Animator> _animator;
    std::string _speedParameter = "Speed";
    bool _holding = false;
};

}  // namespace engine
