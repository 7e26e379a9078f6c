// One physics step of many tumbling robots: through the engine, and the same bodies and joints in bare Bullet.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "engine/ragdoll/robot_rig.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace {

using namespace engine;

// Both benchmarks seed with this before their first throw, so the robots of both worlds get the
// same velocities.
constexpr uint64_t kSeed = 20240611;
// Throwing again at this interval keeps the robots tumbling. Bodies left alone come to rest and
// sleep, and the steps would become cheaper the longer the benchmark runs.
constexpr int kStepsBetweenThrows = 25;
constexpr float kSpacing = 2.5f;  // metres between robots, nine to a row
constexpr float kFriction = 0.8f;

// Integer division gives the row: robot 10 is in column 1 of row 1, at (2.5, 0, 2.5).
Vec3 GridPosition(int index) {
    return {(index % 9) * kSpacing, 0, (index / 9) * kSpacing};
}

/// The same throw for both worlds: one velocity and spin for all bones of a robot, from the seeded source.
struct Throw {
    Vec3 velocity;
    Vec3 spin;
};

Throw NextThrow() {
    // A braced list is evaluated from left to right, so the six numbers are drawn in a fixed
    // order. With plain function arguments the order would be up to the compiler.
    return {{Random::Range(-3.0f, 3.0f), Random::Range(4.0f, 8.0f), Random::Range(-3.0f, 3.0f)},
            {Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f)}};
}

// Used before a run to clear what other benchmarks left and after it to leave nothing behind.
// Physics is installed again last, once everything has been reset.
void ResetEngine() {
    Scenes::Reset();
    Routines::Reset();
    Frame::Reset();
    Time::Reset();
    Physics::Reset();
    Physics::Install();
}

void EngineRagdolls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ResetEngine();
    Random::Seed(kSeed);
    auto scene = std::make_unique<Scene>("Bench");
    scene->ActivateRoots();
    SceneObject& floor = scene->CreateObject("Floor");
    // Half the thickness below zero, so that the floor's top lies at y = 0.
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({200, 1, 200});
    std::vector<RagdollPuppet*> robots;
    for (int i = 0; i < count; ++i) {
        robots.push_back(&BuildPuppet(*scene, RobotRig(), GridPosition(i), Quat(1, 0, 0, 0)));
        robots.back()->SetState(PuppetState::Dead);
    }
    auto throwAll = [&robots] {
        for (RagdollPuppet* robot : robots) {
            // Drawn once for each robot, outside the loop over its muscles: all bones start with
            // the same motion, and both worlds use up the random numbers at the same rate.
            Throw t = NextThrow();
            for (const Muscle& muscle : robot->Muscles()) {
                muscle.body->SetVelocity(t.velocity);
                muscle.body->SetAngularVelocity(t.spin);
            }
        }
    };
    // One untimed step before the first throw keeps the cost of the first step out of the result;
    // the bare world does the same.
    Frame::Run(Time::kFixedDeltaTime);
    throwAll();
    int step = 0;
    for (auto _ : state) {
        // The counter rises before the test, so the next throw comes ahead of step 25, then of
        // step 50. The clock is stopped meanwhile, as throwing is not part of a physics step.
        if (++step % kStepsBetweenThrows == 0) {
            state.PauseTiming();
            throwAll();
            state.ResumeTiming();
        }
        Frame::Run(Time::kFixedDeltaTime);
    }
    // The scene goes first, while the systems its objects use are still set up. The pointers in
    // `robots` are dead from here on.
    scene.reset();
    ResetEngine();
}

// Bare Bullet ------------------------------------------------------------------------------------------------------

btVector3 Bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}

// Bullet takes w last, while the engine's own constructor takes it first, as the identity Quat(1,
// 0, 0, 0) shows.
btQuaternion Bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}

/// The joint axes the engine uses: z along a hinge's axis; x along a cone's twist axis, y along its secondary.
Quat JointAxes(const RigBone& bone) {
    Vec3 axis = math::Normalized(bone.axis);
    if (bone.joint == RigBone::Joint::Hinge)
        return math::FromToRotation(math::kForward, axis);
    // Removes the part of the secondary axis that lies along the main one, so that the three axes
    // form a right-angled frame: with axis (1, 0, 0), a secondary of (1, 1, 0) becomes (0, 1, 0).
    // The two must not be parallel, or nothing is left to normalize.
    Vec3 secondary = math::Normalized(bone.secondaryAxis - axis * glm::dot(bone.secondaryAxis, axis));
    return glm::normalize(glm::quat_cast(Mat3(axis, secondary, glm::cross(axis, secondary))));
}

/// Bullet's scaling per second for the engine's per-step drag.
float Damping(float drag) {
    float dt = Time::kFixedDeltaTime;
    // Bullet multiplies the velocity by (1 - damping)^dt each step, and the engine's drag divides
    // it by 1 + drag * dt. Setting the two equal gives this formula. A drag of 0 gives 0; a drag
    // of 0.05 with a step of 0.02 s, for example, gives 1 - 1.001^-50, about 0.049.
    return std::clamp(1 - std::pow(1 + drag * dt, -1 / dt), 0.0f, 1.0f);
}

struct BareWorld {
    // Declaration order matters: the world is built from the four members above it and, as members
    // are destroyed in reverse, goes before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet does not own what it is given, so these lists do. In reverse order the constraints go
    // first, then the bodies they join, then the shapes the bodies use.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    // Borrowed pointers to bodies owned by `objects`, grouped by robot so that each robot gets one
    // throw.
    std::vector<std::vector<btRigidBody*>> robots;

    BareWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
    // The lists above are destroyed before the world, so everything is detached from it here
    // first. Constraints leave before the bodies they refer to.
    ~BareWorld() {
        for (auto& c : constraints)
            world.removeConstraint(c.get());
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }

    btCollisionShape* Shape(const RigBone& bone) {
        switch (bone.shape) {
            case RigBone::Shape::Box: {
                Vec3 half = bone.size * 0.5f;
                auto box = std::make_unique<btBoxShape>(Bt(half));
                // The margin is 0.04 at most and shrinks for thin boxes to half of the smallest
                // half extent: 0.05 gives 0.025, while 0.1 would give 0.05 and is held at 0.04.
                box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
                shapes.push_back(std::move(box));
                break;
            }
            case RigBone::Shape::Sphere:
                shapes.push_back(std::make_unique<btSphereShape>(bone.radius));
                break;
            case RigBone::Shape::Capsule:
                // Bullet wants the distance between the centres of the two caps, not the full
                // height: a height of 1 with a radius of 0.2 gives 0.6.
                shapes.push_back(std::make_unique<btCapsuleShape>(bone.radius, bone.height - 2 * bone.radius));
                break;
        }
        return shapes.back().get();
    }

    static float SmallestHalf(const RigBone& bone) {
        if (bone.shape == RigBone::Shape::Box)
            return std::min({bone.size.x, bone.size.y, bone.size.z}) * 0.5f;
        return bone.radius;
    }

    void AddFloor() {
        // Half extents here, so this is the same 200 x 1 x 200 floor that the engine's world has.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)));
        auto floor = std::make_unique<btCollisionObject>();
        floor->setCollisionShape(shapes.back().get());
        floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        floor->setFriction(kFriction);
        // Group 1 with every mask bit set, as for the robots' bodies, so everything collides with
        // everything else except bones linked by a joint.
        world.addCollisionObject(floor.get(), 1, -1);
        objects.push_back(std::move(floor));
    }

    // Bones must be listed with each parent before its children, because the parent's body is
    // looked up among those already made. A negative parent marks a bone without a joint.
    void AddRobot(const RigDescription& rig, const Vec3& origin) {
        std::vector<btRigidBody*>& bodies = robots.emplace_back();
        for (const RigBone& bone : rig.bones) {
            btCollisionShape* shape = Shape(bone);
            btVector3 inertia;
            shape->calculateLocalInertia(bone.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(bone.mass, nullptr, shape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            // Bullet places a body by its centre of mass, so the bone's centre offset is added to
            // its position. All bodies start unrotated, which Join relies on.
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(origin + bone.position + bone.center)));
            body->setDamping(Damping(0), Damping(0.05f));
            body->setFriction(kFriction);
            body->setRollingFriction(0);
            float smallest = SmallestHalf(bone);
            // A body that moves further than its smallest half extent in one step is swept, so
            // that it does not pass through the floor. The swept sphere is a little smaller and
            // stays inside the shape: 0.1 gives a sphere of 0.09.
            body->setCcdMotionThreshold(smallest);
            body->setCcdSweptSphereRadius(smallest * 0.9f);
            world.addRigidBody(body.get(), 1, -1);
            bodies.push_back(body.get());
            objects.push_back(std::move(body));
            if (bone.parent >= 0)
                Join(rig, bone, *bodies.back(), *bodies[bone.parent]);
        }
    }

    void Join(const RigDescription& rig, const RigBone& bone, btRigidBody& child, btRigidBody& parent) {
        const RigBone& parentBone = rig.bones[bone.parent];
        btQuaternion axes = Bt(JointAxes(bone));
        // Both frames name the same point, the bone's position, as seen from each body's centre.
        // Say a parent at height 1 has a centre offset of 0.2, and its child at 1.5 has one of
        // 0.1: the child's centre is at 1.6 and goes down 0.1, the parent's is at 1.2 and goes up
        // 0.3, and both reach 1.5.
        btTransform inChild(axes, Bt(-bone.center));
        btTransform inParent(axes, Bt(bone.position - parentBone.position - parentBone.center));
        std::unique_ptr<btTypedConstraint> joint;
        if (bone.joint == RigBone::Joint::Hinge) {
            auto hinge = std::make_unique<btHingeConstraint>(child, parent, inChild, inParent);
            hinge->setLimit(bone.minAngle * math::kDegToRad, bone.maxAngle * math::kDegToRad);
            joint = std::move(hinge);
        } else {
            auto cone = std::make_unique<btConeTwistConstraint>(child, parent, inChild, inParent);
            cone->setLimit(bone.swing2 * math::kDegToRad, bone.swing1 * math::kDegToRad, bone.twist * math::kDegToRad);
            joint = std::move(cone);
        }
        // The flag turns off collisions between the two joined bodies, which would otherwise push
        // each other apart where they meet at the joint.
        world.addConstraint(joint.get(), true);
        constraints.push_back(std::move(joint));
    }

    void ThrowAll() {
        for (auto& bodies : robots) {
            Throw t = NextThrow();
            for (btRigidBody* body : bodies) {
                body->setLinearVelocity(Bt(t.velocity));
                body->setAngularVelocity(Bt(t.spin));
                // Setting a velocity does not wake a sleeping body in Bullet, so a robot that has
                // come to rest would ignore the throw without this.
                body->activate(true);
            }
        }
    }
};

void BareBulletRagdolls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Random::Seed(kSeed);
    auto bare = std::make_unique<BareWorld>();
    bare->AddFloor();
    for (int i = 0; i < count; ++i)
        bare->AddRobot(RobotRig(), GridPosition(i));
    // With 0 substeps Bullet advances by exactly the time given, in a single step, so one call
    // here matches one fixed step of the engine.
    bare->world.stepSimulation(Time::kFixedDeltaTime, 0);
    bare->ThrowAll();
    int step = 0;
    for (auto _ : state) {
        if (++step % kStepsBetweenThrows == 0) {
            state.PauseTiming();
            bare->ThrowAll();
            state.ResumeTiming();
        }
        bare->world.stepSimulation(Time::kFixedDeltaTime, 0);
    }
}

}  // namespace

// The argument is the number of robots. Both benchmarks run with the same three counts, so their
// results can be compared pair by pair.
BENCHMARK(EngineRagdolls)->Name("Ragdolls/Engine")->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BareBulletRagdolls)->Name("Ragdolls/BareBullet")->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);
