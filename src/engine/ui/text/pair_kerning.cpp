/*
 * Finds the kerning lookups of a raw positioning table once and answers pair queries straight from
 * its bytes. The constructor walks the feature list for 'kern' records, gathers their lookup
 * indices and passes each lookup to AddLookup, which stores the offsets of usable subtables.
 * Adjustment tries those offsets in order through Lookup and remembers the answer, so even a const
 * call writes to the shared cache. Offsets point into the table, which therefore has to stay
 * unchanged, and 16-bit reads go through U16, which returns zero past the end.
 */
#include "engine/ui/text/pair_kerning.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

constexpr uint16_t kPairPositioning = 2;
constexpr uint16_t kExtension = 9;
// Value record bits: x placement, y placement, x advance, y advance, then four device-table offsets.
constexpr uint16_t kXAdvance = 0x4;

// Each set bit in the low byte stands for one two-byte field, so format 0x5 (x placement and x
// advance) takes 4 bytes.
int ValueRecordSize(uint16_t format) {
    return 2 * std::popcount(unsigned(format & 0xFF));
}

}  // namespace

PairKerning::PairKerning(std::vector<uint8_t> table) : _table(std::move(table)) {
    if (_table.size() < 10)
        return;
    const size_t featureList = U16(6), lookupList = U16(8);
    const uint16_t featureCount = U16(featureList);
    std::vector<uint16_t> lookups;
    for (uint16_t i = 0; i < featureCount; ++i) {
        const size_t record = featureList + 2 + size_t(i) * 6;
        // The tag bytes below are read directly rather than through U16, so the whole record must
        // lie inside the table.
        if (record + 6 > _table.size())
            break;
        if (_table[record] != 'k' || _table[record + 1] != 'e' || _table[record + 2] != 'r' ||
            _table[record + 3] != 'n') {
            continue;
        }
        const size_t feature = featureList + U16(record + 4);
        for (uint16_t k = 0; k < U16(feature + 2); ++k)
            lookups.push_back(U16(feature + 4 + size_t(k) * 2));
    }
    // Several 'kern' records may name the same lookup. Sorting and removing repeats visits each
    // lookup once, in index order, which decides the subtable that wins for a pair.
    std::sort(lookups.begin(), lookups.end());
    lookups.erase(std::unique(lookups.begin(), lookups.end()), lookups.end());
    for (const uint16_t index : lookups) {
        if (index < U16(lookupList))
            AddLookup(lookupList + U16(lookupList + 2 + size_t(index) * 2));
    }
}

void PairKerning::AddLookup(size_t lookup) {
    const uint16_t type = U16(lookup);
    for (uint16_t i = 0; i < U16(lookup + 4); ++i) {
        size_t subtable = lookup + U16(lookup + 6 + size_t(i) * 2);
        uint16_t subtableType = type;
        // An extension subtable holds the real type and a 32-bit offset counted from its own
        // start. The type is read first, because `subtable` moves on the next statement.
        if (type == kExtension) {
            subtableType = U16(subtable + 2);
            subtable += (size_t(U16(subtable + 4)) << 16) | U16(subtable + 6);
        }
        if (subtableType == kPairPositioning && subtable < _table.size())
            _subtables.push_back(subtable);
    }
}

// Values are big-endian: bytes 0x01 0x2C read as 300.
uint16_t PairKerning::U16(size_t at) const {
    return at + 1 < _table.size() ? uint16_t((_table[at] << 8) | _table[at + 1]) : 0;
}

// Gives the glyph's position in the coverage list, or -1 when it is absent. Format 1 is a binary
// search and relies on ascending glyph numbers.
int PairKerning::Coverage(size_t table, uint32_t glyph) const {
    const uint16_t format = U16(table), count = U16(table + 2);
    if (format == 1) {
        int low = 0, high = count - 1;
        while (low <= high) {
            const int middle = (low + high) / 2;
            const uint16_t value = U16(table + 4 + size_t(middle) * 2);
            if (value == glyph)
                return middle;
            if (value < glyph)
                low = middle + 1;
            else
                high = middle - 1;
        }
    } else if (format == 2) {
        for (uint16_t i = 0; i < count; ++i) {
            const size_t range = table + 4 + size_t(i) * 6;
            // For a range 10 to 20 whose first index is 5, glyph 12 yields 5 + 2 = 7.
            if (glyph >= U16(range) && glyph <= U16(range + 2))
                return U16(range + 4) + int(glyph - U16(range));
        }
    }
    return -1;
}

// Glyphs that are not listed belong to class 0, which is a valid class and not a failure.
int PairKerning::ClassOf(size_t table, uint32_t glyph) const {
    const uint16_t format = U16(table);
    if (format == 1) {
        const uint16_t start = U16(table + 2), count = U16(table + 4);
        return glyph >= start && glyph < uint32_t(start) + count ? U16(table + 6 + size_t(glyph - start) * 2) : 0;
    }
    if (format == 2) {
        for (uint16_t i = 0; i < U16(table + 2); ++i) {
            const size_t range = table + 4 + size_t(i) * 6;
            if (glyph >= U16(range) && glyph <= U16(range + 2))
                return U16(range + 4);
        }
    }
    return 0;
}

// True means this subtable settles the pair, even with an adjustment of 0, and ends the search in
// Adjustment. False lets the next subtable try, and leaves `adjustment` untouched.
bool PairKerning::Lookup(size_t subtable, uint32_t left, uint32_t right, int& adjustment) const {
    const int covered = Coverage(subtable + U16(subtable + 2), left);
    if (covered < 0)
        return false;
    const uint16_t format = U16(subtable), valueFormat1 = U16(subtable + 4), valueFormat2 = U16(subtable + 6);
    const int size1 = ValueRecordSize(valueFormat1), size2 = ValueRecordSize(valueFormat2);
    // The x advance sits after whichever placement fields come before it in the first value record.
    const int advanceAt = (valueFormat1 & kXAdvance) ? 2 * std::popcount(unsigned(valueFormat1 & (kXAdvance - 1))) : -1;
    if (format == 1) {
        if (covered >= U16(subtable + 8))
            return false;
        const size_t pairSet = subtable + U16(subtable + 10 + size_t(covered) * 2);
        const size_t recordSize = 2 + size1 + size2;
        for (uint16_t i = 0; i < U16(pairSet); ++i) {
            const size_t record = pairSet + 2 + i * recordSize;
            if (U16(record) != right)
                continue;
            // The cast restores the sign: 0xFFEC becomes -20.
            adjustment = advanceAt >= 0 ? int16_t(U16(record + 2 + advanceAt)) : 0;
            return true;
        }
        return false;
    }
    if (format == 2) {
        const int class1 = ClassOf(subtable + U16(subtable + 8), left);
        const int class2 = ClassOf(subtable + U16(subtable + 10), right);
        const uint16_t class1Count = U16(subtable + 12), class2Count = U16(subtable + 14);
        if (class1 >= class1Count || class2 >= class2Count)
            return false;
        // Records form a matrix with one row per first class. With 3 second classes and 2-byte
        // records, classes 1 and 2 give (1 * 3 + 2) * 2 = 10 bytes past the 16-byte header.
        const size_t record = subtable + 16 + (size_t(class1) * class2Count + class2) * (size1 + size2);
        adjustment = advanceAt >= 0 ? int16_t(U16(record + advanceAt)) : 0;
        return true;
    }
    return false;
}

int PairKerning::Adjustment(uint32_t left, uint32_t right) const {
    if (_subtables.empty())
        return 0;
    const uint64_t key = (uint64_t(left) << 32) | right;
    if (auto it = _cache.find(key); it != _cache.end())
        return it->second;
    int adjustment = 0;
    for (const size_t subtable : _subtables) {
        if (Lookup(subtable, left, right, adjustment))
            break;
    }
    // Pairs without kerning are stored too, as 0, so they are not searched for again.
    _cache.emplace(key, adjustment);
    return adjustment;
}

}  // namespace engine
