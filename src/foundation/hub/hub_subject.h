// One named subject of the event hub, and what a tool can see of every subject without knowing its value type.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/signal.h"
#include "foundation/hub/payload_json.h"

namespace foundation {

class HubSubjectInfo;

namespace detail {
/// Whether anything watches every publish (the playtest journal); checked before any JSON is written.
bool HubHasPublishObservers();
void HubNotifyPublish(const HubSubjectInfo& subject, const std::string& json);
}  // namespace detail

/// The name, place and subscriber count of a hub subject. Subjects register themselves in declaration order.
class HubSubjectInfo {
public:
    HubSubjectInfo(const HubSubjectInfo&) = delete;
    HubSubjectInfo& operator=(const HubSubjectInfo&) = delete;

    std::string_view Name() const { return _name; }
    /// The value type as the hub declares it ("void" for a subject without a value).
    std::string_view ValueType() const { return _valueType; }
    /// The place in declaration order, from 0.
    size_t Index() const { return _index; }
    virtual size_t SubscriberCount() const = 0;
    /// Ends every subscription (a fresh game in the same process).
    virtual void ClearSubscribers() = 0;

protected:
    HubSubjectInfo(std::string_view name, std::string_view valueType);
    ~HubSubjectInfo() = default;

private:
    std::string_view _name;
    std::string_view _valueType;
    size_t _index = 0;
};

/// Whether a hub value has a JSON form, so that every publish can be shown to the tools that watch the hub.
template <class T>
concept HasPayloadJson = requires(const T& value) {
    { PayloadJson(value) } -> std::convertible_to<std::string>;
};

/// A plain subject of the hub: synchronous delivery in subscription order over the subscribers present when the
/// publish began, no replay, handler exceptions reach the publisher (see engine::Subject).
template <class T>
class HubSubject final : public HubSubjectInfo {
    static_assert(HasPayloadJson<T>, "a hub value type needs a PayloadJson overload");

public:
    using Handler = std::function<void(const T&)>;

    HubSubject(std::string_view name, std::string_view valueType) : HubSubjectInfo(name, valueType) {}

    /// Subscribes for as long as `owner` lives (nullptr: until disposed or the process resets).
    engine::Subscription Subscribe(const engine::Object* owner, Handler handler) {
        return _subject.Subscribe(owner, std::move(handler));
    }
    void Publish(const T& value) const {
        if (detail::HubHasPublishObservers())
            detail::HubNotifyPublish(*this, PayloadJson(value));
        _subject.Publish(value);
    }
    size_t SubscriberCount() const override { return _subject.SubscriberCount(); }
    void ClearSubscribers() override { _subject.Clear(); }

private:
    engine::Subject<T> _subject;
};

/// A subject that only signals that something happened.
template <>
class HubSubject<void> final : public HubSubjectInfo {
public:
    using Handler = std::function<void()>;

    HubSubject(std::string_view name, std::string_view valueType) : HubSubjectInfo(name, valueType) {}

    engine::Subscription Subscribe(const engine::Object* owner, Handler handler) {
        return _subject.Subscribe(owner, std::move(handler));
    }
    void Publish() const {
        if (detail::HubHasPublishObservers())
            detail::HubNotifyPublish(*this, "null");
        _subject.Publish();
    }
    size_t SubscriberCount() const override { return _subject.SubscriberCount(); }
    void ClearSubscribers() override { _subject.Clear(); }

private:
    engine::Subject<void> _subject;
};

}  // namespace foundation
