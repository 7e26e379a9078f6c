/*
 * Polls the puppet's balance and state each update, stops or releases the agent when they change,
 * and passes the agent's ground speed to the animator.
 */
#include "engine/ragdoll/puppet_locomotion.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/ragdoll/ragdoll_puppet.h"

namespace engine {

void PuppetLocomotion::Describe(Fields& fields) {
    fields.Required("puppet", _puppet);
    fields.Required("agent", _agent);
    fields.Optional("animator", _animator);
    fields.Optional("speedParameter", _speedParameter);
}

void PuppetLocomotion::OnUpdate() {
    RagdollPuppet* puppet = _puppet.TryGet();
    NavMeshAgent* agent = _agent.TryGet();
    if (!puppet || !agent)
        return;
    const bool standing = puppet->IsBalanced() && puppet->State() == PuppetState::Alive;
    // Acts only on a change, so a stop set elsewhere while the puppet stands is not undone every
    // update.
    if (!standing && !_holding) {
        _holding = true;
        agent->SetStopped(true);
        agent->SetVelocity(Vec3(0));
    } else if (standing && _holding) {
        _holding = false;
        agent->SetStopped(false);
    }
    if (Animator* animator = _animator.TryGet(); animator && animator->HasParameter(_speedParameter)) {
        const Vec3 velocity = agent->Velocity();
        // Height is dropped: a velocity of (3, 2, 4) gives 5.
        animator->SetFloat(_speedParameter, glm::length(Vec3(velocity.x, 0, velocity.z)));
    }
}

void PuppetLocomotion::OnDisable() {
    // Updates end with the disable, so a hold left on would keep the agent stopped.
    if (_holding) {
        if (NavMeshAgent* agent = _agent.TryGet())
            agent->SetStopped(false);
        _holding = false;
    }
}

}  // namespace engine
