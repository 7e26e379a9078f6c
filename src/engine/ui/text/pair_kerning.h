// Pair kerning read from an OpenType glyph positioning table, for faces that keep their kerning there only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

/// The horizontal pair adjustments of the 'kern' feature of a glyph positioning table.
class PairKerning {
public:
    PairKerning() = default;
    /// Takes the raw table; a table that is empty or malformed yields no kerning.
    explicit PairKerning(std::vector<uint8_t> table);

    bool Empty() const { return _subtables.empty(); }
    /// Advance adjustment between two glyphs, in font units.
    int Adjustment(uint32_t left, uint32_t right) const;

private:
    uint16_t U16(size_t at) const;
    int Coverage(size_t table, uint32_t glyph) const;
    int ClassOf(size_t table, uint32_t glyph) const;
    bool Lookup(size_t subtable, uint32_t left, uint32_t right, int& adjustment) const;
    void AddLookup(size_t lookup);

    std::vector<uint8_t> _table;
    std::vector<size_t> _subtables;  // offsets of pair-positioning subtables, in lookup order
    mutable std::unordered_map<uint64_t, int> _cache;
};

}  // namespace engine
