/*
 * Reads a binary object stream into a tree of values, refusing malformed input, classes outside
 * the allow list and sizes over the limits with a FormatError. Reading takes two passes. The first
 * walks the records recursively, giving each object, array and string an index in one node list
 * and noting references by id, since a reference may come before the object it names. The second
 * looks those ids up, rejects cycles and only then writes the targets into their slots.
 * Containment and references both become edges between node indexes, so the cycle check sees the
 * whole graph.
 */
#include "engine/nrbf/reader.h"

#include "engine/nrbf/record_type.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace engine::nrbf {
namespace {

// ReadRaw copies stream bytes straight into native integers, which gives the right value only on
// such a machine.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian, as is every target");

// No real node can have this index, so it marks an item that created none.
constexpr std::size_t kNoNode = std::numeric_limits<std::size_t>::max();
constexpr int kMaxLengthPrefixBytes = 5;

/// The member layout of a class record, kept for the records that reuse it by id.
struct ClassLayout {
    std::string className;
    std::string library;
    // Names and types run in parallel: ReadMembers takes both at the same index, so they must have
    // equal length.
    std::vector<std::string> names;
    std::vector<MemberType> types;
};

/// Where a record stands: decides which record types may appear there.
enum class Place { TopLevel, Member, Element };

/// What one record produced: a value, a reference still to resolve, a run of nulls, or the end of the stream.
struct Item {
    // A default item is a plain null. A reference of 0 and a null count of 0 mean "not one of
    // these", which is why id 0 and empty runs are refused elsewhere.
    Value value;
    std::size_t node = kNoNode;
    std::int32_t reference = 0;
    std::size_t nulls = 0;
    bool end = false;
};

/// A member or element that refers to an object by id, filled in once the whole stream has been read.
struct PendingReference {
    // Owner and slot are indexes, not pointers, because the node list and the element lists can
    // move in memory as they grow.
    std::size_t owner;
    std::size_t slot;
    std::int32_t target;
};

/// A containment or reference edge between two objects or arrays.
struct Edge {
    std::size_t from;
    std::size_t to;
};

bool IsValidUtf8(std::span<const std::byte> span) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(span.data());
    const std::size_t size = span.size();
    std::size_t i = 0;
    while (i < size) {
        std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte's high bits give the sequence length; a continuation byte or an invalid
        // lead gives 0 and is refused.
        std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > size)
            return false;
        // Keeps the payload bits of the lead. For the two-byte sequence C3 A9 the mask is 0x1F,
        // leaving 3, and the next byte adds 0x29: 3 * 64 + 41 = 0xE9.
        std::uint32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            std::uint8_t next = bytes[i + k];
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code each length may carry, so that a character has one spelling only: C0
        // 80 decodes to 0, below 0x80, and is refused. Surrogates and codes past the Unicode range
        // fail in the same test.
        static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The fewest bytes one value takes in the stream; ReadElements uses it to reject impossible counts
// before it reserves memory.
std::size_t FixedPrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 1;  // Char and Decimal take at least one byte.
    }
}

class StreamReader {
public:
    // Keeps references to the options and a view of the bytes, so both must outlive the reader.
    StreamReader(std::span<const std::byte> stream, const ReadOptions& options)
        : _bytes(stream), _options(options), _limits(options.limits) {}

    Value Run() {
        if (_bytes.size() > _limits.maxStreamBytes) {
            Fail(fmt::format("the stream has {} bytes, more than the limit of {}", _bytes.size(),
                             _limits.maxStreamBytes));
        }
        std::int32_t rootId = ReadHeader();
        // Only the end record stops this loop; a stream without one fails when the next record
        // type cannot be read.
        while (!ReadRecord(Place::TopLevel, 0).end) {
        }
        // Must wait for the end of the stream, since a reference may name an object defined later.
        ResolveReferences();
        auto root = _ids.find(rootId);
        if (root == _ids.end())
            throw FormatError(fmt::format("the root object {} is not in the stream", rootId));
        return _nodes[root->second];
    }

private:
    [[noreturn]] void Fail(std::string_view message) const {
        // The position is that of the next unread byte, so it usually lies just past the bytes at
        // fault.
        throw FormatError(fmt::format("at byte {}: {}", _position, message));
    }

    std::span<const std::byte> Take(std::size_t count) {
        // The position never passes the end, so the subtraction cannot wrap, whereas adding a huge
        // count to the position could.
        if (count > _bytes.size() - _position)
            Fail("the stream ends too early");
        std::span<const std::byte> taken(_bytes.data() + _position, count);
        _position += count;
        return taken;
    }

    template <class T>
    T ReadRaw() {
        if (sizeof(T) > _bytes.size() - _position)
            Fail("the stream ends too early");
        T value;
        // Values in the stream are not aligned, so they are copied rather than read through a cast
        // pointer.
        std::memcpy(&value, _bytes.data() + _position, sizeof(T));
        _position += sizeof(T);
        return value;
    }

    std::uint8_t U8() { return ReadRaw<std::uint8_t>(); }
    std::int32_t I32() { return ReadRaw<std::int32_t>(); }

    std::size_t Count(std::string_view what, std::size_t limit) {
        std::int32_t count = I32();
        // Tested before the cast, which would turn a negative count into a huge one.
        if (count < 0)
            Fail(fmt::format("negative {} {}", what, count));
        if (static_cast<std::size_t>(count) > limit) {
            Fail(fmt::format("{} {} is over the limit of {}", what, count, limit));
        }
        return static_cast<std::size_t>(count);
    }

    // The length comes first, seven bits per byte from the lowest up, with the high bit set while
    // more follow: AC 02 is 44 + 2 * 128 = 300 bytes.
    std::string Text() {
        std::uint32_t length = 0;
        for (int shift = 0, index = 0;; shift += 7, ++index) {
            if (index == kMaxLengthPrefixBytes)
                Fail("string length prefix is too long");
            std::uint8_t part = U8();
            // The fifth byte lands at bit 28, so only its lowest three bits fit; this also refuses
            // a continuation bit there.
            if (index == kMaxLengthPrefixBytes - 1 && part > 0x07)
                Fail("string length does not fit 31 bits");
            length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0)
                break;
        }
        if (length > _limits.maxStringBytes) {
            Fail(fmt::format("string of {} bytes is over the limit of {}", length, _limits.maxStringBytes));
        }
        auto bytes = Take(length);
        if (!IsValidUtf8(bytes))
            Fail("string is not valid UTF-8");
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    PrimitiveType ReadPrimitiveType() {
        auto type = static_cast<PrimitiveType>(U8());
        if (!IsValuePrimitive(type))
            Fail(fmt::format("invalid primitive type {}", static_cast<int>(type)));
        return type;
    }

    // Values are widened by family: unsigned integers to 64 bits unsigned, signed ones to 64 bits
    // signed, floats to double. The type kept beside the value tells the original width.
    Primitive ReadPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: {
                // Any other byte is refused rather than taken as true.
                std::uint8_t flag = U8();
                if (flag > 1)
                    Fail(fmt::format("boolean byte {} is neither 0 nor 1", flag));
                return Primitive::Boolean(flag == 1);
            }
            case PrimitiveType::Byte:
                return {type, std::uint64_t{ReadRaw<std::uint8_t>()}};
            case PrimitiveType::SByte:
                return {type, std::int64_t{ReadRaw<std::int8_t>()}};
            case PrimitiveType::Int16:
                return {type, std::int64_t{ReadRaw<std::int16_t>()}};
            case PrimitiveType::UInt16:
                return {type, std::uint64_t{ReadRaw<std::uint16_t>()}};
            case PrimitiveType::Int32:
                return {type, std::int64_t{ReadRaw<std::int32_t>()}};
            case PrimitiveType::UInt32:
                return {type, std::uint64_t{ReadRaw<std::uint32_t>()}};
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                return {type, ReadRaw<std::int64_t>()};
            case PrimitiveType::UInt64:
                return {type, ReadRaw<std::uint64_t>()};
            case PrimitiveType::Single:
                return {type, double{std::bit_cast<float>(ReadRaw<std::uint32_t>())}};
            case PrimitiveType::Double:
                return {type, std::bit_cast<double>(ReadRaw<std::uint64_t>())};
            case PrimitiveType::Char:
                return ReadChar();
            case PrimitiveType::Decimal: {
                // Decimals are written as text and kept as text, so no digits are lost; exponents
                // and plus signs are refused.
                std::string text = Text();
                bool digits = !text.empty() && text.find_first_not_of("0123456789.-") == std::string::npos;
                if (!digits)
                    Fail("decimal value is not a decimal number");
                return {type, std::move(text)};
            }
            default:
                Fail(fmt::format("invalid primitive type {}", static_cast<int>(type)));
        }
    }

    Primitive ReadChar() {
        // Characters have no length prefix, so the lead byte is looked at without consuming it. At
        // the end of the stream a 0 stands in, and Take below reports the error.
        auto lead = static_cast<std::uint8_t>(_position < _bytes.size() ? _bytes[_position] : std::byte{0});
        // An invalid lead falls into the last case, and the UTF-8 check then refuses it.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        auto bytes = Take(length);
        if (!IsValidUtf8(bytes))
            Fail("character is not valid UTF-8");
        // A single byte is taken whole: the mask for length 1 would be 0x3F and turn 0x41 into
        // 0x01.
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<std::uint8_t>(bytes[k]) & 0x3F);
        return {PrimitiveType::Char, std::uint64_t{code}};
    }

    std::string LibraryName(std::int32_t id) {
        auto found = _libraries.find(id);
        if (found == _libraries.end())
            Fail(fmt::format("library {} is not defined before its use", id));
        return found->second;
    }

    // Reads whatever follows a type kind: a primitive type, a class name, a class name with its
    // library, or nothing for the kinds that need no detail.
    MemberType ReadTypeInfo(BinaryType kind) {
        MemberType type;
        type.kind = kind;
        switch (kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = ReadPrimitiveType();
                break;
            case BinaryType::SystemClass:
                type.className = Text();
                break;
            case BinaryType::Class:
                type.className = Text();
                type.library = LibraryName(I32());
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            default:
                Fail(fmt::format("invalid member type kind {}", static_cast<int>(kind)));
        }
        return type;
    }

    BinaryType ReadBinaryType() {
        std::uint8_t kind = U8();
        if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            Fail(fmt::format("invalid type kind {}", kind));
        return static_cast<BinaryType>(kind);
    }

    void CheckAllowed(const std::string& className) {
        std::string_view name = className;
        // Arrays are judged by their element class, so "Item[][]" is looked up as "Item". The
        // allow list must hold names in the form StripAssemblyQualifiers returns.
        while (name.ends_with("[]"))
            name.remove_suffix(2);
        if (!_options.allowedClasses.contains(StripAssemblyQualifiers(name))) {
            Fail(fmt::format("class '{}' is not allowed here", className));
        }
    }

    void AddSlots(std::size_t count) {
        // One total for the whole stream, so that many arrays, each within its own limit, still
        // cannot add up without bound. Callers add their count before they reserve room for it.
        _slots += count;
        if (_slots > _limits.maxTotalSlots) {
            Fail(fmt::format("more than {} members and elements in the stream", _limits.maxTotalSlots));
        }
    }

    // Gives a value its node index. Containers are registered before their contents are read, so
    // an owner's index is known when its members are attached.
    std::size_t Register(std::int32_t id, Value value) {
        if (id == 0)
            Fail("object id 0");
        if (_nodes.size() >= _limits.maxObjects)
            Fail(fmt::format("more than {} objects", _limits.maxObjects));
        // The index stored is the one the push below creates, so nothing may be added to the node
        // list in between.
        if (!_ids.emplace(id, _nodes.size()).second)
            Fail(fmt::format("object id {} is defined twice", id));
        _nodes.push_back(std::move(value));
        return _nodes.size() - 1;
    }

    std::int32_t ReadHeader() {
        if (static_cast<RecordType>(U8()) != RecordType::SerializedStreamHeader)
            Fail("the stream has no header");
        std::int32_t rootId = I32();
        I32();  // header id: unused by object streams
        std::int32_t major = I32();
        std::int32_t minor = I32();
        if (major != kMajorVersion || minor != kMinorVersion) {
            Fail(fmt::format("unsupported format version {}.{}", major, minor));
        }
        return rootId;
    }

    Item ReadRecord(Place place, std::size_t depth) {
        // Nested records are read by recursion, so this limit also bounds the use of the call
        // stack.
        if (depth > _limits.maxDepth)
            Fail(fmt::format("records nest deeper than {}", _limits.maxDepth));
        auto type = static_cast<RecordType>(U8());
        // Library records may stand before any record, also in the middle of an object's members;
        // they are consumed here and never fill a slot.
        while (type == RecordType::BinaryLibrary) {
            ReadLibrary();
            type = static_cast<RecordType>(U8());
        }
        bool inside = place != Place::TopLevel;
        switch (type) {
            case RecordType::ClassWithId:
                return ReadClassWithId(inside, depth);
            case RecordType::SystemClassWithMembers:
                return ReadClass(false, false, inside, depth);
            case RecordType::ClassWithMembers:
                return ReadClass(false, true, inside, depth);
            case RecordType::SystemClassWithMembersAndTypes:
                return ReadClass(true, false, inside, depth);
            case RecordType::ClassWithMembersAndTypes:
                return ReadClass(true, true, inside, depth);
            case RecordType::BinaryObjectString: {
                std::int32_t id = I32();
                Value text = Value::String(Text());
                return {text, Register(id, text)};
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray(depth);
            case RecordType::ArraySinglePrimitive:
                return ReadSingleArray(RecordType::ArraySinglePrimitive, depth);
            case RecordType::ArraySingleObject:
                return ReadSingleArray(RecordType::ArraySingleObject, depth);
            case RecordType::ArraySingleString:
                return ReadSingleArray(RecordType::ArraySingleString, depth);
            case RecordType::MessageEnd:
                // Finding the end record where a member or element is due means the object was cut
                // short.
                if (inside)
                    Fail("the stream ends inside an object");
                return {.end = true};
            default:
                break;
        }
        // The types below describe the content of a slot, which exists only inside an object or
        // array.
        if (!inside)
            Fail(fmt::format("record type {} cannot stand at the top level", static_cast<int>(type)));
        switch (type) {
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveType primitive = ReadPrimitiveType();
                return {ReadPrimitive(primitive)};
            }
            case RecordType::MemberReference: {
                if (++_referenceCount > _limits.maxReferences) {
                    Fail(fmt::format("more than {} references", _limits.maxReferences));
                }
                return {.reference = I32()};
            }
            case RecordType::ObjectNull:
                // An empty item is a null value.
                return {};
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // A run fills several slots at once, which only an array's element loop can
                // handle.
                if (place != Place::Element)
                    Fail("a run of nulls outside an array");
                std::size_t nulls = type == RecordType::ObjectNullMultiple256 ? U8() : Count("null run", SIZE_MAX);
                // A count of 0 would look like no run at all and be stored as a single null.
                if (nulls == 0)
                    Fail("empty run of nulls");
                return {.nulls = nulls};
            }
            default:
                Fail(fmt::format("unknown record type {}", static_cast<int>(type)));
        }
    }

    void ReadLibrary() {
        std::int32_t id = I32();
        std::string name = Text();
        if (_libraries.size() >= _limits.maxObjects)
            Fail("too many libraries");
        if (!_libraries.emplace(id, std::move(name)).second)
            Fail(fmt::format("library {} is defined twice", id));
    }

    Item ReadClass(bool withTypes, bool withLibrary, bool inside, std::size_t depth) {
        std::int32_t id = I32();
        auto layout = std::make_shared<ClassLayout>();
        layout->className = Text();
        CheckAllowed(layout->className);
        std::size_t count = Count("member count", _limits.maxMembers);
        AddSlots(count);
        layout->names.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            layout->names.push_back(Text());
        // Without type information each member counts as an object, so ReadMembers expects a full
        // record for it.
        layout->types.resize(count, MemberType::Object());
        if (withTypes) {
            // All kinds stand first and their details after them, in the same order, so this takes
            // two passes.
            std::vector<BinaryType> kinds(count);
            for (auto& kind : kinds)
                kind = ReadBinaryType();
            for (std::size_t i = 0; i < count; ++i)
                layout->types[i] = ReadTypeInfo(kinds[i]);
        }
        if (withLibrary)
            layout->library = LibraryName(I32());
        // Stored before the members are read, so a nested object of the same class can already
        // reuse the layout. A repeated id is caught by Register right after.
        _layouts[id] = layout;
        return ReadMembers(id, *layout, inside, depth);
    }

    Item ReadClassWithId(bool inside, std::size_t depth) {
        std::int32_t id = I32();
        std::int32_t layoutId = I32();
        auto found = _layouts.find(layoutId);
        if (found == _layouts.end())
            Fail(fmt::format("class layout {} is not defined before its use", layoutId));
        // Holds its own share of the layout, as the recursion below can change the map.
        auto layout = found->second;
        AddSlots(layout->names.size());
        // Later records may name this object's id as their layout too, not just the id of the
        // first one.
        _layouts[id] = layout;
        return ReadMembers(id, *layout, inside, depth);
    }

    Item ReadMembers(std::int32_t id, const ClassLayout& layout, bool inside, std::size_t depth) {
        auto object = std::make_shared<Object>();
        object->className = layout.className;
        object->library = layout.library;
        // An object written in place of a member or element, rather than referred to by id, is
        // treated as a value type.
        object->isValueType = inside;
        object->members.reserve(layout.names.size());
        std::size_t node = Register(id, object);
        for (std::size_t i = 0; i < layout.names.size(); ++i) {
            const MemberType& type = layout.types[i];
            Value value;
            // The layout already gives the type of a primitive member, so its bytes follow
            // directly, without a record type.
            if (type.kind == BinaryType::Primitive) {
                value = ReadPrimitive(type.primitive);
            } else {
                // A reference gives null for now; ResolveReferences fills the slot by its index.
                value = Attach(node, i, ReadRecord(Place::Member, depth + 1));
            }
            object->Add(layout.names[i], type, std::move(value));
        }
        return {object, node};
    }

    /// Turns a member or element record into its value, noting references and containment for later.
    Value Attach(std::size_t owner, std::size_t slot, Item item) {
        if (item.reference != 0) {
            // The edge for a reference is added later, when its target has been looked up.
            _pending.push_back({owner, slot, item.reference});
        } else if (item.node != kNoNode && !item.value.IsString()) {
            // Strings contain nothing and cannot be part of a cycle, so they get no edge; nulls
            // and loose primitives have no node.
            _edges.push_back({owner, item.node});
        }
        return std::move(item.value);
    }

    std::size_t ElementCount(std::span<const std::int32_t> lengths) {
        std::size_t total = 1;
        for (std::int32_t length : lengths) {
            if (length < 0)
                Fail(fmt::format("negative array length {}", length));
            // Checked by division so that the product of the lengths never overflows.
            if (length != 0 && total > _limits.maxArrayLength / static_cast<std::size_t>(length)) {
                Fail(fmt::format("array is larger than the limit of {} elements", _limits.maxArrayLength));
            }
            // With a limit of 1000, lengths of 50 and 30 fail the test above, as 50 is more than
            // 1000 / 30 = 33. A length of 0 makes the total 0, yet later lengths are still checked
            // for being negative.
            total *= static_cast<std::size_t>(length);
        }
        return total;
    }

    Item ReadSingleArray(RecordType record, std::size_t depth) {
        std::int32_t id = I32();
        std::int32_t length = I32();
        auto array = std::make_shared<Array>();
        array->lengths = {length};
        if (record == RecordType::ArraySinglePrimitive) {
            array->elementType = MemberType::Of(ReadPrimitiveType());
        } else {
            array->elementType = record == RecordType::ArraySingleString ? MemberType::String() : MemberType::Object();
        }
        return ReadElements(id, array, depth);
    }

    Item ReadBinaryArray(std::size_t depth) {
        std::int32_t id = I32();
        std::uint8_t shape = U8();
        if (shape > static_cast<std::uint8_t>(ArrayShape::RectangularOffset))
            Fail(fmt::format("invalid array shape {}", shape));
        auto array = std::make_shared<Array>();
        array->shape = static_cast<ArrayShape>(shape);
        std::size_t rank = Count("array rank", _limits.maxRank);
        // A jagged array counts as one-dimensional here: its inner arrays are elements with
        // records of their own.
        bool oneDimensional = array->shape != ArrayShape::Rectangular && array->shape != ArrayShape::RectangularOffset;
        if (rank == 0 || (oneDimensional && rank != 1))
            Fail(fmt::format("invalid rank {} for this array shape", rank));
        for (std::size_t i = 0; i < rank; ++i)
            array->lengths.push_back(I32());
        // The shapes with lower bounds have the highest values, so one comparison finds them.
        if (shape >= static_cast<std::uint8_t>(ArrayShape::SingleOffset)) {
            for (std::size_t i = 0; i < rank; ++i)
                array->lowerBounds.push_back(I32());
        }
        array->elementType = ReadTypeInfo(ReadBinaryType());
        if (array->elementType.kind == BinaryType::Class || array->elementType.kind == BinaryType::SystemClass) {
            CheckAllowed(array->elementType.className);
        }
        return ReadElements(id, array, depth);
    }

    Item ReadElements(std::int32_t id, const ArrayPtr& array, std::size_t depth) {
        std::size_t count = ElementCount(array->lengths);
        AddSlots(count);
        std::size_t node = Register(id, array);
        const MemberType& type = array->elementType;
        std::size_t remaining = _bytes.size() - _position;
        if (type.kind == BinaryType::Primitive) {
            // With 10 bytes left, at most 10 / 4 = 2 Int32 values can follow, so a count of 3 is
            // refused before any memory is reserved.
            if (count > remaining / FixedPrimitiveSize(type.primitive))
                Fail("array is longer than the rest of the stream");
            array->elements.reserve(count);
            for (std::size_t i = 0; i < count; ++i)
                array->elements.emplace_back(ReadPrimitive(type.primitive));
            return {array, node};
        }
        // Here the count may rightly exceed the bytes left, as one run record covers many nulls,
        // so only the reservation is capped.
        array->elements.reserve(std::min(count, remaining));
        while (array->elements.size() < count) {
            Item item = ReadRecord(Place::Element, depth + 1);
            if (item.nulls > 0) {
                if (item.nulls > count - array->elements.size())
                    Fail("a run of nulls runs past the end of its array");
                // The added elements are default values, that is, nulls.
                array->elements.resize(array->elements.size() + item.nulls);
                continue;
            }
            std::size_t slot = array->elements.size();
            array->elements.push_back(Attach(node, slot, std::move(item)));
        }
        return {array, node};
    }

    void ResolveReferences() {
        std::vector<std::size_t> targets;
        targets.reserve(_pending.size());
        for (const auto& pending : _pending) {
            auto found = _ids.find(pending.target);
            if (found == _ids.end()) {
                throw FormatError(
                    fmt::format("reference to object {}, which the stream never defines", pending.target));
            }
            // Keeps targets in step with the pending list, so the loop that fills the slots needs
            // no second lookup.
            targets.push_back(found->second);
            if (!_nodes[found->second].IsString())
                _edges.push_back({pending.owner, found->second});
        }
        // Must run before any slot is filled: objects that own each other through shared pointers
        // would never be freed.
        RejectCycles();
        for (std::size_t i = 0; i < _pending.size(); ++i) {
            const Value& owner = _nodes[_pending[i].owner];
            // The node shares its object or array with the tree, so writing through it changes
            // what the caller will get.
            Value& slot = owner.IsObject() ? owner.AsObject()->members[_pending[i].slot].value
                                           : owner.AsArray()->elements[_pending[i].slot];
            slot = _nodes[targets[i]];
        }
    }

    /// A reference back to an object that contains it would make the tree an endless loop: refuse it.
    void RejectCycles() {
        // Groups the edges by origin: the targets of node n lie from start[n] up to start[n + 1].
        // Edges 0 to 1, 0 to 2 and 2 to 1 give the starts 0, 2, 2, 3.
        std::vector<std::size_t> start(_nodes.size() + 1, 0);
        for (const auto& edge : _edges)
            ++start[edge.from + 1];
        for (std::size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        std::vector<std::size_t> targets(_edges.size());
        // A write cursor per node, so that the starts themselves stay unchanged for the search.
        std::vector<std::size_t> fill(start.begin(), start.end() - 1);
        for (const auto& edge : _edges)
            targets[fill[edge.from]++] = edge.to;

        // Open nodes are on the path being walked, done ones have been fully searched.
        enum : std::uint8_t { kUnseen, kOpen, kDone };
        std::vector<std::uint8_t> state(_nodes.size(), kUnseen);
        // An explicit stack, because a chain of references can be as long as the number of
        // objects, far beyond the depth limit for nested records.
        std::vector<std::pair<std::size_t, std::size_t>> stack;  // node, next edge
        // Tries each node as a start, since objects need not be connected to one another.
        for (std::size_t first = 0; first < _nodes.size(); ++first) {
            if (state[first] != kUnseen)
                continue;
            stack.push_back({first, start[first]});
            state[first] = kOpen;
            while (!stack.empty()) {
                auto& [node, next] = stack.back();
                if (next == start[node + 1]) {
                    state[node] = kDone;
                    stack.pop_back();
                    continue;
                }
                // The cursor moves on before the push below, which may relocate the stack and
                // leave `node` and `next` dangling.
                std::size_t to = targets[next++];
                // Only an open target closes a loop. A done one is merely shared, so two objects
                // may refer to the same third.
                if (state[to] == kOpen)
                    throw FormatError("an object refers back to an object that contains it");
                if (state[to] == kUnseen) {
                    state[to] = kOpen;
                    stack.push_back({to, start[to]});
                }
            }
        }
    }

    std::span<const std::byte> _bytes;
    std::size_t _position = 0;
    const ReadOptions& _options;
    const ReadLimits& _limits;
    // Library ids are a number space of their own, apart from object ids.
    std::unordered_map<std::int32_t, std::string> _libraries;
    // Keyed by the id of an object that has the layout; several ids can share one.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> _layouts;
    std::unordered_map<std::int32_t, std::size_t> _ids;
    // Only grows, so the indexes held by ids, edges and pending references stay valid.
    std::vector<Value> _nodes;
    std::vector<PendingReference> _pending;
    std::vector<Edge> _edges;
    std::size_t _referenceCount = 0;
    std::size_t _slots = 0;
};

}  // namespace

// A reader keeps its position and tables, so each stream gets a new one.
Value Read(std::span<const std::byte> stream, const ReadOptions& options) {
    return StreamReader(stream, options).Run();
}

}  // namespace engine::nrbf
