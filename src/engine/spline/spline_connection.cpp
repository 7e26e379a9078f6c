#include "engine/spline/spline_connection.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/spline/spline.h"

namespace engine {

namespace {

// Handles of the connections in the order they were made, so that every walk over them is the same each run.
std::vector<ObjectHandle>& Registry() {
    static std::vector<ObjectHandle> handles;
    return handles;
}

}  // namespace

SplineConnection::SplineConnection() {
    // Registered when made, not when created: a connection placed inactive must still be listed.
    Registry().push_back(Handle());
}

SplineConnection::~SplineConnection() {
    std::erase(Registry(), Handle());
}

void SplineConnection::Describe(Fields& fields) {
    fields.Required("from", _from);
    fields.Required("to", _to);
    fields.Optional("toPoint", _toPoint);
}

void SplineConnection::Set(Ref<SceneObject> from, Ref<Spline> to, int toPoint) {
    _from = from;
    _to = to;
    _toPoint = toPoint;
}

void SplineConnection::Activate() {
    SetEnabled(true);
    if (SceneObject* owner = OwnerPointer())
        owner->SetActive(true);
}

void SplineConnection::Deactivate() {
    if (SceneObject* owner = OwnerPointer())
        owner->SetActive(false);
}

void SplineConnections::All(std::vector<SplineConnection*>& out) {
    out.clear();
    for (ObjectHandle handle : Registry()) {
        if (auto* connection = dynamic_cast<SplineConnection*>(Object::Find(handle)))
            out.push_back(connection);
    }
}

void SplineConnections::DeactivateAll() {
    std::vector<SplineConnection*> connections;
    All(connections);
    for (SplineConnection* connection : connections)
        connection->Deactivate();
}

SplineConnection* SplineConnections::ActiveFrom(const SceneObject& controlPoint) {
    for (ObjectHandle handle : Registry()) {
        auto* connection = dynamic_cast<SplineConnection*>(Object::Find(handle));
        if (connection && connection->IsActive() && connection->From() == &controlPoint && connection->To())
            return connection;
    }
    return nullptr;
}

}  // namespace engine
