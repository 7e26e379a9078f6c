// Sets a described field of a component or record by its content name, the way content loading would.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/content/fields.h"

namespace foundation::testing {

/// Copies `value` into the field called `name`; throws when there is no such field of that type.
template <class Described, class V>
void SetField(Described& target, std::string_view name, const V& value) {
    class Setter final : public engine::Fields {
    public:
        Setter(std::string_view name, const V& value) : _name(name), _value(value) {}
        bool IsWriting() const override { return true; }
        bool found = false;

    protected:
        void Visit(std::string_view name, void* field, const engine::FieldType& type, bool) override {
            if (name != _name || *type.valueType != typeid(V))
                return;
            type.copy(field, &_value);
            found = true;
        }

    private:
        std::string_view _name;
        const V& _value;
    } setter(name, value);
    target.Describe(setter);
    if (!setter.found)
        throw std::logic_error("No field " + std::string(name));
}

}  // namespace foundation::testing
