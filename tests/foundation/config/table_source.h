// Remote values from a table, as a fetch would deliver them; the keys it lacks read as empty text and keep their code
// defaults.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "foundation/config/remote_config_source.h"

namespace foundation::testing {

class TableSource final : public RemoteConfigSource {
public:
    std::map<std::string, std::string, std::less<>> values;
    std::string GetValue(std::string_view key) const override {
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
};

}  // namespace foundation::testing
