/*
 * Draws random values and ids from the engine's random source and describes the ranges to content,
 * where every field may be left out.
 */
#include "foundation/util/ranged_values.h"

#include "engine/core/random.h"

namespace foundation {

float RangedFloat::Roll() const {
    return engine::Random::Range(MinValue, MaxValue);
}

void RangedFloat::Describe(engine::Fields& fields) {
    fields.Optional("minValue", MinValue);
    fields.Optional("maxValue", MaxValue);
    fields.Optional("rangeMin", _rangeMin);
    fields.Optional("rangeMax", _rangeMax);
}

void RangedInt::Describe(engine::Fields& fields) {
    fields.Optional("minValue", MinValue);
    fields.Optional("maxValue", MaxValue);
    fields.Optional("rangeMin", _rangeMin);
    fields.Optional("rangeMax", _rangeMax);
}

std::string RandomIdGenerator::Generate(int length) {
    std::string id;
    for (int i = 0; i < length; ++i)
        id += symbols[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(symbols.size())))];
    return id;
}

}  // namespace foundation
