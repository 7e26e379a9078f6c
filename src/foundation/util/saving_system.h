// A small store that keeps one record per type as a JSON text file in the persistent data folder.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/content/fields.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace foundation {

namespace detail {
/// The full name of a type with its namespaces joined by "." ("publisher_kit.ConsentData").
std::string FullTypeName(const std::type_info& type);
/// Compact JSON of a described record: its fields by their own names, enumerations as numbers, references null.
std::string WriteRecordJson(void* record, void (*describe)(void*, engine::Fields&));
/// Fills a described record from JSON text; false when the text holds nothing (empty or null). Throws
/// std::runtime_error for text that does not parse or does not fit the record.
bool ReadRecordJson(std::string_view text, void* record, void (*describe)(void*, engine::Fields&));
}  // namespace detail

/// Loads and saves one record of type T (a struct with Describe(Fields&)) in the file named after T's full name.
/// Nothing is kept in memory: every load reads the file, every save rewrites it.
template <engine::DescribedStruct T>
class SavingSystem {
public:
    /// The record's file name: T's full name, no extension.
    static const std::string& FileName() {
        static const std::string name = detail::FullTypeName(typeid(T));
        return name;
    }
    static std::string SavePath() { return engine::files::Join(engine::files::DataFolder(), FileName()); }

    /// Writes the record durably: a failed or interrupted write leaves the previous file whole. Throws FileError.
    static void SaveJsonData(const T& gameData) {
        T copy = gameData;
        engine::files::WriteDurably(SavePath(), detail::WriteRecordJson(&copy, &Describe));
    }

    /// The stored record, or a new one when there is no file or the file holds nothing. A file that does not
    /// parse as T throws.
    static T LoadJsonData() {
        std::string path = SavePath();
        if (!engine::files::Exists(path)) {
            engine::Log::Info("No save data to load");
            return T{};
        }
        auto text = engine::files::Read(path);
        if (!text)
            throw engine::FileError("Cannot read " + path);
        engine::Log::Info("Loaded: {}", *text);
        T record{};
        if (!detail::ReadRecordJson(*text, &record, &Describe))
            return T{};
        return record;
    }

private:
    static void Describe(void* record, engine::Fields& fields) { static_cast<T*>(record)->Describe(fields); }
};

}  // namespace foundation
