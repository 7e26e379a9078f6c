/*
 * Emits and moves the particles of the enabled systems and prepares them for drawing. StepAll
 * advances each system, which ages its live particles, spawns new ones along the owner's path
 * through the step and then rebuilds its batch for CollectBatches to hand out. Motion is not
 * integrated: a particle keeps a base point, a velocity and the time since that base, and its
 * position is computed from them on demand. Random values are hashes of a seed and a channel, so a
 * given seed repeats the same draws.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Metres per second squared that a gravity modifier of 1 pulls with.
const Vec3 kGravity{0, -9.81f, 0};
// Shortest emission cycle, so a zero duration cannot stall the step.
constexpr float kMinDuration = 0.05f;

// Random channels of a particle: each property hashes the particle's seed with its own channel.
enum Channel : uint32_t {
    // These numbers feed the hash, so renumbering a channel changes the look of effects with a
    // fixed seed.
    kLifetime,
    kSpeed,
    kSize,
    kRotation,
    kAngularVelocity,
    kColor,
    kShapeA = 10,
    kShapeB,
    kShapeC,
    kDirectionA,
    kDirectionB,
    // NoiseOffset adds the axis to this, so 20 to 22 are taken.
    kNoise = 20,
};

// Scrambles the bits so that neighbouring inputs give unlike outputs. Each step can be undone, so
// distinct inputs keep distinct results; 0 stays 0.
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// The added constant keeps b = 0 from dropping out, as Mix(0) is 0. For a fixed a, different b
// give different results, so particles numbered under one seed do not share a hash until the
// counter wraps.
uint32_t Hash(uint32_t a, uint32_t b) {
    return Mix(a ^ Mix(b + 0x9e3779b9u));
}

// A float in [0, 1] from a seed and a channel.
float Unit(uint32_t seed, uint32_t channel) {
    // The shift leaves 24 bits, which a float holds exactly. The largest, 16777215, gives 1, so
    // code that turns the result into an index must allow for that end.
    return static_cast<float>(Hash(seed, channel) >> 8) * (1.0f / 16777215.0f);
}

// Spreads points evenly over the surface: equal slices of z cover equal areas, while two evenly
// drawn angles would crowd the poles. a = 0.5 lies on the equator and a = 1 on +z.
Vec3 UnitSphere(float a, float b) {
    float z = 2 * a - 1;
    float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    float phi = 2 * glm::pi<float>() * b;
    return {ring * std::cos(phi), ring * std::sin(phi), z};
}

// Smooth value noise in [-1, 1] along one axis.
float ValueNoise(uint32_t seed, float x) {
    float cell = std::floor(x);
    float f = x - cell;
    int32_t i = static_cast<int32_t>(cell);
    float a = Unit(seed, static_cast<uint32_t>(i)) * 2 - 1;
    float b = Unit(seed, static_cast<uint32_t>(i + 1)) * 2 - 1;
    // Eases with zero slope at both cell borders, so neighbouring cells join without a kink. At x
    // = 2.5, f and s are both 0.5 and the result is the mean of a and b.
    float s = f * f * (3 - 2 * f);
    return a + (b - a) * s;
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Holds handles that are looked up again at each use, so a system that has gone leaves no dangling
// pointer here.
std::vector<ObjectHandle>& EnabledSystems() {
    static std::vector<ObjectHandle> systems;
    return systems;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Describe(Fields& fields) {
    fields.Optional("main", _main);
    fields.Optional("emission", _emission);
    fields.Optional("shape", _shape);
    fields.Optional("colorOverLifetime", _colorOverLifetime);
    fields.Optional("sizeOverLifetime", _sizeOverLifetime);
    fields.Optional("velocityOverLifetime", _velocityOverLifetime);
    fields.Optional("noise", _noise);
    fields.Optional("trails", _trails);
    fields.Optional("rendering", _rendering);
}

void ParticleSystem::OnEnable() {
    EnabledSystems().push_back(Handle());
    // Taken anew, so that a move made while disabled does not count as travel.
    _lastPose = CurrentPose();
    if (_main.playOnAwake)
        Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
    _paused = false;
    std::erase(EnabledSystems(), Handle());
}

// Playback -----------------------------------------------------------------------------------------------------

void ParticleSystem::Restart() {
    // Only the low 32 bits of randomSeed count. The counters that number particles and bursts
    // return to 0 below, so a fixed seed repeats its sequence from the start.
    _seed = _main.randomSeed != 0 ? static_cast<uint32_t>(_main.randomSeed) : static_cast<uint32_t>(Random::NextBits());
    _emitted = 0;
    _bursts = 0;
    _rateCarry = 0;
    _distanceCarry = 0;
    _time = 0;
    _delayLeft = _main.startDelay;
    _lastPose = CurrentPose();
    _playing = true;
    _emitting = true;
}

// Resumes a paused run where it stood and starts a new one only if none is playing. Particles left
// from an earlier run stay, as Restart does not clear them.
void ParticleSystem::Play() {
    if (_paused) {
        _paused = false;
        if (_playing)
            return;
    }
    if (_playing)
        return;
    Restart();
    // One step over the whole cycle is enough, because EmitSpan gives each particle its own birth
    // time and age within the step.
    if (_main.prewarm && _main.looping)
        Advance(_main.duration);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear)
        Clear();
}

void ParticleSystem::Pause() {
    _paused = true;
}

void ParticleSystem::Clear() {
    _particles.clear();
    _batch.instances.clear();
    _batch.trailPoints.clear();
}

// Jumps ahead on request and leaves the system paused, so the frame step does not add to the
// result. The pause is lifted only for Advance, which would otherwise return at once.
void ParticleSystem::Simulate(float seconds, bool restart) {
    if (restart) {
        Clear();
        Restart();
    } else if (!_playing) {
        Restart();
    }
    _paused = false;
    // With equal poses the travelled distance is zero, so a move since the last step emits nothing
    // here.
    _lastPose = CurrentPose();
    Advance(seconds);
    _paused = true;
    UpdateBatch();
}

void ParticleSystem::Emit(int count) {
    _stepPose = CurrentPose();
    for (int i = 0; i < count; ++i)
        Spawn(_stepPose, 0);
}

ParticleSystem::Pose ParticleSystem::CurrentPose() const {
    SceneObject* owner = OwnerPointer();
    if (!owner)
        return {};
    return {owner->Position(), owner->Rotation(), owner->LossyScale()};
}

// Pose at a share of the step, 0 being its start and 1 its end, so that births are spread along
// the path and not bunched at its end.
ParticleSystem::Pose ParticleSystem::PoseAt(float fraction) const {
    return {_lastPose.position + (_stepPose.position - _lastPose.position) * fraction,
            glm::slerp(_lastPose.rotation, _stepPose.rotation, fraction),
            _lastPose.scale + (_stepPose.scale - _lastPose.scale) * fraction};
}

void ParticleSystem::Advance(float deltaTime) {
    if (_paused || !IsAlive() || deltaTime < 0)
        return;
    _stepPose = CurrentPose();
    // Ageing comes first: EmitOver creates particles already aged to the end of the step, and they
    // would otherwise age twice.
    StepParticles(deltaTime);
    if (_playing && _emitting)
        EmitOver(deltaTime);
    _lastPose = _stepPose;
    // A cycle that has ended stops playing once its last particle is gone.
    if (_playing && !_emitting && _particles.empty())
        _playing = false;
}

void ParticleSystem::StepParticles(float deltaTime) {
    for (Live& live : _particles) {
        live.sinceBase += deltaTime;
        live.particle.remainingLifetime -= deltaTime;
    }
    std::erase_if(_particles, [](const Live& live) { return live.particle.remainingLifetime <= 0; });
}

// Cuts the step at cycle ends and passes each piece to EmitSpan. With duration 5, _time 4.9 and a
// step of 0.3, it emits for 4.9 to 5 at offset 0, wraps, then emits for 0 to 0.2 at offset 0.1.
void ParticleSystem::EmitOver(float deltaTime) {
    float offset = 0;
    float left = deltaTime;
    if (_delayLeft > 0) {
        float wait = std::min(_delayLeft, left);
        _delayLeft -= wait;
        offset += wait;
        left -= wait;
    }
    float distance = glm::length(_stepPose.position - _lastPose.position);
    double duration = std::max(_main.duration, kMinDuration);
    while (left > 0 && _emitting) {
        float span = static_cast<float>(std::min<double>(left, duration - _time));
        // Travel is shared out by time, so ground covered during the start delay emits nothing.
        EmitSpan(_time, _time + span, offset, deltaTime, deltaTime > 0 ? distance * span / deltaTime : 0);
        _time += span;
        offset += span;
        left -= span;
        if (_time >= duration) {
            if (_main.looping) {
                _time = 0;
            } else {
                _time = duration;
                _emitting = false;
            }
        }
    }
}

// Gathers the births that fall in the span from..to of cycle time and spawns them in time order.
// offset is where the span begins within the step, while deltaTime is the whole step.
void ParticleSystem::EmitSpan(double from, double to, float offset, float deltaTime, float distance) {
    if (!_emission.enabled || to <= from)
        return;
    // A member buffer reused between calls; nothing called while the events are being read may
    // change it.
    std::vector<SpawnEvent>& events = _spawnScratch;
    events.clear();
    for (const ParticleBurst& burst : _emission.bursts) {
        for (int cycle = 0; burst.cycles <= 0 || cycle < burst.cycles; ++cycle) {
            double time = burst.time + static_cast<double>(cycle) * burst.interval;
            // The span is half-open, so a burst exactly on a border belongs to the later span.
            // Unlimited repetition ends here too, which takes an interval above zero; without one,
            // only the first cycle fires.
            if (time >= to || (cycle > 0 && burst.interval <= 0))
                break;
            // Negative counts mark bursts: index 2 is stored as -3 and turned back below, where
            // the real count is drawn.
            if (time >= from)
                events.push_back({time, -1 - static_cast<int>(&burst - _emission.bursts.data())});
        }
    }
    // Rate emission: the n-th whole particle of the running count is born where the count crosses n.
    auto spread = [&](double& carry, double amount) {
        // With carry 0.7 and amount 0.6 the count reaches 1.3: one birth at (1 - 0.7) / 0.6 = 0.5
        // of the span, and 0.3 is carried on. Low rates thus add up over short steps. amount must
        // be above zero, which both callers ensure.
        double after = carry + amount;
        int whole = static_cast<int>(std::floor(after));
        for (int n = 1; n <= whole; ++n)
            events.push_back({from + (n - carry) / amount * (to - from), 1});
        carry = after - whole;
    };
    if (_emission.rateOverTime > 0)
        spread(_rateCarry, _emission.rateOverTime * (to - from));
    if (_emission.rateOverDistance > 0 && distance > 0)
        spread(_distanceCarry, static_cast<double>(_emission.rateOverDistance) * distance);
    // Order matters, since each spawn takes the next seed number and the cap admits whoever comes
    // first. At equal times the stable sort keeps bursts ahead of rate births.
    std::stable_sort(events.begin(), events.end(),
                     [](const SpawnEvent& a, const SpawnEvent& b) { return a.time < b.time; });
    for (const SpawnEvent& event : events) {
        float at = offset + static_cast<float>(event.time - from);
        // In a step of 0.1, a birth at 0.04 is 0.06 old when the step ends and uses the pose 40%
        // along the way.
        float age = std::max(0.0f, deltaTime - at);
        Pose pose = PoseAt(deltaTime > 0 ? math::Clamp01(at / deltaTime) : 1);
        int count = event.count;
        if (count < 0) {
            const ParticleBurst& burst = _emission.bursts[static_cast<size_t>(-1 - count)];
            // The offset keeps burst numbers apart from the particle numbers that Spawn hashes
            // with the same seed.
            uint32_t roll = Hash(_seed, 0x40000000u + _bursts++);
            if (Unit(roll, 1) > burst.probability)
                continue;
            int range = std::max(0, burst.maxCount - burst.minCount);
            // For 2 to 5, range is 3 and the product lies in [0, 4]; min folds the rare 4 back to
            // 3.
            count = burst.minCount + std::min(range, static_cast<int>(Unit(roll, 0) * static_cast<float>(range + 1)));
        }
        for (int i = 0; i < count; ++i)
            Spawn(pose, age);
    }
}

void ParticleSystem::Spawn(const Pose& pose, float age) {
    // Numbered before the checks below, so a dropped particle uses up its number and later seeds
    // do not depend on the cap.
    uint32_t seed = Hash(_seed, _emitted++);
    if (static_cast<int>(_particles.size()) >= _main.maxParticles)
        return;
    // A lookup by channel, not a running generator: the order of calls is free and asking twice
    // gives the same value.
    auto random = [seed](uint32_t channel) { return Unit(seed, channel); };
    float lifetime = _main.startLifetime.Lerp(random(kLifetime));
    // Such a particle would be dead by the end of the step; a lifetime of zero is refused here as
    // well.
    if (age >= lifetime)
        return;
    Vec3 position{0};
    Vec3 direction{0, 0, 1};
    if (_shape.enabled) {
        float thickness = math::Clamp01(_shape.radiusThickness);
        float turn = _shape.arc * random(kShapeA) * math::kDegToRad;
        switch (_shape.shape) {
            case EmitterShape::Point:
                break;
            case EmitterShape::Sphere:
            case EmitterShape::Hemisphere: {
                direction = UnitSphere(random(kShapeA), random(kShapeB));
                if (_shape.shape == EmitterShape::Hemisphere)
                    direction.z = std::abs(direction.z);
                // The cube root evens out a full sphere: half the radius encloses one eighth of
                // the volume, and cbrt(0.125) is 0.5. Discs below use the square root for the same
                // reason.
                position = direction * _shape.radius * math::Lerp(1 - thickness, 1, std::cbrt(random(kShapeC)));
                break;
            }
            case EmitterShape::Cone: {
                float reach = math::Lerp(1 - thickness, 1, std::sqrt(random(kShapeB)));
                Vec2 disc{std::cos(turn) * reach, std::sin(turn) * reach};
                // The tilt grows with the distance from the axis: at 25 degrees the rim leans by
                // 25 and a point halfway out by about 13. tan grows without bound towards 90,
                // hence the limit of 89.
                float spread = std::tan(std::clamp(_shape.angle, 0.0f, 89.0f) * math::kDegToRad);
                position = Vec3(disc * _shape.radius, 0);
                direction = math::Normalized(Vec3(disc * spread, 1));
                break;
            }
            case EmitterShape::Box:
                position = (Vec3(random(kShapeA), random(kShapeB), random(kShapeC)) - Vec3(0.5f)) * _shape.boxSize;
                break;
            case EmitterShape::Circle: {
                float reach = _shape.radius * math::Lerp(1 - thickness, 1, std::sqrt(random(kShapeB)));
                direction = Vec3(std::cos(turn), std::sin(turn), 0);
                position = direction * reach;
                break;
            }
            case EmitterShape::Edge:
                position = Vec3((random(kShapeA) * 2 - 1) * _shape.radius, 0, 0);
                direction = math::kUp;
                break;
        }
        if (_shape.randomDirection)
            direction = UnitSphere(random(kDirectionA), random(kDirectionB));
        Quat shapeRotation = math::Euler(_shape.rotation);
        // Turned about the system's origin first and shifted afterwards, so the shape's rotation
        // does not swing its position.
        position = shapeRotation * position + _shape.position;
        direction = shapeRotation * direction;
    }
    Vec3 velocity = direction * _main.startSpeed.Lerp(random(kSpeed));
    // World particles are fixed to the pose at birth; scale moves the birth point but not the
    // speed. Local ones stay in the object's space until UpdateBatch.
    if (_main.space == SimulationSpace::World) {
        position = pose.position + pose.rotation * (pose.scale * position);
        velocity = pose.rotation * velocity;
    }
    Live live;
    Particle& particle = live.particle;
    particle.position = position;
    particle.velocity = velocity;
    particle.startLifetime = lifetime;
    particle.remainingLifetime = lifetime - age;
    particle.startSize = _main.startSize.Lerp(random(kSize));
    particle.rotation = _main.startRotation.Lerp(random(kRotation));
    particle.angularVelocity = _main.angularVelocity.Lerp(random(kAngularVelocity));
    particle.startColor = Color::Lerp(_main.startColor.min, _main.startColor.max, random(kColor));
    particle.randomSeed = seed;
    // The stored point and velocity are those at birth, so starting at age makes PositionAt
    // include the motion already made within this step.
    live.sinceBase = age;
    _particles.push_back(live);
}

// Motion -------------------------------------------------------------------------------------------------------

Vec3 ParticleSystem::Acceleration() const {
    Vec3 gravity = kGravity * _main.gravityModifier;
    // Turned into the object's space, so that gravity still points down in the world once the
    // owner's rotation is applied.
    if (_main.space == SimulationSpace::Local && OwnerPointer())
        gravity = glm::inverse(Owner().Rotation()) * gravity;
    return gravity;
}

Vec3 ParticleSystem::ConstantVelocity() const {
    if (!_velocityOverLifetime.enabled)
        return Vec3(0);
    Vec3 velocity = _velocityOverLifetime.velocity;
    // Only a mismatch between the two spaces needs a turn into the one the particles are simulated
    // in.
    if (_velocityOverLifetime.space != _main.space && OwnerPointer()) {
        Quat rotation = Owner().Rotation();
        velocity = _main.space == SimulationSpace::World ? rotation * velocity : glm::inverse(rotation) * velocity;
    }
    return velocity;
}

Vec3 ParticleSystem::NoiseOffset(uint32_t seed, float age) const {
    if (!_noise.enabled || _noise.strength == 0)
        return Vec3(0);
    float x = age * _noise.frequency;
    Vec3 offset{0};
    for (uint32_t axis = 0; axis < 3; ++axis) {
        uint32_t axisSeed = Hash(seed, kNoise + axis);
        // Subtracting the value at age 0 makes the offset start from zero, so a particle is born
        // exactly at its spawn point.
        offset[axis] = ValueNoise(axisSeed, x) - ValueNoise(axisSeed, 0);
    }
    return offset * _noise.strength;
}

Vec3 ParticleSystem::PositionAt(const Live& live, float sinceBase) const {
    const Particle& particle = live.particle;
    // Moves the age back by as much as the requested time lies before the current one, so trails
    // see the noise of that moment. With age and base time both 2, asking for 1.5 gives age 1.5.
    float age = Age(particle) - (live.sinceBase - sinceBase);
    Vec3 velocity = particle.velocity + ConstantVelocity();
    return particle.position + velocity * sinceBase + 0.5f * Acceleration() * sinceBase * sinceBase +
           NoiseOffset(particle.randomSeed, age);
}

// Live particles -----------------------------------------------------------------------------------------------

size_t ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.resize(_particles.size());
    Vec3 acceleration = Acceleration();
    for (size_t i = 0; i < _particles.size(); ++i) {
        const Live& live = _particles[i];
        Particle& particle = out[i];
        particle = live.particle;
        particle.position = PositionAt(live, live.sinceBase);
        // The constant velocity is left out because PositionAt adds it itself; after a round trip
        // through SetParticles it would count twice.
        particle.velocity = live.particle.velocity + acceleration * live.sinceBase;
        particle.rotation = live.particle.rotation + live.particle.angularVelocity * live.sinceBase;
    }
    return out.size();
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    _particles.clear();
    for (const Particle& particle : particles) {
        if (particle.remainingLifetime <= 0)
            continue;
        Live live;
        live.particle = particle;
        // The motion restarts from the given point and velocity; the noise offset is part of the point.
        live.particle.position = particle.position - NoiseOffset(particle.randomSeed, Age(particle));
        live.sinceBase = 0;
        _particles.push_back(live);
    }
}

// Drawing ------------------------------------------------------------------------------------------------------

void ParticleSystem::UpdateBatch() {
    _batch.system = Handle();
    _batch.material = _rendering.material;
    _batch.trailWidth = _trails.widthMultiplier;
    _batch.instances.clear();
    _batch.trailPoints.clear();
    bool local = _main.space == SimulationSpace::Local && OwnerPointer();
    Mat4 toWorld = local ? Owner().LocalToWorld() : Mat4(1);
    auto world = [&](const Vec3& point) { return local ? Vec3(toWorld * Vec4(point, 1)) : point; };
    // At least 2, because the spacing divides by the count less one.
    int trailPoints = std::clamp(_trails.points, 2, kMaxTrailPoints);
    for (const Live& live : _particles) {
        const Particle& particle = live.particle;
        float age = Age(particle);
        float life = particle.startLifetime > 0 ? math::Clamp01(age / particle.startLifetime) : 1;
        ParticleInstance instance;
        instance.position = world(PositionAt(live, live.sinceBase));
        instance.size = particle.startSize * (_sizeOverLifetime.enabled ? _sizeOverLifetime.size.Evaluate(life) : 1);
        instance.rotation = particle.rotation + particle.angularVelocity * live.sinceBase;
        instance.color = _colorOverLifetime.enabled
                             ? Multiply(particle.startColor, _colorOverLifetime.gradient.Evaluate(life))
                             : particle.startColor;
        if (_trails.enabled) {
            instance.trailStart = static_cast<uint32_t>(_batch.trailPoints.size());
            float spacing = _trails.lifetime * particle.startLifetime / static_cast<float>(trailPoints - 1);
            // Birth on the sinceBase scale. It is negative for a particle that SetParticles took
            // over with some age, and its path is then extended backwards from the base.
            float birth = live.sinceBase - age;
            // Points run back in time from the particle, and a tail that reaches birth ends there.
            // With age 0.5 and spacing 0.333 they stand at ages 0.5, 0.167 and 0.
            for (int k = 0; k < trailPoints; ++k) {
                float at = live.sinceBase - spacing * static_cast<float>(k);
                bool reachedBirth = at <= birth;
                _batch.trailPoints.push_back(world(PositionAt(live, reachedBirth ? birth : at)));
                if (reachedBirth)
                    break;
            }
            instance.trailCount = static_cast<uint32_t>(_batch.trailPoints.size()) - instance.trailStart;
        }
        _batch.instances.push_back(instance);
    }
}

// The particle phase -------------------------------------------------------------------------------------------

void ParticleSystems::Install() {
    Frame::AddSystem(FramePhase::Late, "particles", [] { StepAll(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

void ParticleSystems::StepAll(float deltaTime, float unscaledDeltaTime) {
    // A copy, so that systems enabled or disabled during the loop cannot upset the iteration.
    std::vector<ObjectHandle> systems = EnabledSystems();
    for (ObjectHandle handle : systems) {
        auto* system = dynamic_cast<ParticleSystem*>(Object::Find(handle));
        if (!system || !system->IsActiveAndEnabled())
            continue;
        system->Advance(system->Main().unscaledTime ? unscaledDeltaTime : deltaTime);
        // Runs for paused systems too, so local particles keep following their object.
        system->UpdateBatch();
    }
}

// Hands out pointers to the systems' own batches, not copies: they last no longer than the
// systems, and the next UpdateBatch changes what they show.
void ParticleSystems::CollectBatches(std::vector<const ParticleBatch*>& out) {
    out.clear();
    for (ObjectHandle handle : EnabledSystems()) {
        auto* system = dynamic_cast<ParticleSystem*>(Object::Find(handle));
        if (system && system->IsActiveAndEnabled() && !system->Batch().instances.empty())
            out.push_back(&system->Batch());
    }
}

}  // namespace engine
