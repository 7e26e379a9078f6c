// A stand-in for walk animations: swings the legs and arms of a puppet's target tree and carries it forward.
#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"

namespace engine {

/// Walks a robot puppet's animated target tree (bones named as in RobotRig) at `speed` along its forward axis.
class ProceduralWalk final : public Component {
public:
    void Describe(Fields& fields) override;

    float speed = 1.2f;     ///< m/s
    float stepRate = 1.6f;  ///< strides per second
    float hipSwing = 22;    ///< degrees either way
    float kneeBend = 35;    ///< degrees at the height of a stride
    float armSwing = 18;    ///< degrees either way

private:
    void OnUpdate() override;
    float _phase = 0;
};

}  // namespace engine
