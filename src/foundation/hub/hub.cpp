/*
 * Holds the registry of subjects and the list of publish observers behind the hub's static
 * functions. Subjects add themselves on construction, and lookups walk the registry in that order.
 */
#include "foundation/hub/hub.h"

#include <vector>

namespace foundation {
namespace {

// A function-local static is built on first call, so it exists even when a static subject is
// constructed before this file's own statics. The registry holds plain pointers and owns nothing.
std::vector<HubSubjectInfo*>& Registry() {
    static std::vector<HubSubjectInfo*> registry;
    return registry;
}

engine::CallbackList<const HubSubjectInfo&, std::string_view>& Observers() {
    static engine::CallbackList<const HubSubjectInfo&, std::string_view> observers;
    return observers;
}

}  // namespace

// _index takes the registry size before the push_back, so it matches the subject's position: the
// first gets 0, the second 1.
HubSubjectInfo::HubSubjectInfo(std::string_view name, std::string_view valueType)
    : _name(name), _valueType(valueType), _index(Registry().size()) {
    Registry().push_back(this);
}

bool detail::HubHasPublishObservers() {
    return Observers().Count() > 0;
}

void detail::HubNotifyPublish(const HubSubjectInfo& subject, const std::string& json) {
    Observers().Invoke(subject, json);
}

void Hub::ForEach(const Visitor& visitor) {
    for (const HubSubjectInfo* subject : Registry())
        visitor(*subject);
}

size_t Hub::Count() {
    return Registry().size();
}

const HubSubjectInfo* Hub::Find(std::string_view name) {
    for (const HubSubjectInfo* subject : Registry()) {
        if (subject->Name() == name)
            return subject;
    }
    return nullptr;
}

engine::Subscription Hub::ObservePublishes(const engine::Object* owner, PublishObserver observer) {
    return Observers().Add(owner, std::move(observer));
}

void Hub::ClearSubscribers() {
    for (HubSubjectInfo* subject : Registry())
        subject->ClearSubscribers();
}

}  // namespace foundation
