/*
 * Fills object pools ahead of use, either in one go or spread over frames. The first component
 * tops up the pool of each listed template at start and accepts further entries later, keeping its
 * list and its lookup by template handle in step. The second records a target count per template,
 * then runs a routine that visits one entry per frame and drops it once its pool has reached the
 * target. The targets must be filled in before that routine starts.
 */
#include "foundation/pooling/pooling_pre_warmer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "foundation/pooling/pooling_ext.h"

namespace foundation {
namespace {

// "name (Type)", the way log lines show a template.
std::string TemplateText(const engine::Ref<engine::Template>& prefab) {
    const engine::Object* object = prefab.TryGet();
    if (!object)
        return "null";
    return object->Name() + " (" + std::string(object->TypeName()) + ")";
}

}  // namespace

// Start-up pre-warmer -----------------------------------------------------------------------------------------------

void PoolingPreWarmer::Describe(engine::Fields& fields) {
    fields.Optional("initializeAtPos", InitializeAtPos);
    fields.Optional("cookObjects", _cookObjects);
}

void PoolingPreWarmer::OnCreate() {
    PoolingExt::UseForExtensions(*this);
    for (const PoolData& entry : _cookObjects) {
        if (!entry.Prefab)
            continue;
        // emplace leaves an existing entry alone and reports false, so a template listed with 5
        // and then 8 copies keeps 5 and logs the warning.
        if (!_lookup.emplace(entry.Prefab.Handle(), entry).second)
            engine::Log::Warning("PoolerPreWarmer:: Duplicate of prefab {}. Only first one will be used",
                                 TemplateText(entry.Prefab));
    }
}

void PoolingPreWarmer::OnStart() {
    // Only the first entry of a template counts, as the duplicate warning says.
    for (size_t i = 0; i < _cookObjects.size(); ++i) {
        const PoolData& entry = _cookObjects[i];
        // For templates X, Y, X the search at index 2 stops at index 0, so the third entry is
        // skipped.
        auto first = std::find_if(_cookObjects.begin(), _cookObjects.end(),
                                  [&](const PoolData& other) { return other.Prefab == entry.Prefab; });
        if (static_cast<size_t>(first - _cookObjects.begin()) == i)
            Prewarm(entry, InitializeAtPos);
    }
}

// Pools are topped up before the entry is recorded. A template new to the lookup is stored there
// only, so CookObjects() does not list it.
void PoolingPreWarmer::AddPrewarmEntry(const PoolData& poolData) {
    Prewarm(poolData, InitializeAtPos);
    if (!poolData.Prefab)
        return;
    auto found = _lookup.find(poolData.Prefab.Handle());
    if (found == _lookup.end()) {
        _lookup.emplace(poolData.Prefab.Handle(), poolData);
        return;
    }
    // The lookup can hold a template the list lacks, added by an earlier call, so finding nothing
    // here is normal.
    auto first = std::find_if(_cookObjects.begin(), _cookObjects.end(),
                              [&](const PoolData& entry) { return entry.Prefab == poolData.Prefab; });
    if (first != _cookObjects.end())
        *first = poolData;
    found->second = poolData;
}

void PoolingPreWarmer::Prewarm(const PoolData& poolData, const engine::Vec3& position) {
    const engine::Object* prefab = poolData.Prefab.TryGet();
    if (!prefab)
        return;
    switch (poolData.PoolType) {
        case PoolType::AutoPooler:
            PoolingExt::SustainAutoPool(*prefab, poolData.NumberOfObjects, position);
            break;
        case PoolType::GenericPooler:
            PoolingExt::SustainPool(*prefab, poolData.NumberOfObjects, position);
            break;
        // None is a silent no-op here, whereas TryToPreload throws for it.
        case PoolType::None:
            break;
    }
}

// Per-frame pre-warmer ----------------------------------------------------------------------------------------------

void PoolingPreWarmPerFrame::Describe(engine::Fields& fields) {
    fields.Optional("initializeAtPos", InitializeAtPos);
    fields.Optional("objectsPerFrame", _objectsPerFrame);
    fields.Optional("skipFirstFrames", _skipFirstFrames);
    fields.Optional("cookObjects", _cookObjects);
}

void PoolingPreWarmPerFrame::OnStart() {
    for (const PoolData& entry : _cookObjects) {
        // Assignment overwrites, so a template listed twice gets the target of its last entry.
        if (entry.Prefab)
            _quantityToSpawn[entry.Prefab.Handle()] = entry.NumberOfObjects;
    }
    StartRoutine(Preload());
}

engine::Routine PoolingPreWarmPerFrame::Preload() {
    // Finished entries are erased from this copy, which leaves the configured list whole.
    _objectToPreload = _cookObjects;
    for (int32_t frame = 0; frame < _skipFirstFrames; ++frame)
        co_await engine::NextFrame();
    while (!_objectToPreload.empty()) {
        // The flag is read once per pass, so clearing it midway still lets the current pass
        // finish.
        if (!PoolingExt::ShouldPreloadOverTime) {
            co_await engine::NextFrame();
            continue;
        }
        // Going backwards keeps the indices still to be visited valid after an erase.
        for (size_t i = _objectToPreload.size(); i-- > 0;) {
            if (TryToPreload(_objectToPreload[i]))
                _objectToPreload.erase(_objectToPreload.begin() + static_cast<std::ptrdiff_t>(i));
            co_await engine::NextFrame();
        }
        co_await engine::NextFrame();
    }
}

bool PoolingPreWarmPerFrame::TryToPreload(const PoolData& entry) {
    GenericPooler* pooler = nullptr;
    switch (entry.PoolType) {
        case PoolType::AutoPooler:
            pooler = PoolingExt::GetAutoPooler();
            break;
        case PoolType::GenericPooler:
            pooler = PoolingExt::GetGenericPooler();
            break;
        case PoolType::None:
            throw std::out_of_range("A pre-warm entry has no pool type");
    }
    const engine::Object* prefab = entry.Prefab.TryGet();
    if (!pooler || !prefab)
        throw engine::MissingReference("A pre-warm entry's pooler or template is missing");
    const int32_t current = static_cast<int32_t>(pooler->GetTotalObjectCount(*prefab));
    // A template without a recorded target wants 0 copies and so counts as done at once.
    auto target = _quantityToSpawn.find(prefab->Handle());
    const int32_t wanted = target == _quantityToSpawn.end() ? 0 : target->second;
    if (current < wanted) {
        const int32_t count = std::min(wanted - current, _objectsPerFrame);
        pooler->InitializeObjects(*prefab, count, InitializeAtPos, entry.PoolType == PoolType::AutoPooler);
    }
    // Uses the count taken before this batch. With a target of 25 and 10 per frame, calls add 10,
    // 10 and 5, and only the fourth returns true.
    return current >= wanted;
}

}  // namespace foundation
