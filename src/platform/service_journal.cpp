/*
 * Turns each service request and each answer into a ServiceCall and publishes it through one
 * process-wide subject to whoever has subscribed.
 */
#include "platform/service_journal.h"

namespace platform {
namespace {

// Created on first use, so reporting or subscribing does not depend on the order of static
// initialisation.
engine::Subject<ServiceCall>& Reports() {
    static engine::Subject<ServiceCall> reports;
    return reports;
}

}  // namespace

void ServiceJournal::Asked(std::string_view kind, std::string_view call, std::string data) {
    Reports().Publish({std::string(kind), std::string(call), std::move(data)});
}

void ServiceJournal::Answered(std::string_view kind, std::string_view call, std::string data) {
    Reports().Publish({std::string(kind), std::string(call) + std::string(kAnswerSuffix), std::move(data)});
}

engine::Subscription ServiceJournal::Subscribe(const engine::Object* owner,
                                               std::function<void(const ServiceCall&)> handler) {
    return Reports().Subscribe(owner, std::move(handler));
}

}  // namespace platform
