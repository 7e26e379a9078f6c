// Components that fill pools ahead of use: all at start, or spread over frames.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "foundation/pooling/pool_data.h"
#include "foundation/util/singleton.h"

namespace foundation {

/// Pre-warms its listed pools when started. A template listed twice is warned about, and only its first entry is
/// used.
class PoolingPreWarmer final : public Singleton<PoolingPreWarmer> {
public:
    void Describe(engine::Fields& fields) override;
    /// Pre-warms an entry now and remembers it (replacing the first listed entry of the same template).
    void AddPrewarmEntry(const PoolData& poolData);
    const std::vector<PoolData>& CookObjects() const { return _cookObjects; }

    engine::Vec3 InitializeAtPos{2000, 2000, 2000};

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static void Prewarm(const PoolData& poolData, const engine::Vec3& position);

    std::vector<PoolData> _cookObjects;
    std::unordered_map<engine::ObjectHandle, PoolData> _lookup;
};

/// Pre-warms its listed pools a few copies per frame while PoolingExt::ShouldPreloadOverTime is set.
class PoolingPreWarmPerFrame final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Creates up to the per-frame number of copies toward the entry's target; true once the pool had reached it.
    /// Throws std::out_of_range for an entry of type None.
    bool TryToPreload(const PoolData& entry);

    engine::Vec3 InitializeAtPos{2000, 2000, 2000};

protected:
    void OnStart() override;

private:
    engine::Routine Preload();

    int32_t _objectsPerFrame = 10;
    int32_t _skipFirstFrames = 10;
    std::vector<PoolData> _cookObjects;
    std::unordered_map<engine::ObjectHandle, int32_t> _quantityToSpawn;
    std::vector<PoolData> _objectToPreload;
};

}  // namespace foundation
