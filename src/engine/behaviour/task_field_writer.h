// Writes the literal values and variable names that a tree asset gives to a task's fields.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/behaviour/behaviour_tree.h"

namespace engine {

/// Sets a task's fields from text settings; reports settings that name no field or hold text of the wrong kind.
class TaskFieldWriter final : public Fields {
public:
    TaskFieldWriter(std::string_view taskType, std::span<const TaskFieldSetting> settings);
    bool IsWriting() const override { return true; }
    /// Logs the settings no field took; returns whether every setting was used and valid.
    bool Finish();

protected:
    void Visit(std::string_view name, void* value, const FieldType& type, bool required) override;

private:
    bool Parse(std::string_view text, void* value, const FieldType& type);

    std::string_view _taskType;
    std::span<const TaskFieldSetting> _settings;
    std::vector<bool> _used;
    bool _valid = true;
};

}  // namespace engine
