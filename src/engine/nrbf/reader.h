// A bounded MS-NRBF reader: builds the value tree of one stream, or refuses the stream with a FormatError.
#pragma once

#include "engine/nrbf/value.h"

#include <cstddef>
#include <functional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

namespace engine::nrbf {

/// Why a stream was refused: malformed, truncated, over a limit, or naming a class that is not allowed.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Upper bounds on what one stream may make the reader allocate or walk.
struct ReadLimits {
    /// Size of the whole stream.
    std::size_t maxStreamBytes = std::size_t{4} << 20;
    /// Encoded length of one string, class name or member name.
    std::size_t maxStringBytes = std::size_t{64} << 10;
    /// Elements of one array (the product of its lengths).
    std::size_t maxArrayLength = std::size_t{1} << 16;
    /// Members of one class.
    std::size_t maxMembers = 512;
    /// Dimensions of one array.
    std::size_t maxRank = 8;
    /// Nesting of records written inline inside one another.
    std::size_t maxDepth = 32;
    /// Objects, arrays and strings in the stream.
    std::size_t maxObjects = std::size_t{1} << 16;
    /// Member references in the stream.
    std::size_t maxReferences = std::size_t{1} << 16;
    /// Members and array elements in the stream, together.
    std::size_t maxTotalSlots = std::size_t{1} << 20;
};

/// What the reader accepts.
struct ReadOptions {
    ReadLimits limits;
    /// Class names, without assembly qualifiers (see StripAssemblyQualifiers), that may appear in the stream; any other
    /// class refuses the stream.
    std::set<std::string, std::less<>> allowedClasses;
};

/// Reads one whole stream and returns its root value. Throws FormatError for any stream it refuses; never reads past
/// the span, and allocates no more than the limits allow.
Value Read(std::span<const std::byte> stream, const ReadOptions& options);

}  // namespace engine::nrbf
