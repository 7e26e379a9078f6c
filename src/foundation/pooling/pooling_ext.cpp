/*
 * Forwards pooling calls from game code to whichever poolers, pre-warmer and template copier are
 * registered at that moment. Poolers register themselves when they awake, and each call looks its
 * target up again, so one that has been destroyed counts as missing. Taking and sustaining need a
 * pooler and throw without one; an element going back is routed by its own auto-pool flag. The
 * poolers in turn ask here for the copier when they need a new copy.
 */
#include "foundation/pooling/pooling_ext.h"

#include <stdexcept>

#include "foundation/pooling/pooling_pre_warmer.h"

namespace foundation {
namespace {

/// Copies content templates under the pool's container.
class ContentTemplateInstantiator final : public TemplateInstantiator {
public:
    engine::SceneObject& Instantiate(const engine::Object& prefab, engine::SceneObject& parent) override {
        // The interface accepts any engine object, but only a content template can be copied here;
        // anything else throws logic_error.
        auto* source = dynamic_cast<const engine::Template*>(&prefab);
        if (!source)
            throw std::logic_error(prefab.Name() + " is not a template");
        return source->Instantiate(&parent);
    }
};

// The components are held by Ref and checked at each use. The copier is a plain pointer, so
// whoever installs it must keep it alive until it is replaced.
struct Registrations {
    engine::Ref<GenericPooler> genericPooler;
    engine::Ref<AutoPooler> autoPooler;
    engine::Ref<PoolingPreWarmer> preWarmer;
    TemplateInstantiator* instantiator = nullptr;
};

// The const_cast is needed because the Ref holds a non-const template. An object of another type
// makes the cast yield null, so the Ref is built from a null pointer.
engine::Ref<engine::Template> AsTemplate(const engine::Object& prefab) {
    return engine::Ref<engine::Template>(const_cast<engine::Template*>(dynamic_cast<const engine::Template*>(&prefab)));
}

Registrations& State() {
    // Built on first use, so components can register in whatever order they awake.
    static Registrations registrations;
    return registrations;
}

}  // namespace

GenericPooler& PoolingExt::RequireGeneric() {
    if (GenericPooler* pooler = State().genericPooler.TryGet())
        return *pooler;
    throw engine::MissingReference("No generic pooler is registered");
}

AutoPooler& PoolingExt::RequireAuto() {
    if (AutoPooler* pooler = State().autoPooler.TryGet())
        return *pooler;
    throw engine::MissingReference("No automatic pooler is registered");
}

// The flag must match the pooler that holds the element's pool, because keys are looked up in that
// pooler alone. Returns nullptr when that pooler is gone.
GenericPooler* PoolingExt::PoolerOf(const IGenericPoolElement& element) {
    if (element.UsesAutoPool())
        return State().autoPooler.TryGet();
    return State().genericPooler.TryGet();
}

void PoolingExt::ReturnToPool(IGenericPoolElement& element) {
    GenericPooler* pooler = PoolerOf(element);
    if (!pooler)
        throw engine::MissingReference("No pooler is registered to take the element back");
    pooler->ReturnToPool(element);
}

// Tolerates only a missing pooler; a key the pooler does not know still throws MissingReference.
void PoolingExt::TryReturnToPool(IGenericPoolElement& element) {
    if (GenericPooler* pooler = PoolerOf(element))
        pooler->ReturnToPool(element);
}

// Reached from PooledComponent::OnDestroy, when the pooler may already be gone. An element still
// in a set is then taken out by its own destructor, through the map of live pools.
void PoolingExt::RemoveFromPool(IGenericPoolElement& element) {
    if (GenericPooler* pooler = PoolerOf(element))
        pooler->RemoveFromPool(element);
}

void PoolingExt::SustainPool(const engine::Object& prefab, int count, const engine::Vec3& position) {
    RequireGeneric().SustainPool(prefab, count, position, false);
}

void PoolingExt::SustainAutoPool(const engine::Object& prefab, int count, const engine::Vec3& position) {
    // The last argument marks new copies as auto-pool elements, so they later return to this same
    // pooler.
    RequireAuto().SustainPool(prefab, count, position, true);
}

// Without a registered pre-warmer the entry is dropped silently.
void PoolingExt::AddEntryGeneric(const engine::Object& prefab, int count) {
    if (PoolingPreWarmer* preWarmer = State().preWarmer.TryGet())
        preWarmer->AddPrewarmEntry({AsTemplate(prefab), count, PoolType::GenericPooler});
}

void PoolingExt::AddEntryAuto(const engine::Object& prefab, int count) {
    if (PoolingPreWarmer* preWarmer = State().preWarmer.TryGet())
        preWarmer->AddPrewarmEntry({AsTemplate(prefab), count, PoolType::AutoPooler});
}

void PoolingExt::ForceDecommissionAll() {
    if (GenericPooler* pooler = State().genericPooler.TryGet())
        pooler->ForceDecommissionAll();
    if (AutoPooler* pooler = State().autoPooler.TryGet())
        pooler->ForceDecommissionAll();
}

void PoolingExt::UseForExtensions(GenericPooler& pooler) {
    State().genericPooler = &pooler;
}
// An AutoPooler is also a GenericPooler; this overload wins only when the argument's static type
// is AutoPooler, as in AutoPooler::AfterAwake.
void PoolingExt::UseForExtensions(AutoPooler& pooler) {
    State().autoPooler = &pooler;
}
void PoolingExt::UseForExtensions(PoolingPreWarmer& preWarmer) {
    State().preWarmer = &preWarmer;
}

GenericPooler* PoolingExt::GetGenericPooler() {
    return State().genericPooler.TryGet();
}
AutoPooler* PoolingExt::GetAutoPooler() {
    return State().autoPooler.TryGet();
}
PoolingPreWarmer* PoolingExt::GetPoolPreWarmer() {
    return State().preWarmer.TryGet();
}

void PoolingExt::SetInstantiator(TemplateInstantiator* instantiator) {
    State().instantiator = instantiator;
}

TemplateInstantiator& PoolingExt::Instantiator() {
    static ContentTemplateInstantiator contentTemplates;
    if (!State().instantiator)
        return contentTemplates;
    return *State().instantiator;
}

// The installed copier is kept; only SetInstantiator changes it.
void PoolingExt::Reset() {
    Registrations& state = State();
    state.genericPooler.Reset();
    state.autoPooler.Reset();
    state.preWarmer.Reset();
    ShouldPreloadOverTime = false;
}

}  // namespace foundation
