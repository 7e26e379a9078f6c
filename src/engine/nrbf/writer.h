// The MS-NRBF writer: one value tree to one stream that any reader of the format accepts.
#pragma once

#include "engine/nrbf/value.h"

#include <cstddef>
#include <vector>

namespace engine::nrbf {

/// Writes one stream whose root is `root`. Value-type objects are written inline where they stand; other objects and
/// arrays once, after the object that first names them, and referenced by id everywhere; equal strings once.
/// Throws std::invalid_argument for a tree that the format cannot carry (a primitive member of another type, an array
/// whose element count does not match its lengths).
std::vector<std::byte> Write(const ObjectPtr& root);

}  // namespace engine::nrbf
