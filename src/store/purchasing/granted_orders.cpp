/*
 * Keeps the order ids in memory with a saved flag and mirrors only the flagged ones to a JSON
 * file. An order enters unflagged through Add, MarkSavedAndWrite flags it, and Remove drops it
 * once confirmed. MarkSavedAndWrite must therefore follow the saving of the player record, not
 * precede it.
 */
#include "store/purchasing/granted_orders.h"

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace store {
namespace {

std::string FilePath() {
    return engine::files::Join(engine::files::DataFolder(), GrantedOrders::kFileName);
}

}  // namespace

void GrantedOrders::Load() {
    _orders.clear();
    const std::optional<std::string> text = engine::files::Read(FilePath());
    if (!text)
        return;
    try {
        const nlohmann::json stored = nlohmann::json::parse(*text);
        // Ids in the file count as saved; otherwise the next write would drop them.
        for (const nlohmann::json& id : stored.at("orders"))
            _orders.emplace(id.get<std::string>(), true);
    } catch (const std::exception& error) {
        engine::Log::Warning("GrantedOrders:: The list of granted orders is broken: {}", error.what());
        // Drops the ids read before the failure too, so a broken list is never half used.
        _orders.clear();
    }
}

bool GrantedOrders::MarkSavedAndWrite() {
    // The flags stay set when the write fails, so the next write includes these orders.
    for (auto& [id, saved] : _orders)
        saved = true;
    return Write();
}

void GrantedOrders::Remove(const std::string& transactionId) {
    if (_orders.erase(transactionId) > 0)
        Write();
}

bool GrantedOrders::Write() const {
    nlohmann::json ids = nlohmann::json::array();
    // Only grants that are on disk: an order whose grant was lost with the record must be granted again.
    for (const auto& [id, saved] : _orders) {
        if (saved)
            ids.push_back(id);
    }
    try {
        engine::files::WriteDurably(FilePath(), nlohmann::json{{"orders", ids}}.dump());
        return true;
    } catch (const std::exception& error) {
        engine::Log::Warning("GrantedOrders:: Failed to keep the granted orders: {}", error.what());
        return false;
    }
}

}  // namespace store
