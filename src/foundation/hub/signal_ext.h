// Publishing shorthands and a two-value signal beside the hub.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/signal.h"

namespace foundation {

/// Shorthands for a subject's own publish; they change nothing about delivery.
class SignalExt {
public:
    /// Publishes on a subject without a value.
    template <class S>
    static void Fire(const S& subject) {
        subject.Publish();
    }
    template <class S, class T>
    static void Fire(const S& subject, const T& data) {
        subject.Publish(data);
    }
};

/// The record a two-value signal carries.
template <class T1, class T2>
struct Data {
    T1 X1;
    T2 X2;
};

/// A signal of two values, delivered as one record; only value handlers are forwarded.
template <class T1, class T2>
class Subject {
public:
    using Handler = std::function<void(const Data<T1, T2>&)>;

    void Fire(T1 data, T2 data2) { _sequence.Publish(Data<T1, T2>{std::move(data), std::move(data2)}); }
    engine::Subscription Subscribe(const engine::Object* owner, Handler handler) {
        return _sequence.Subscribe(owner, std::move(handler));
    }

private:
    engine::Subject<Data<T1, T2>> _sequence;
};

}  // namespace foundation
