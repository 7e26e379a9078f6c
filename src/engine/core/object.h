// Engine objects and the handles that refer to them without dangling.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// An index and a generation into the process-wide object table; index 0 is the null handle.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool operator==(const ObjectHandle&) const = default;
    bool IsNull() const { return index == 0; }
};

/// Thrown when a `Ref` whose target has been destroyed (or that was never set) is used.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Base of everything a `Ref` can point at: scene objects, components and assets.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectHandle Handle() const { return _handle; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The class name without namespaces, as content and log lines use it.
    std::string_view TypeName() const;

    /// Whether the object with this handle still exists.
    static bool IsAlive(ObjectHandle handle);
    /// The live object behind a handle, or nullptr.
    static Object* Find(ObjectHandle handle);
    /// Number of live objects (for leak checks and the playtest `state`).
    static size_t LiveCount();

private:
    ObjectHandle _handle;
    std::string _name;
};

namespace detail {
template <class T>
const Object* AsObject(const T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return pointer;
    } else {
        return dynamic_cast<const Object*>(pointer);
    }
}
[[noreturn]] void ThrowMissing(const char* typeName);
}  // namespace detail

/// A handle to an object (or to an interface one implements) that tests false once the object is destroyed.
/// Using a dead or empty Ref throws `MissingReference`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : _pointer(pointer) {
        if (const Object* object = pointer ? detail::AsObject(pointer) : nullptr) {
            _handle = object->Handle();
        } else {
            _pointer = nullptr;
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _pointer(other.TryGet()), _handle(_pointer ? other.Handle() : ObjectHandle{}) {}

    explicit operator bool() const { return _pointer != nullptr && Object::IsAlive(_handle); }
    bool IsAlive() const { return static_cast<bool>(*this); }

    T* Get() const {
        if (!*this)
            detail::ThrowMissing(typeid(T).name());
        return _pointer;
    }
    /// The target, or nullptr when it is gone.
    T* TryGet() const { return *this ? _pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    ObjectHandle Handle() const { return _handle; }
    void Reset() { *this = Ref(); }

    /// Two refs are equal when they name the same object; every dead or empty ref equals every other.
    friend bool operator==(const Ref& a, const Ref& b) {
        bool aliveA = static_cast<bool>(a), aliveB = static_cast<bool>(b);
        if (!aliveA || !aliveB)
            return aliveA == aliveB;
        return a._handle == b._handle;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* b) { return a.TryGet() == b; }

private:
    T* _pointer = nullptr;
    ObjectHandle _handle;
};

/// Casts a ref to a derived class or to another interface of the same object; empty when the object is not one.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    From* pointer = from.TryGet();
    if (!pointer)
        return {};
    if constexpr (std::is_base_of_v<To, From>) {
        return Ref<To>(static_cast<To*>(pointer));
    } else {
        return Ref<To>(dynamic_cast<To*>(pointer));
    }
}

}  // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
    size_t operator()(const engine::ObjectHandle& handle) const noexcept {
        return std::hash<uint64_t>()((uint64_t(handle.generation) << 32) | handle.index);
    }
};
