// Connections that carry a rider from a control point of one spline onto another spline.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {

class Spline;
class SceneObject;

/// A switch from a control point of one spline to a control point of another. It counts while its component is
/// enabled on an active object; it belongs on an object of its own (not a control point), since turning a
/// connection off deactivates its object.
class SplineConnection final : public Component {
public:
    SplineConnection();
    ~SplineConnection() override;

    void Describe(Fields& fields) override;

    /// The control point (a child of a spline's object) where riders leave.
    SceneObject* From() const { return _from.TryGet(); }
    Spline* To() const { return _to.TryGet(); }
    /// The control point of the target spline where riders join it.
    int ToPoint() const { return _toPoint; }
    void Set(Ref<SceneObject> from, Ref<Spline> to, int toPoint = 0);

    bool IsActive() const { return IsActiveAndEnabled(); }
    void Activate();
    void Deactivate();

private:
    Ref<SceneObject> _from;
    Ref<Spline> _to;
    int32_t _toPoint = 0;
};

/// Every connection between splines that exists, in the order they were made.
class SplineConnections {
public:
    /// Fills `out` with the live connections, active or not.
    static void All(std::vector<SplineConnection*>& out);
    /// Turns every connection off (a world starts with all of them off; its logic turns on those it wants).
    static void DeactivateAll();
    /// The first active connection that leaves from `controlPoint`, or nullptr.
    static SplineConnection* ActiveFrom(const SceneObject& controlPoint);
};

}  // namespace engine
