// Owner-bound callback lists: subjects (hub-style streams), reactive properties and removable ordered listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

namespace detail {

/// Shared bookkeeping of a callback list, kept alive by subscriptions so that disposing one after its list is gone
/// is harmless.
struct CallbackListCore {
    virtual ~CallbackListCore() = default;
    virtual void Remove(uint64_t id) = 0;
};

}  // namespace detail

/// The token of one subscription or listener; disposing it removes the callback. Copies share the same callback.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::CallbackListCore> list, uint64_t id) : _list(std::move(list)), _id(id) {}
    void Dispose() {
        if (auto list = _list.lock())
            list->Remove(_id);
        _list.reset();
    }
    uint64_t Id() const { return _id; }

private:
    std::weak_ptr<detail::CallbackListCore> _list;
    uint64_t _id = 0;
};

/// An ordered list of callbacks, each tied to an owner object and never called once that owner is destroyed.
/// Delivery runs in subscription order over the list as it was when delivery began: a callback added during a
/// delivery gets only later values, and one removed during a delivery still gets the value being delivered if its
/// turn has not come. Handlers may deliver again from inside; that nested delivery runs to its end first.
/// Delivery does not allocate. Exceptions reach the caller.
template <class... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;

    CallbackList() : _core(std::make_shared<Core>()) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;
    CallbackList(CallbackList&&) = default;
    CallbackList& operator=(CallbackList&&) = default;

    /// Adds a handler that lives as long as `owner` (nullptr: as long as the process or until disposed).
    Subscription Add(const Object* owner, Handler handler) {
        auto entry = std::make_unique<Entry>();
        entry->id = ++_core->nextId;
        entry->owner = owner ? owner->Handle() : ObjectHandle{};
        entry->hasOwner = owner != nullptr;
        entry->handler = std::move(handler);
        uint64_t id = entry->id;
        _core->entries.push_back(std::move(entry));
        return Subscription(_core, id);
    }

    void Remove(uint64_t id) { _core->Remove(id); }
    void RemoveAll() { _core->RemoveAll(); }

    /// Number of callbacks that would run now.
    size_t Count() const {
        size_t count = 0;
        for (const auto& entry : _core->entries)
            count += entry->Live() ? 1 : 0;
        return count;
    }

    void Invoke(Args... args) const {
        // A handler may end the list itself (its holder deleted mid-delivery): the bookkeeping stays until the
        // delivery is over. Copying the pointer only counts a reference.
        const std::shared_ptr<Core> hold = _core;
        Core& core = *hold;
        const size_t count = core.entries.size();
        const uint64_t delivery = ++core.deliveries;
        ++core.depth;
        struct DepthGuard {
            Core& core;
            ~DepthGuard() {
                if (--core.depth == 0 && core.dirty)
                    core.Compact();
            }
        } guard{core};
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = *core.entries[i];
            if (!entry.LiveFor(delivery))
                continue;
            entry.handler(args...);
        }
    }

private:
    struct Entry {
        uint64_t id = 0;
        ObjectHandle owner;
        bool hasOwner = false;
        bool removed = false;
        uint64_t removedDuring = 0;  // the latest delivery begun when it was removed
        Handler handler;
        bool OwnerAlive() const { return !hasOwner || Object::IsAlive(owner); }
        bool Live() const { return !removed && OwnerAlive(); }
        bool LiveFor(uint64_t delivery) const { return OwnerAlive() && (!removed || removedDuring >= delivery); }
    };

    struct Core final : detail::CallbackListCore {
        std::vector<std::unique_ptr<Entry>> entries;
        uint64_t nextId = 0;
        uint64_t deliveries = 0;
        int depth = 0;
        bool dirty = false;

        void Remove(uint64_t id) override {
            for (auto& entry : entries) {
                if (entry->id == id && !entry->removed) {
                    entry->removed = true;
                    entry->removedDuring = deliveries;
                    dirty = true;
                }
            }
            if (depth == 0)
                Compact();
        }
        void RemoveAll() {
            for (auto& entry : entries)
                entry->removed = true;
            dirty = true;
            if (depth == 0)
                Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const auto& entry) { return !entry->Live(); });
            dirty = false;
        }
    };

    std::shared_ptr<Core> _core;
};

/// A stream of values: `Publish` delivers to every live subscriber, synchronously, with no replay.
template <class T = void>
class Subject {
public:
    using Handler = std::function<void(const T&)>;
    Subscription Subscribe(const Object* owner, Handler handler) { return _list.Add(owner, std::move(handler)); }
    void Publish(const T& value) const { _list.Invoke(value); }
    size_t SubscriberCount() const { return _list.Count(); }
    void Clear() { _list.RemoveAll(); }

private:
    CallbackList<const T&> _list;
};

/// A stream without a value.
template <>
class Subject<void> {
public:
    using Handler = std::function<void()>;
    Subscription Subscribe(const Object* owner, Handler handler) { return _list.Add(owner, std::move(handler)); }
    void Publish() const { _list.Invoke(); }
    size_t SubscriberCount() const { return _list.Count(); }
    void Clear() { _list.RemoveAll(); }

private:
    CallbackList<> _list;
};

/// A value that announces itself to each new subscriber at once, then whenever it changes.
template <class T>
class ReactiveProperty {
public:
    using Handler = std::function<void(const T&)>;

    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : _value(std::move(initial)) {}

    const T& Value() const { return _value; }
    void SetValue(T value) {
        if (value == _value)
            return;
        _value = std::move(value);
        _list.Invoke(_value);
    }
    /// Announces the current value again, changed or not.
    void ForceNotify() const { _list.Invoke(_value); }
    Subscription Subscribe(const Object* owner, Handler handler) {
        Subscription subscription = _list.Add(owner, handler);
        handler(_value);
        return subscription;
    }

private:
    T _value{};
    CallbackList<const T&> _list;
};

/// Removable, ordered listeners with arguments (a button's click, a tween's completion, a content-bound event).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    Subscription AddListener(const Object* owner, Handler handler) { return _list.Add(owner, std::move(handler)); }
    void RemoveListener(const Subscription& subscription) { _list.Remove(subscription.Id()); }
    void RemoveAllListeners() { _list.RemoveAll(); }
    void Invoke(Args... args) const { _list.Invoke(args...); }
    size_t ListenerCount() const { return _list.Count(); }

private:
    CallbackList<Args...> _list;
};

}  // namespace engine
