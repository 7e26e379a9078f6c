/*
 * Turns a tree of values into one MS-NRBF byte stream. The root object is written right after the
 * header, then a queue of objects and arrays is drained until no record names anything new, and an
 * end mark closes the stream. Whatever a record refers to gets its id at once and joins the queue,
 * so shared and cyclic references need no special path. Lookup maps decide whether a string,
 * library or class layout goes out in full or as a short reference. Input that does not fit throws
 * midway, and the partial bytes are dropped with the writer.
 */
#include "engine/nrbf/writer.h"

#include "engine/nrbf/record_type.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <deque>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace engine::nrbf {
namespace {

// Longest run of nulls that ObjectNullMultiple256 can carry, since its count is one byte; 256
// nulls need the four-byte form.
constexpr std::size_t kShortNullRun = 255;

// Good for a single Run: the buffer, the id counter and the maps build up over one stream and are
// not reset.
class StreamWriter {
public:
    std::vector<std::byte> Run(const ObjectPtr& root) {
        if (!root)
            throw std::invalid_argument("the root object is null");
        U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        // The root id is written before any id is handed out, so this 1 must match the first value
        // NextId returns.
        I32(1);
        I32(-1);
        I32(kMajorVersion);
        I32(kMinorVersion);
        std::int32_t rootId = NextId();
        // Registered before its members are written, so a member that points back to the root
        // becomes a reference and not a second copy.
        _ids[root.get()] = rootId;
        WriteObject(*root, rootId);
        // WriteObject and WriteArray may append while the queue drains. Deferring records this way
        // keeps a long chain of linked objects from deepening the call stack; only inline
        // value-type objects recurse.
        while (!_queue.empty()) {
            Value next = std::move(_queue.front());
            _queue.pop_front();
            if (next.IsObject()) {
                WriteObject(*next.AsObject(), _ids.at(next.AsObject().get()));
            } else {
                WriteArray(*next.AsArray(), _ids.at(next.AsArray().get()));
            }
        }
        U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        // _out is a member, so without the explicit move the return would copy the whole buffer.
        return std::move(_out);
    }

private:
    // One counter serves objects, arrays, strings and libraries, so no two of them share a number.
    // It starts at 1, which leaves 0 unused.
    std::int32_t NextId() { return _nextId++; }

    void U8(std::uint8_t value) { _out.push_back(static_cast<std::byte>(value)); }

    // Copies the bytes in memory order. The format is little-endian, so the output relies on a
    // little-endian host.
    template <class T>
    void Raw(T value) {
        std::byte bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        _out.insert(_out.end(), bytes, bytes + sizeof(T));
    }

    void I32(std::int32_t value) { Raw(value); }

    // Writes the byte length in groups of seven bits, lowest first, with the top bit set while
    // more follow, then the bytes unchanged. A text of 300 bytes starts with 0xAC 0x02: the low
    // seven bits are 44, marked to 0xAC, and 300 >> 7 is 2. An empty text still gets one zero
    // byte, hence the do-while.
    void Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t part = length & 0x7F;
            length >>= 7;
            U8(length != 0 ? part | 0x80 : part);
        } while (length != 0);
        const auto* bytes = reinterpret_cast<const std::byte*>(text.data());
        _out.insert(_out.end(), bytes, bytes + text.size());
    }

    // Encodes one code point as UTF-8 without a length, as the lead byte shows how many bytes
    // follow. For example, 0xE9 becomes 0xC3 0xA9.
    void Char(std::uint32_t code) {
        if (code < 0x80) {
            U8(static_cast<std::uint8_t>(code));
        } else if (code < 0x800) {
            U8(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            U8(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        } else {
            U8(static_cast<std::uint8_t>(0xF0 | (code >> 18)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        }
    }

    // Writes the payload alone. The reader must know the type from the class layout, the array
    // header or the tag that WriteRecord puts in front.
    void WritePrimitive(const Primitive& value) {
        switch (value.type) {
            case PrimitiveType::Boolean:
                U8(value.AsBool() ? 1 : 0);
                break;
            case PrimitiveType::Byte:
                Raw(static_cast<std::uint8_t>(value.AsUnsigned()));
                break;
            case PrimitiveType::SByte:
                Raw(static_cast<std::int8_t>(value.AsSigned()));
                break;
            case PrimitiveType::Int16:
                Raw(static_cast<std::int16_t>(value.AsSigned()));
                break;
            case PrimitiveType::UInt16:
                Raw(static_cast<std::uint16_t>(value.AsUnsigned()));
                break;
            case PrimitiveType::Int32:
                Raw(static_cast<std::int32_t>(value.AsSigned()));
                break;
            case PrimitiveType::UInt32:
                Raw(static_cast<std::uint32_t>(value.AsUnsigned()));
                break;
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                Raw(value.AsSigned());
                break;
            case PrimitiveType::UInt64:
                Raw(value.AsUnsigned());
                break;
            case PrimitiveType::Single:
                // Narrowed to float first so that four bytes go out, not eight.
                Raw(std::bit_cast<std::uint32_t>(static_cast<float>(value.AsFloat())));
                break;
            case PrimitiveType::Double:
                Raw(std::bit_cast<std::uint64_t>(value.AsFloat()));
                break;
            case PrimitiveType::Char:
                Char(static_cast<std::uint32_t>(value.AsUnsigned()));
                break;
            case PrimitiveType::Decimal:
                Text(value.AsDecimal());
                break;
            default:
                throw std::invalid_argument(fmt::format("{} is not a primitive value", PrimitiveTypeName(value.type)));
        }
    }

    // Raw primitives carry no tag, so a value of another size would shift everything a reader
    // takes after it. Nothing is converted: an Int16 in an Int32 member throws, and so does a
    // null.
    void WritePrimitiveOf(PrimitiveType expected, const Value& value, std::string_view where) {
        if (!value.IsPrimitive() || value.AsPrimitive().type != expected) {
            throw std::invalid_argument(fmt::format("{} must hold a {}", where, PrimitiveTypeName(expected)));
        }
        WritePrimitive(value.AsPrimitive());
    }

    // On first use this also writes the BinaryLibrary record at the current end of the stream, so
    // it must be called between records and not inside a half-written one.
    std::int32_t LibraryId(const std::string& name) {
        auto found = _libraries.find(name);
        if (found != _libraries.end())
            return found->second;
        std::int32_t id = NextId();
        _libraries.emplace(name, id);
        U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        I32(id);
        Text(name);
        return id;
    }

    /// Libraries must be announced before the record whose type information names them.
    void AnnounceLibrary(const MemberType& type) {
        if (type.kind == BinaryType::Class)
            LibraryId(type.library);
    }

    // Writes the extra data that belongs to a kind byte; kinds in the default branch have none. A
    // Class needs its library announced beforehand, or the lookup throws std::out_of_range.
    void WriteTypeInfo(const MemberType& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                Text(type.className);
                break;
            case BinaryType::Class:
                Text(type.className);
                I32(_libraries.at(type.library));
                break;
            default:
                break;
        }
    }

    // Layouts match only if the class, the library and each member's name and type agree in the
    // same order, because a reader decodes a ClassWithId object by the earlier member list. Values
    // play no part.
    static std::string LayoutKey(const Object& object) {
        std::string key = object.className + '\n' + object.library;
        for (const auto& member : object.members) {
            key += fmt::format("\n{}\t{}\t{}\t{}\t{}", member.name, static_cast<int>(member.type.kind),
                               static_cast<int>(member.type.primitive), member.type.className, member.type.library);
        }
        return key;
    }

    // The first object of a layout spells it out; later ones name that object's id instead. Three
    // objects of one layout give one full record and two ClassWithId records. The id is negative
    // for inline value-type objects, and a layout can be known by such an id too.
    void WriteObject(const Object& object, std::int32_t id) {
        std::string key = LayoutKey(object);
        auto layout = _layouts.find(key);
        if (layout != _layouts.end()) {
            U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(layout->second);
        } else {
            // Stored before the members are written, so an inline value of the same layout among
            // them can already refer to it.
            _layouts.emplace(std::move(key), id);
            bool system = object.library.empty();
            std::int32_t libraryId = system ? 0 : LibraryId(object.library);
            for (const auto& member : object.members)
                AnnounceLibrary(member.type);
            U8(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                                : RecordType::ClassWithMembersAndTypes));
            I32(id);
            Text(object.className);
            I32(static_cast<std::int32_t>(object.members.size()));
            // Names, kinds and extra type data form three separate runs in the record, so these
            // loops cannot be merged.
            for (const auto& member : object.members)
                Text(member.name);
            for (const auto& member : object.members)
                U8(static_cast<std::uint8_t>(member.type.kind));
            for (const auto& member : object.members)
                WriteTypeInfo(member.type);
            if (!system)
                I32(libraryId);
        }
        for (const auto& member : object.members) {
            if (member.type.kind == BinaryType::Primitive) {
                WritePrimitiveOf(member.type.primitive, member.value, object.className + "." + member.name);
            } else {
                WriteRecord(member.value);
            }
        }
    }

    /// A member or element that is not a raw primitive: null, a boxed primitive, a string, an inline value-type object,
    /// or a reference to an object or array written later.
    void WriteRecord(const Value& value) {
        if (value.IsNull()) {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (value.IsPrimitive()) {
            U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
            U8(static_cast<std::uint8_t>(value.AsPrimitive().type));
            WritePrimitive(value.AsPrimitive());
        } else if (value.IsString()) {
            // Strings are matched by content, not identity: the first is written in place, equal
            // ones become references to it.
            auto found = _strings.find(value.AsString());
            if (found != _strings.end()) {
                Reference(found->second);
                return;
            }
            std::int32_t id = NextId();
            _strings.emplace(value.AsString(), id);
            U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            I32(id);
            Text(value.AsString());
        } else if (value.IsObject() && value.AsObject()->isValueType) {
            // Left out of _ids, so a value-type object met twice is written twice, each time under
            // a new negated id.
            WriteObject(*value.AsObject(), -NextId());
        } else {
            const void* key = value.IsObject() ? static_cast<const void*>(value.AsObject().get())
                                               : static_cast<const void*>(value.AsArray().get());
            // One lookup both finds and reserves the entry; the 0 is a placeholder, replaced at
            // once when the key is new. Keys are addresses, so two equal but separate objects stay
            // separate.
            auto [slot, added] = _ids.emplace(key, 0);
            if (added) {
                slot->second = NextId();
                _queue.push_back(value);
            }
            Reference(slot->second);
        }
    }

    void Reference(std::int32_t id) {
        U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(id);
    }

    void WriteArray(const Array& array, std::int32_t id) {
        // The product of the lengths must equal the element count: {2, 3} needs six. An empty list
        // would leave the product at 1, so it is rejected on its own.
        std::size_t count = 1;
        for (std::int32_t length : array.lengths) {
            if (length < 0)
                throw std::invalid_argument("negative array length");
            count *= static_cast<std::size_t>(length);
        }
        if (array.lengths.empty() || count != array.elements.size()) {
            throw std::invalid_argument(
                fmt::format("array lengths give {} elements but it holds {}", count, array.elements.size()));
        }
        const MemberType& type = array.elementType;
        // Only one-dimensional Single arrays of primitives, strings or plain objects have compact
        // records; the rest need BinaryArray with its full type description.
        bool single = array.shape == ArrayShape::Single && array.lengths.size() == 1;
        if (single && type.kind == BinaryType::Primitive) {
            U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
            I32(id);
            I32(array.lengths[0]);
            U8(static_cast<std::uint8_t>(type.primitive));
        } else if (single && (type.kind == BinaryType::String || type.kind == BinaryType::Object)) {
            U8(static_cast<std::uint8_t>(type.kind == BinaryType::String ? RecordType::ArraySingleString
                                                                         : RecordType::ArraySingleObject));
            I32(id);
            I32(array.lengths[0]);
        } else {
            AnnounceLibrary(type);
            U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
            I32(id);
            U8(static_cast<std::uint8_t>(array.shape));
            I32(static_cast<std::int32_t>(array.lengths.size()));
            for (std::int32_t length : array.lengths)
                I32(length);
            // Relies on the order of the enum: SingleOffset and the shapes after it carry lower
            // bounds.
            if (array.shape >= ArrayShape::SingleOffset) {
                if (array.lowerBounds.size() != array.lengths.size()) {
                    throw std::invalid_argument("an offset array needs one lower bound per dimension");
                }
                for (std::int32_t bound : array.lowerBounds)
                    I32(bound);
            }
            U8(static_cast<std::uint8_t>(type.kind));
            WriteTypeInfo(type);
        }
        WriteElements(array);
    }

    // Elements go out flat in stored order, so a run of nulls may cross from one row into the
    // next.
    void WriteElements(const Array& array) {
        const MemberType& type = array.elementType;
        if (type.kind == BinaryType::Primitive) {
            for (const auto& element : array.elements)
                WritePrimitiveOf(type.primitive, element, "array element");
            return;
        }
        for (std::size_t i = 0; i < array.elements.size();) {
            std::size_t run = 0;
            while (i + run < array.elements.size() && array.elements[i + run].IsNull())
                ++run;
            // A run of 0 is a non-null element and a run of 1 a lone null, which costs one byte as
            // ObjectNull against two for the counted form.
            if (run <= 1) {
                WriteRecord(array.elements[i]);
                ++i;
                continue;
            }
            if (run <= kShortNullRun) {
                U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
                U8(static_cast<std::uint8_t>(run));
            } else {
                U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
                I32(static_cast<std::int32_t>(run));
            }
            // With nulls at 3 to 7, run is 5, two bytes are written and the loop goes on at 8.
            i += run;
        }
    }

    std::vector<std::byte> _out;
    std::int32_t _nextId = 1;
    std::map<std::string, std::int32_t, std::less<>> _libraries;
    std::map<std::string, std::int32_t, std::less<>> _layouts;
    std::unordered_map<std::string, std::int32_t> _strings;
    // Keyed by address, so the tree must stay alive during Run; a freed address could come back as
    // another object.
    std::unordered_map<const void*, std::int32_t> _ids;
    // Values whose id is already in _ids but whose record is still due.
    std::deque<Value> _queue;
};

}  // namespace

std::vector<std::byte> Write(const ObjectPtr& root) {
    return StreamWriter().Run(root);
}

}  // namespace engine::nrbf
