// The orders whose content was granted and saved but whose confirmation has not gone through: a store delivers
// such an order again, and it must then be confirmed, not paid a second time. Kept beside the player record.
#pragma once

#include <map>
#include <string>

namespace store {

/// Transaction ids of granted, unconfirmed orders, with whether the player record holds their grant on disk.
class GrantedOrders {
public:
    static constexpr const char* kFileName = "granted_orders.json";

    /// Reads the saved list from the data folder (missing or broken: empty).
    void Load();
    bool Contains(const std::string& transactionId) const { return _orders.contains(transactionId); }
    /// Remembers an order granted in memory; `saved` once the record holding the grant is on disk.
    void Add(const std::string& transactionId) { _orders.emplace(transactionId, false); }
    /// Marks every order granted so far as saved and writes the list durably; false when the write failed.
    bool MarkSavedAndWrite();
    /// Forgets a confirmed order and writes the list.
    void Remove(const std::string& transactionId);
    size_t Count() const { return _orders.size(); }

private:
    bool Write() const;

    std::map<std::string, bool> _orders;
};

}  // namespace store
