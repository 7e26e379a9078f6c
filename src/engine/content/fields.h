// Fields: a component or asset declares its content fields and bindable operations once, in Describe(); that one
// list serves loading, copying and checking.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {

class Fields;

/// A shared, load-once piece of content named by its path ("config/game_settings"): configuration assets, and the
/// meshes, materials and sounds other modules register. Loaded through Content::Load.
class Asset : public Object {
public:
    /// The path the asset was loaded by.
    const std::string& Path() const { return Name(); }
    /// Declares the asset's content fields, as a component's Describe does.
    virtual void Describe(Fields&) {}
    /// Runs once after the fields are loaded and their rules checked (a mesh builds its geometry here).
    virtual void OnLoaded() {}
};

/// The name of one enumerator, for content that writes enumerations by name.
struct EnumEntry {
    int64_t value;
    const char* name;
};

/// Specialise to let content name an enumeration's values; without it, content writes the numbers.
template <class E>
struct EnumNames {
    static std::span<const EnumEntry> Entries() { return {}; }
};

/// Declares the names of an enumeration's values: SCRAPSTORM_ENUM_NAMES(ABState, {0, "AState"}, {1, "BState"}).
#define SCRAPSTORM_ENUM_NAMES(Type, ...)                                   \
    template <>                                                            \
    struct engine::EnumNames<Type> {                                       \
        static std::span<const engine::EnumEntry> Entries() {              \
            static constexpr engine::EnumEntry kEntries[] = {__VA_ARGS__}; \
            return kEntries;                                               \
        }                                                                  \
    }

/// The kinds of value a field can hold.
enum class FieldKind {
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Rotation,  ///< a Quat, written in content as Euler degrees
    Enum,
    Reference,  ///< Ref<T> to a scene object, component or asset
    List,       ///< std::vector<T> of any field type
    Struct,     ///< a plain struct with a Describe(Fields&) member
    Event,      ///< Event<...>: content binds listeners to operations of components
};

/// Type-erased access to one field's storage, made by FieldAccess<T>.
struct FieldType {
    FieldKind kind;
    const std::type_info* valueType = nullptr;  ///< the C++ type of the stored value
    // Enum
    std::span<const EnumEntry> (*enumEntries)() = nullptr;
    int64_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int64_t) = nullptr;
    // Reference: the target type, a test whether an object fits, and a setter.
    const std::type_info* targetType = nullptr;
    bool (*accepts)(Object*) = nullptr;
    void (*setReference)(void*, Object*) = nullptr;
    Object* (*getReference)(const void*) = nullptr;
    // List
    const FieldType* element = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
    // Struct
    void (*describe)(void*, Fields&) = nullptr;
    // Event: the number and kinds of arguments a bound operation receives.
    std::span<const FieldType* const> eventArguments;
    void (*bindEvent)(void*, const Object* owner, std::function<void(std::span<const void* const>)>) = nullptr;
    /// Reference: the target is an asset (content writes its asset path) rather than a scene object or component.
    bool assetReference = false;
    // Copies one value onto another of the same type.
    void (*copy)(void* to, const void* from) = nullptr;
    // Makes a default value (constant arguments of event bindings); null for events.
    std::shared_ptr<void> (*make)() = nullptr;
};

template <class T, class Enable = void>
struct FieldTypeOf;

/// A bindable operation of a component: content can call it from an event, with constant arguments.
struct Operation {
    std::string_view name;
    std::vector<const FieldType*> parameters;
    std::function<void(std::span<const void* const>)> invoke;
};

/// The visitor that Describe() feeds. Loading, copying, checking and the debug panel each implement it.
class Fields {
public:
    virtual ~Fields() = default;

    /// A field content must set.
    template <class T>
    void Required(std::string_view name, T& value) {
        Visit(name, &value, FieldTypeOf<T>::Get(), true);
    }
    /// A field content may set; the member's initial value is its default.
    template <class T>
    void Optional(std::string_view name, T& value) {
        Visit(name, &value, FieldTypeOf<T>::Get(), false);
    }
    /// An operation content may bind to events: a member function taking up to two field-typed arguments.
    template <class C, class... A>
    void Method(std::string_view name, C* target, void (C::*method)(A...)) {
        static const FieldType* const kParameters[] = {&FieldTypeOf<std::decay_t<A>>::Get()..., nullptr};
        Operation operation;
        operation.name = name;
        operation.parameters.assign(kParameters, kParameters + sizeof...(A));
        operation.invoke = [target, method](std::span<const void* const> arguments) {
            InvokeWith(target, method, arguments, std::index_sequence_for<A...>{});
        };
        VisitOperation(operation);
    }

    /// A rule of the content beyond its types (a table's order, a range): when `condition` is false, loading fails
    /// with a ContentError that names the file, the object and component (or the asset) and `message`. Rules are
    /// evaluated once every field is loaded and every reference resolved; other visitors ignore them.
    void Check(bool condition, std::string_view message) {
        if (!condition)
            ReportError(message);
    }

    /// True for visitors that write fields (loading, copying); false for readers (checking, saving, showing).
    virtual bool IsWriting() const = 0;

protected:
    virtual void ReportError(std::string_view /*message*/) {}
    virtual void Visit(std::string_view name, void* value, const FieldType& type, bool required) = 0;
    virtual void VisitOperation(const Operation&) {}

private:
    template <class C, class... A, size_t... I>
    static void InvokeWith(C* target, void (C::*method)(A...), [[maybe_unused]] std::span<const void* const> arguments,
                           std::index_sequence<I...>) {
        (target->*method)(*static_cast<const std::decay_t<A>*>(arguments[I])...);
    }
};

// Field types ---------------------------------------------------------------------------------------------------

namespace detail {
template <class T>
void CopyValue(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}
template <class T>
FieldType Plain(FieldKind kind) {
    FieldType type{kind};
    type.valueType = &typeid(T);
    type.copy = &CopyValue<T>;
    type.make = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    return type;
}
}  // namespace detail

#define SCRAPSTORM_PLAIN_FIELD(Type, Kind)                            \
    template <>                                                       \
    struct FieldTypeOf<Type> {                                        \
        static const FieldType& Get() {                               \
            static const FieldType kType = detail::Plain<Type>(Kind); \
            return kType;                                             \
        }                                                             \
    }

SCRAPSTORM_PLAIN_FIELD(bool, FieldKind::Bool);
SCRAPSTORM_PLAIN_FIELD(int32_t, FieldKind::Int32);
SCRAPSTORM_PLAIN_FIELD(int64_t, FieldKind::Int64);
SCRAPSTORM_PLAIN_FIELD(float, FieldKind::Float);
SCRAPSTORM_PLAIN_FIELD(double, FieldKind::Double);
SCRAPSTORM_PLAIN_FIELD(std::string, FieldKind::String);
SCRAPSTORM_PLAIN_FIELD(Vec2, FieldKind::Vec2);
SCRAPSTORM_PLAIN_FIELD(Vec3, FieldKind::Vec3);
SCRAPSTORM_PLAIN_FIELD(Vec4, FieldKind::Vec4);
SCRAPSTORM_PLAIN_FIELD(Color, FieldKind::Color);
SCRAPSTORM_PLAIN_FIELD(Quat, FieldKind::Rotation);
#undef SCRAPSTORM_PLAIN_FIELD

template <class E>
struct FieldTypeOf<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const FieldType& Get() {
        static const FieldType kType = [] {
            FieldType type = detail::Plain<E>(FieldKind::Enum);
            type.enumEntries = &EnumNames<E>::Entries;
            type.getEnum = [](const void* v) { return static_cast<int64_t>(*static_cast<const E*>(v)); };
            type.setEnum = [](void* v, int64_t value) { *static_cast<E*>(v) = static_cast<E>(value); };
            return type;
        }();
        return kType;
    }
};

template <class T>
struct FieldTypeOf<Ref<T>> {
    static const FieldType& Get() {
        static const FieldType kType = [] {
            FieldType type = detail::Plain<Ref<T>>(FieldKind::Reference);
            type.targetType = &typeid(T);
            type.assetReference = std::is_base_of_v<Asset, T>;
            type.accepts = [](Object* object) { return object == nullptr || dynamic_cast<T*>(object) != nullptr; };
            type.setReference = [](void* v, Object* object) {
                *static_cast<Ref<T>*>(v) = Ref<T>(object ? dynamic_cast<T*>(object) : nullptr);
            };
            type.getReference = [](const void* v) -> Object* {
                T* target = static_cast<const Ref<T>*>(v)->TryGet();
                if (!target)
                    return nullptr;
                if constexpr (std::is_base_of_v<Object, T>) {
                    return target;
                } else {
                    return dynamic_cast<Object*>(target);
                }
            };
            return type;
        }();
        return kType;
    }
};

template <class T>
struct FieldTypeOf<std::vector<T>> {
    static const FieldType& Get() {
        static const FieldType kType = [] {
            FieldType type = detail::Plain<std::vector<T>>(FieldKind::List);
            type.element = &FieldTypeOf<T>::Get();
            type.size = [](const void* v) { return static_cast<const std::vector<T>*>(v)->size(); };
            type.resize = [](void* v, size_t n) { static_cast<std::vector<T>*>(v)->resize(n); };
            type.at = [](void* v, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(v))[i]; };
            return type;
        }();
        return kType;
    }
};

template <class T>
concept DescribedStruct = std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires(T t, Fields& f) {
    t.Describe(f);
};

template <DescribedStruct T>
struct FieldTypeOf<T> {
    static const FieldType& Get() {
        static const FieldType kType = [] {
            FieldType type = detail::Plain<T>(FieldKind::Struct);
            type.describe = [](void* v, Fields& fields) { static_cast<T*>(v)->Describe(fields); };
            return type;
        }();
        return kType;
    }
};

template <class... A>
struct FieldTypeOf<Event<A...>> {
    static const FieldType& Get() {
        static const FieldType* const kArguments[] = {&FieldTypeOf<std::decay_t<A>>::Get()..., nullptr};
        static const FieldType kType = [] {
            FieldType type{FieldKind::Event};
            type.valueType = &typeid(Event<A...>);
            type.eventArguments = std::span<const FieldType* const>(kArguments, sizeof...(A));
            type.bindEvent = [](void* v, const Object* owner, std::function<void(std::span<const void* const>)> fn) {
                static_cast<Event<A...>*>(v)->AddListener(owner, [fn](A... arguments) {
                    const void* pointers[] = {static_cast<const void*>(&arguments)..., nullptr};
                    fn(std::span<const void* const>(pointers, sizeof...(A)));
                });
            };
            return type;
        }();
        return kType;
    }
};

}  // namespace engine
