// The value tree of an MS-NRBF stream: class objects with ordered, typed members, arrays, strings, primitives and null.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

/// Primitive type codes as they appear in the stream.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// Member and array element type kinds as they appear in the stream.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// Shapes of a general array record.
enum class ArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

/// True for the codes that name a fixed-form primitive value (not Null, String or the unused code 4).
bool IsValuePrimitive(PrimitiveType type);
/// The name of a primitive type, for messages.
std::string_view PrimitiveTypeName(PrimitiveType type);

/// The name of the system library that holds the core types and generic collections.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
/// The library that holds the generic hash set.
inline constexpr std::string_view kCollectionsLibrary =
    "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

/// A class or generic argument name without its assembly qualifiers:
/// "List`1[[Data.X, GameData, Version=0.0.0.0]]" becomes "List`1[[Data.X]]".
std::string StripAssemblyQualifiers(std::string_view className);

/// One primitive value with its exact stream type. Integers widen to 64 bits, Single to double (exactly), Char is a
/// code point, Decimal keeps its decimal text, DateTime and TimeSpan keep their raw 64-bit words.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::variant<bool, std::int64_t, std::uint64_t, double, std::string> data = std::int64_t{0};

    static Primitive Boolean(bool value) { return {PrimitiveType::Boolean, value}; }
    static Primitive Int32(std::int32_t value) { return {PrimitiveType::Int32, std::int64_t{value}}; }
    static Primitive Int64(std::int64_t value) { return {PrimitiveType::Int64, value}; }
    static Primitive Double(double value) { return {PrimitiveType::Double, value}; }
    static Primitive Single(float value) { return {PrimitiveType::Single, double{value}}; }
    /// A value of any integer type (signed or unsigned code); throws std::invalid_argument when it does not fit.
    static Primitive Integer(PrimitiveType type, std::int64_t value);

    bool AsBool() const { return std::get<bool>(data); }
    std::int64_t AsSigned() const { return std::get<std::int64_t>(data); }
    std::uint64_t AsUnsigned() const { return std::get<std::uint64_t>(data); }
    double AsFloat() const { return std::get<double>(data); }
    const std::string& AsDecimal() const { return std::get<std::string>(data); }

    bool operator==(const Primitive&) const = default;
};

struct Object;
struct Array;
using ObjectPtr = std::shared_ptr<Object>;
using ArrayPtr = std::shared_ptr<Array>;

/// A member value or array element: null, a primitive, a string, an object or an array. Objects and arrays are shared:
/// the same pointer written twice becomes one object and a reference to it.
class Value {
public:
    Value() = default;
    Value(Primitive primitive) : _data(std::move(primitive)) {}
    Value(ObjectPtr object);
    Value(ArrayPtr array);
    static Value String(std::string text) { return Value(std::make_shared<const std::string>(std::move(text))); }
    static Value SharedString(std::shared_ptr<const std::string> text) { return Value(std::move(text)); }

    bool IsNull() const { return std::holds_alternative<std::monostate>(_data); }
    bool IsPrimitive() const { return std::holds_alternative<Primitive>(_data); }
    bool IsString() const { return std::holds_alternative<std::shared_ptr<const std::string>>(_data); }
    bool IsObject() const { return std::holds_alternative<ObjectPtr>(_data); }
    bool IsArray() const { return std::holds_alternative<ArrayPtr>(_data); }

    /// Accessors that throw std::bad_variant_access when the value is of another kind.
    const Primitive& AsPrimitive() const { return std::get<Primitive>(_data); }
    const std::string& AsString() const { return *std::get<std::shared_ptr<const std::string>>(_data); }
    const std::shared_ptr<const std::string>& StringHandle() const {
        return std::get<std::shared_ptr<const std::string>>(_data);
    }
    const ObjectPtr& AsObject() const { return std::get<ObjectPtr>(_data); }
    const ArrayPtr& AsArray() const { return std::get<ArrayPtr>(_data); }

private:
    explicit Value(std::shared_ptr<const std::string> text) : _data(std::move(text)) {}

    std::variant<std::monostate, Primitive, std::shared_ptr<const std::string>, ObjectPtr, ArrayPtr> _data;
};

/// The declared type of a member or of an array's elements.
struct MemberType {
    BinaryType kind = BinaryType::Object;
    /// For Primitive and PrimitiveArray; Int32 for the other kinds.
    PrimitiveType primitive = PrimitiveType::Int32;
    /// For SystemClass and Class.
    std::string className;
    /// For Class: the full name of the library that holds the class.
    std::string library;

    static MemberType Of(PrimitiveType primitive) { return {.kind = BinaryType::Primitive, .primitive = primitive}; }
    static MemberType String() { return {.kind = BinaryType::String}; }
    static MemberType Object() { return {.kind = BinaryType::Object}; }
    static MemberType ArrayOf(PrimitiveType primitive) {
        return {.kind = BinaryType::PrimitiveArray, .primitive = primitive};
    }
    static MemberType StringArray() { return {.kind = BinaryType::StringArray}; }
    static MemberType ObjectArray() { return {.kind = BinaryType::ObjectArray}; }
    static MemberType SystemClass(std::string name) {
        return {.kind = BinaryType::SystemClass, .className = std::move(name)};
    }
    static MemberType Class(std::string name, std::string library) {
        return {.kind = BinaryType::Class, .className = std::move(name), .library = std::move(library)};
    }

    bool operator==(const MemberType&) const = default;
};

/// One named member of a class object.
struct Member {
    std::string name;
    MemberType type;
    Value value;
};

/// A class object: its full class name, its library (empty for a system class), its members in stream order.
struct Object {
    std::string className;
    std::string library;
    std::vector<Member> members;
    /// A value-type object is written inline where it is used, never shared.
    bool isValueType = false;

    /// The first member with this name, or nullptr.
    const Member* Find(std::string_view name) const;
    Member& Add(std::string name, MemberType type, Value value);
};

/// An array: its shape, its lengths (one per rank), lower bounds for the offset shapes, its element type and its
/// elements in row-major order.
struct Array {
    ArrayShape shape = ArrayShape::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;
    MemberType elementType;
    std::vector<Value> elements;

    /// A one-dimensional array from zero.
    static ArrayPtr Single(MemberType elementType, std::vector<Value> elements);
};

}  // namespace engine::nrbf
