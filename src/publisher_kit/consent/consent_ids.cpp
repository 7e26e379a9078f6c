/*
 * Finds a toggle type's name by searching the enumeration's name table; an unlisted value gives
 * "".
 */
#include "publisher_kit/consent/consent_ids.h"

namespace publisher_kit {

const char* ToogleTypeName(ToogleType type) {
    for (const engine::EnumEntry& entry : engine::EnumNames<ToogleType>::Entries()) {
        if (entry.value == static_cast<int64_t>(type))
            return entry.name;
    }
    return "";
}

}  // namespace publisher_kit
