/*
 * Rests element identity on the id string for both equality and hashing, so two assets with one id
 * count as a single element in a hash set.
 */
#include "foundation/data/symbol.h"

namespace foundation {

void Symbol::Describe(engine::Fields& fields) {
    fields.Required("id", _id);
    fields.Check(!_id.empty(), "an element needs an id");
}

std::unique_ptr<Symbol> Symbol::Make(std::string id) {
    auto symbol = std::make_unique<Symbol>();
    symbol->_id = std::move(id);
    return symbol;
}

bool operator==(const Symbol& a, const Symbol& b) {
    return a.Equals(b);
}

bool SameElement(const engine::Ref<Symbol>& a, const engine::Ref<Symbol>& b) {
    const Symbol* left = a.TryGet();
    const Symbol* right = b.TryGet();
    if (left == right)
        return true;
    if (!left || !right)
        return false;
    return left->Equals(*right);
}

size_t SymbolHash::operator()(const engine::Ref<Symbol>& symbol) const {
    const Symbol* target = symbol.TryGet();
    // Two absent references are equal under SameElement, so they must hash alike; a fixed value
    // does that without a dereference.
    return target ? target->Hash() : std::hash<std::string>()(std::string());
}

}  // namespace foundation
