/*
 * Writes the text settings of a tree node into the fields of its task. While the task describes
 * itself, Visit takes the first unused setting with the field's name and parses its text by the
 * field's type. A struct field such as Shared<T> goes to a nested writer, which sees the setting
 * as two fields of its own. Finish belongs after Describe, because a setting still unused by then
 * names no field of the task.
 */
#include "engine/behaviour/task_field_writer.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool ParseFloat(std::string_view text, float& out) {
    // strtof needs a terminated string, hence the copy. The whole text must be consumed: "0.5"
    // passes, while "0.5x" stops at the x and fails.
    std::string copy(Trim(text));
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size();
}

// Reads up to `count` comma-separated floats; all must be present.
bool ParseFloats(std::string_view text, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        if (!ParseFloat(part, out[i]))
            return false;
        if (i + 1 < count && comma == std::string_view::npos)
            return false;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return Trim(text).empty();
}

template <class I>
bool ParseInteger(std::string_view text, I& out) {
    // from_chars skips no spaces, hence the trim. A number too large for the type is an error, and
    // "3.5" fails because parsing stops at the point.
    text = Trim(text);
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

TaskFieldWriter::TaskFieldWriter(std::string_view taskType, std::span<const TaskFieldSetting> settings)
    : _taskType(taskType), _settings(settings), _used(settings.size(), false) {}

void TaskFieldWriter::Visit(std::string_view name, void* value, const FieldType& type, bool) {
    for (size_t i = 0; i < _settings.size(); ++i) {
        const TaskFieldSetting& setting = _settings[i];
        // A setting serves one field only, so a second setting for the same field stays unused and
        // Finish reports it.
        if (setting.field != name || _used[i])
            continue;
        _used[i] = true;
        if (type.kind == FieldKind::Struct) {
            // A Shared<T> (or another struct) takes the variable name and the literal as its own fields.
            TaskFieldSetting parts[2] = {{"variable", "", setting.variable}, {"value", "", setting.value}};
            // An empty literal is left out, so the struct keeps its default, such as the `true`
            // that CompareSharedBool gives its `_value`.
            size_t count = setting.value.empty() ? 1 : 2;
            TaskFieldWriter inner(_taskType, std::span<const TaskFieldSetting>(parts, count));
            type.describe(value, inner);
            // Finish comes first in the condition so that it runs, and logs its errors, even when
            // `_valid` is already false.
            _valid = inner.Finish() && _valid;
        } else if (!setting.variable.empty()) {
            Log::Error("{}:: field '{}' cannot bind to a variable", _taskType, name);
            _valid = false;
        } else if (!Parse(setting.value, value, type)) {
            Log::Error("{}:: field '{}' cannot take '{}'", _taskType, name, setting.value);
            _valid = false;
        }
        return;
    }
}

bool TaskFieldWriter::Parse(std::string_view text, void* value, const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (Trim(text) == "true" || Trim(text) == "false") {
                *static_cast<bool*>(value) = Trim(text) == "true";
                return true;
            }
            return false;
        case FieldKind::Int32:
            return ParseInteger(text, *static_cast<int32_t*>(value));
        case FieldKind::Int64:
            return ParseInteger(text, *static_cast<int64_t*>(value));
        case FieldKind::Float:
            return ParseFloat(text, *static_cast<float*>(value));
        case FieldKind::Double: {
            float number = 0;
            bool ok = ParseFloat(text, number);
            *static_cast<double*>(value) = number;
            return ok;
        }
        // Text is stored untrimmed, so spaces around it are kept.
        case FieldKind::String:
            *static_cast<std::string*>(value) = std::string(text);
            return true;
        case FieldKind::Vec2:
            return ParseFloats(text, &(*static_cast<Vec2*>(value))[0], 2);
        case FieldKind::Vec3:
            return ParseFloats(text, &(*static_cast<Vec3*>(value))[0], 3);
        case FieldKind::Vec4:
            return ParseFloats(text, &(*static_cast<Vec4*>(value))[0], 4);
        case FieldKind::Color: {
            // Parsed into a local array, so text with a missing or bad channel leaves the field
            // unchanged.
            float channels[4] = {1, 1, 1, 1};
            if (!ParseFloats(text, channels, 4))
                return false;
            *static_cast<Color*>(value) = Color(channels[0], channels[1], channels[2], channels[3]);
            return true;
        }
        // Names are tried before numbers: for an AbortType, "LowerPriority" and "2" both give the
        // value 2.
        case FieldKind::Enum: {
            for (const EnumEntry& entry : type.enumEntries()) {
                if (Trim(text) == entry.name) {
                    type.setEnum(value, entry.value);
                    return true;
                }
            }
            int64_t number = 0;
            if (!ParseInteger(text, number))
                return false;
            type.setEnum(value, number);
            return true;
        }
        default:
            return false;
    }
}

bool TaskFieldWriter::Finish() {
    for (size_t i = 0; i < _settings.size(); ++i) {
        if (!_used[i]) {
            Log::Error("{}:: has no field '{}'", _taskType, _settings[i].field);
            _valid = false;
        }
    }
    return _valid;
}

}  // namespace engine
