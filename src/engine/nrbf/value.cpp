/*
 * Implements the value tree's non-trivial operations: classifying and naming primitive codes,
 * shortening class names, range-checking integers and building objects and arrays. Integer stores
 * a number under the variant alternative that matches its signedness, and puts the type's name in
 * the exception when it rejects one. Values hold objects and arrays through shared pointers, so
 * copying a Value shares the node beneath it. The functions keep no state between calls.
 */
#include "engine/nrbf/value.h"

#include <limits>
#include <stdexcept>

namespace engine::nrbf {

// Works on the numeric code, so a byte cast to the enum without matching an enumerator is handled
// too: 0, 4 and 19 all give false.
bool IsValuePrimitive(PrimitiveType type) {
    auto code = static_cast<int>(type);
    return code >= 1 && code <= 16 && code != 4;
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    // Reached for a code with no enumerator, such as 4, so a message can still be built for it.
    return "unknown";
}

std::string StripAssemblyQualifiers(std::string_view className) {
    // Type arguments sit in brackets at even depth ("[[A, lib],[B, lib]]"); inside one, a comma at that depth starts
    // the assembly name, which runs to the bracket that closes the argument. Commas at odd depth separate arguments.
    std::string result;
    result.reserve(className.size());
    int depth = 0;
    bool skipping = false;
    int skipDepth = 0;
    for (char c : className) {
        if (skipping) {
            if (c == '[')
                ++depth;
            if (c == ']') {
                // The test comes before the decrement because depth still counts the bracket being
                // closed. Brackets opened inside the skipped text have raised depth above
                // skipDepth, so their closers don't end the skip.
                if (depth == skipDepth) {
                    skipping = false;
                    result.push_back(c);
                }
                --depth;
            }
            continue;
        }
        if (c == '[')
            ++depth;
        if (c == ']')
            --depth;
        // Depth 0 is even too, so the lower bound keeps a comma outside all brackets. In "A[[B[,],
        // L]]" the comma at depth 3 stays and the one at depth 2 starts the skip, giving
        // "A[[B[,]]]".
        if (c == ',' && depth >= 2 && depth % 2 == 0) {
            skipping = true;
            skipDepth = depth;
            continue;
        }
        result.push_back(c);
    }
    return result;
}

Primitive Primitive::Integer(PrimitiveType type, std::int64_t value) {
    auto fits = [value](std::int64_t low, std::int64_t high) { return value >= low && value <= high; };
    bool ok = false;
    bool isUnsigned = false;
    switch (type) {
        case PrimitiveType::SByte:
            ok = fits(INT8_MIN, INT8_MAX);
            break;
        case PrimitiveType::Int16:
            ok = fits(INT16_MIN, INT16_MAX);
            break;
        case PrimitiveType::Int32:
            ok = fits(INT32_MIN, INT32_MAX);
            break;
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            ok = true;
            break;
        case PrimitiveType::Byte:
            ok = fits(0, UINT8_MAX), isUnsigned = true;
            break;
        case PrimitiveType::UInt16:
            ok = fits(0, UINT16_MAX), isUnsigned = true;
            break;
        case PrimitiveType::UInt32:
            ok = fits(0, UINT32_MAX), isUnsigned = true;
            break;
        case PrimitiveType::UInt64:
            // The parameter is signed, so values above INT64_MAX can't be made through this
            // function.
            ok = value >= 0, isUnsigned = true;
            break;
        // Non-integer codes, Boolean and Char included, leave ok false and throw below.
        default:
            break;
    }
    if (!ok)
        throw std::invalid_argument("value does not fit the integer type " + std::string(PrimitiveTypeName(type)));
    // The alternative must match the signedness: AsUnsigned throws on a signed one, and equality
    // compares the alternative as well as the number.
    if (isUnsigned)
        return {type, static_cast<std::uint64_t>(value)};
    return {type, value};
}

// A null pointer leaves the variant in its empty state, so IsNull is true and IsObject false.
Value::Value(ObjectPtr object) {
    if (object)
        _data = std::move(object);
}

Value::Value(ArrayPtr array) {
    if (array)
        _data = std::move(array);
}

const Member* Object::Find(std::string_view name) const {
    for (const auto& member : members) {
        if (member.name == name)
            return &member;
    }
    return nullptr;
}

// Does not check for duplicate names; Find returns the earlier one. Growing the vector invalidates
// references and pointers from earlier Add and Find calls.
Member& Object::Add(std::string name, MemberType type, Value value) {
    return members.emplace_back(Member{std::move(name), std::move(type), std::move(value)});
}

ArrayPtr Array::Single(MemberType elementType, std::vector<Value> elements) {
    auto array = std::make_shared<Array>();
    // The length is taken before elements is moved from below.
    array->lengths = {static_cast<std::int32_t>(elements.size())};
    array->elementType = std::move(elementType);
    array->elements = std::move(elements);
    return array;
}

}  // namespace engine::nrbf
