// Shared variables of a behaviour tree: typed values by name that tasks and game code exchange.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

/// A named value of one type held by a tree.
class SharedVariableBase {
public:
    explicit SharedVariableBase(std::string name) : _name(std::move(name)) {}
    virtual ~SharedVariableBase() = default;
    const std::string& Name() const { return _name; }
    virtual const std::type_info& ValueType() const = 0;

private:
    std::string _name;
};

/// A shared variable holding a T (bool, int32_t, float, Vec3, Ref<Object>, Ref<SomeComponent>, a record...).
template <class T>
class SharedVariable final : public SharedVariableBase {
public:
    using SharedVariableBase::SharedVariableBase;
    const std::type_info& ValueType() const override { return typeid(T); }
    T value{};
};

/// The variables of one tree, by name. A variable has one type for its life; asking for it as another type finds
/// nothing and setting it as another type is refused with an error.
class SharedVariables {
public:
    /// The variable `name` of type T, or nullptr when there is none or it holds another type.
    template <class T>
    std::shared_ptr<SharedVariable<T>> Find(std::string_view name) const {
        auto found = _variables.find(name);
        if (found == _variables.end())
            return nullptr;
        return std::dynamic_pointer_cast<SharedVariable<T>>(found->second);
    }
    /// The variable `name` of type T, made (holding `initial`) when missing; nullptr when it holds another type.
    template <class T>
    std::shared_ptr<SharedVariable<T>> Declare(std::string_view name, T initial = T{}) {
        auto found = _variables.find(name);
        if (found == _variables.end()) {
            auto variable = std::make_shared<SharedVariable<T>>(std::string(name));
            variable->value = std::move(initial);
            _variables.emplace(std::string(name), variable);
            return variable;
        }
        auto typed = std::dynamic_pointer_cast<SharedVariable<T>>(found->second);
        if (!typed)
            Log::Error("SharedVariables:: '{}' holds a {}, not a {}", name, found->second->ValueType().name(),
                       typeid(T).name());
        return typed;
    }
    /// Sets (making when missing) the variable `name`; returns false when it holds another type.
    template <class T>
    bool Set(std::string_view name, T value) {
        auto variable = Declare<T>(name);
        if (variable)
            variable->value = std::move(value);
        return variable != nullptr;
    }
    /// The value of `name`, or `fallback` when there is no such variable of type T.
    template <class T>
    T Get(std::string_view name, T fallback = T{}) const {
        auto variable = Find<T>(name);
        return variable ? variable->value : fallback;
    }
    bool Has(std::string_view name) const { return _variables.find(name) != _variables.end(); }
    size_t Count() const { return _variables.size(); }

private:
    std::map<std::string, std::shared_ptr<SharedVariableBase>, std::less<>> _variables;
};

/// The part of a task field that binds to a shared variable; trees bind every field they find while building.
class SharedBinding {
public:
    virtual ~SharedBinding() = default;
    virtual void BindTo(SharedVariables& variables) = 0;
};

/// The visitor that a tree runs over a task's fields to bind its Shared<T> fields.
class SharedBinder final : public Fields {
public:
    explicit SharedBinder(SharedVariables& variables) : _variables(variables) {}
    bool IsWriting() const override { return false; }
    void Bind(SharedBinding& binding) { binding.BindTo(_variables); }

protected:
    void Visit(std::string_view, void* value, const FieldType& type, bool) override {
        if (type.kind == FieldKind::Struct)
            type.describe(value, *this);
    }

private:
    SharedVariables& _variables;
};

namespace detail {
template <class T>
concept HasFieldType = requires {
    FieldTypeOf<T>::Get();
};
}  // namespace detail

/// A task field that reads and writes a tree's shared variable when content names one ("variable"), and otherwise
/// holds its own value ("value", for types content can write).
template <class T>
class Shared final : public SharedBinding {
public:
    Shared() = default;
    explicit Shared(T value) : _value(std::move(value)) {}

    const T& Value() const { return _variable ? _variable->value : _value; }
    void SetValue(T value) {
        if (_variable)
            _variable->value = std::move(value);
        else
            _value = std::move(value);
    }
    /// Names the variable to bind to when the tree is built.
    void SetVariableName(std::string name) { _variableName = std::move(name); }
    const std::string& VariableName() const { return _variableName; }
    bool IsBound() const { return _variable != nullptr; }

    void BindTo(SharedVariables& variables) override {
        if (!_variableName.empty())
            _variable = variables.Declare<T>(_variableName, _value);
    }

    void Describe(Fields& fields) {
        fields.Optional("variable", _variableName);
        if constexpr (detail::HasFieldType<T>)
            fields.Optional("value", _value);
        if (auto* binder = dynamic_cast<SharedBinder*>(&fields))
            binder->Bind(*this);
    }

private:
    T _value{};
    std::string _variableName;
    std::shared_ptr<SharedVariable<T>> _variable;
};

}  // namespace engine
