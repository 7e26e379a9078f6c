// The physics world as game code sees it: gravity, layers and their collision matrix, and the world's queries.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"

namespace engine {

/// Whether a query reports trigger colliders.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

/// Every layer.
inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

/// One hit of a ray or sphere cast.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  ///< empty for a static collider

    /// The hit collider's object.
    SceneObject& Object() const;
};

/// The physics world: installed into the frame loop once, stepped every fixed step, queried at any time.
class Physics {
public:
    /// The 32 named layers of scene objects and which pairs of them collide (all pairs by default).
    class Layers {
    public:
        static constexpr int kCount = 32;
        static constexpr int kDefault = 0;
        static constexpr int kBoulders = 8;

        static const std::string& Name(int layer);
        static void SetName(int layer, std::string name);
        /// The layer with this name, or -1.
        static int NameToLayer(std::string_view name);
        /// The mask of the named layers; unknown names add nothing.
        static uint32_t GetMask(std::initializer_list<std::string_view> names);
        static void SetCollision(int layerA, int layerB, bool collide);
        static bool Collides(int layerA, int layerB);
        /// The layers that objects on `layer` collide with.
        static uint32_t CollisionMask(int layer);
        /// Back to the default names with every pair colliding.
        static void Reset();
    };

    /// Puts the world into the frame loop: it steps in FramePhase::PhysicsSimulate and delivers contacts in
    /// FramePhase::PhysicsContacts. Call after Frame::Reset; a world without bodies starts afresh.
    static void Install();
    /// Forgets every body and setting (a fresh game in the same process).
    static void Reset();

    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);
    /// Whether queries report triggers when they ask for QueryTriggers::UseGlobal (true by default).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Rays. A ray that starts inside a collider does not report it.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfiniteDistance, uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfiniteDistance,
                        uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = kInfiniteDistance, uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// The nearest hits that fit into `results`, nearest first; returns how many were written.
    static int RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
                               float maxDistance = kInfiniteDistance, uint32_t layerMask = kAllLayers,
                               QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Sphere casts. A collider that the sphere overlaps at its start is not reported.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfiniteDistance, uint32_t layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                 float maxDistance = kInfiniteDistance, uint32_t layerMask = kAllLayers,
                                                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                  std::span<RaycastHit> results, float maxDistance = kInfiniteDistance,
                                  uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Overlaps: colliders touching the shape, in the order they were created.
    static int OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Ref<Collider>> results,
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::span<Ref<Collider>> results,
                                  const Quat& rotation = Quat(1, 0, 0, 0), uint32_t layerMask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius,
                                      std::span<Ref<Collider>> results, uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Ref<Collider>> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Ref<Collider>> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                 const Quat& rotation = Quat(1, 0, 0, 0),
                                                 uint32_t layerMask = kAllLayers,
                                                 QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// Runs one physics step of `deltaTime` seconds and queues its contacts (the frame loop does this itself).
    static void Simulate(float deltaTime);
    /// Delivers the contacts queued by the last step.
    static void DeliverContacts();
};

}  // namespace engine
