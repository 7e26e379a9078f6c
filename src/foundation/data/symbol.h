// Elements as content: each element is a Symbol asset with a string id, and two symbols are the same element when
// they are the same asset or carry the same id. Content can add elements without touching code.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/content/fields.h"
#include "engine/core/object.h"

namespace foundation {

/// An element (fire, ice, ...) identified by its id; compared by id, never by which asset holds it.
class Symbol final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::string& Id() const { return _id; }
    /// Same asset, or the same id.
    bool Equals(const Symbol& other) const { return this == &other || _id == other._id; }
    /// False for an absent symbol; else as Equals.
    bool Equals(const Symbol* other) const { return other != nullptr && Equals(*other); }
    /// The hash of the id, so that symbols with one id share a bucket.
    size_t Hash() const { return std::hash<std::string>()(_id); }

    /// Builds a symbol outside content (tests and tools); content symbols come from asset files.
    static std::unique_ptr<Symbol> Make(std::string id);

private:
    std::string _id;
};

bool operator==(const Symbol& a, const Symbol& b);

/// Element equality of two possibly absent symbols: both absent are equal, one absent is unequal, else by id.
bool SameElement(const engine::Ref<Symbol>& a, const engine::Ref<Symbol>& b);

/// Hashes a symbol reference by its id (an absent one hashes as the empty id), for hash sets of elements.
struct SymbolHash {
    size_t operator()(const engine::Ref<Symbol>& symbol) const;
};

/// Compares symbol references as elements, for hash sets of elements.
struct SymbolEqual {
    bool operator()(const engine::Ref<Symbol>& a, const engine::Ref<Symbol>& b) const { return SameElement(a, b); }
};

/// Two elements that react together (a fatal or an incompatible combination).
struct SymbolPair {
    engine::Ref<Symbol> First;
    engine::Ref<Symbol> Second;

    void Describe(engine::Fields& fields) {
        fields.Required("first", First);
        fields.Required("second", Second);
    }
};

}  // namespace foundation
