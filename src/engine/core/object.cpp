/*
 * Keeps a process-wide table that resolves an index and a generation to an object pointer.
 * Construction claims a slot, and destruction empties it and raises its generation before the
 * index can be reused. A handle kept from an earlier occupant therefore stops matching, which is
 * the test that Find makes and IsAlive relies on.
 */
#include "engine/core/object.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null handle
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[index].object = this;
    _handle = {index, table.slots[index].generation};
    ++table.live;
}

Object::~Object() {
    ObjectTable& table = Table();
    Slot& slot = table.slots[_handle.index];
    slot.object = nullptr;
    // An object made in slot 3 at generation 1 leaves generation 2 behind, so the handle {3, 1}
    // finds nothing even after slot 3 is taken again.
    ++slot.generation;
    table.freeSlots.push_back(_handle.index);
    --table.live;
}

bool Object::IsAlive(ObjectHandle handle) {
    return Find(handle) != nullptr;
}

Object* Object::Find(ObjectHandle handle) {
    const ObjectTable& table = Table();
    if (handle.index == 0 || handle.index >= table.slots.size())
        return nullptr;
    const Slot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
    return Table().live;
}

std::string_view Object::TypeName() const {
    // The returned view points into this map, whose elements keep their address when it grows.
    static std::unordered_map<std::type_index, std::string> names;
    std::type_index type(typeid(*this));
    auto it = names.find(type);
    if (it != names.end())
        return it->second;
    int status = 0;
    // The demangler allocates with malloc, hence std::free below, which also accepts the null of a
    // failure.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return names.emplace(type, std::move(name)).first->second;
}

namespace detail {
void ThrowMissing(const char* typeName) {
    throw MissingReference(fmt::format("The object of type {} has been destroyed or was never set", typeName));
}
}  // namespace detail

}  // namespace engine
