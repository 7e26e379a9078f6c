// One kind of dispatcher registration: the live list and its insert and remove buffers.
#pragma once

#include <cstddef>
#include <vector>

#include "foundation/update/updatable.h"

namespace foundation {

/// The three lists of one pass kind. Each object is at most once in each list; its place is stored in the object
/// itself, so that adding, removing and testing membership cost constant time and never look at addresses. The live
/// list keeps insertion order apart from the swap that fills a removed object's place, so a run is repeatable.
template <class I>
class UpdateSet {
public:
    explicit UpdateSet(UpdateKind kind) : _kind(static_cast<int>(kind)) {}
    UpdateSet(const UpdateSet&) = delete;
    UpdateSet& operator=(const UpdateSet&) = delete;

    /// The object joins at the next pass; a Stop made earlier since the last pass is forgotten.
    void Start(I& object) {
        Add(kInsert, object);
        Erase(kRemove, object);
    }
    /// The object leaves at the next pass; a Start made earlier since the last pass is forgotten.
    void Stop(I& object) {
        Add(kRemove, object);
        Erase(kInsert, object);
    }

    /// Applies the remove buffer, then the insert buffer, to the live list.
    void Apply() {
        std::vector<I*>& removals = _lists[kRemove];
        for (I* object : removals) {
            SlotOf(*object, kRemove) = -1;
            Erase(kLive, *object);
        }
        removals.clear();
        std::vector<I*>& inserts = _lists[kInsert];
        for (I* object : inserts) {
            SlotOf(*object, kInsert) = -1;
            Add(kLive, *object);
        }
        inserts.clear();
    }

    /// Calls `call(object)` for each live object. The live list does not change during the walk: Start and Stop go
    /// to the buffers, and an object destroyed meanwhile leaves an empty place that is closed afterwards.
    template <class Call>
    void Walk(Call&& call) {
        ++_walkDepth;
        struct Guard {
            UpdateSet& set;
            ~Guard() {
                if (--set._walkDepth == 0 && set._holes)
                    set.CloseHoles();
            }
        } guard{*this};
        const size_t count = _lists[kLive].size();
        for (size_t i = 0; i < count; ++i) {
            if (I* object = _lists[kLive][i])
                call(*object, i);
        }
    }
    /// The live object at a place during a walk (nullptr once it has been destroyed).
    I* LiveAt(size_t index) const { return _lists[kLive][index]; }

    /// Drops a destroyed object from all three lists at once.
    void Forget(IAnyUpdatable& object) {
        for (int list = 0; list < IAnyUpdatable::kListsPerKind; ++list) {
            int32_t& slot = object._slots[_kind][list];
            if (slot < 0)
                continue;
            if (list == kLive && _walkDepth > 0) {
                _lists[kLive][slot] = nullptr;
                _holes = true;
            } else {
                EraseAt(list, static_cast<size_t>(slot));
            }
            slot = -1;
        }
    }

    bool IsLive(const I& object) const { return SlotOf(object, kLive) >= 0; }
    size_t LiveCount() const { return _lists[kLive].size(); }
    /// Reserves room so that registering up to `count` objects does not allocate during play.
    void Reserve(size_t count) {
        for (auto& list : _lists)
            list.reserve(count);
    }

    /// Unregisters everything.
    void Clear() {
        for (int list = 0; list < IAnyUpdatable::kListsPerKind; ++list) {
            for (I* object : _lists[list]) {
                if (object)
                    SlotOf(*object, list) = -1;
            }
            _lists[list].clear();
        }
        _holes = false;
    }

private:
    static constexpr int kLive = 0, kInsert = 1, kRemove = 2;

    int32_t& SlotOf(I& object, int list) { return static_cast<IAnyUpdatable&>(object)._slots[_kind][list]; }
    int32_t SlotOf(const I& object, int list) const {
        return static_cast<const IAnyUpdatable&>(object)._slots[_kind][list];
    }

    void Add(int list, I& object) {
        int32_t& slot = SlotOf(object, list);
        if (slot >= 0)
            return;
        slot = static_cast<int32_t>(_lists[list].size());
        _lists[list].push_back(&object);
    }
    void Erase(int list, I& object) {
        int32_t& slot = SlotOf(object, list);
        if (slot < 0)
            return;
        size_t index = static_cast<size_t>(slot);
        slot = -1;
        EraseAt(list, index);
    }
    // Moves the last object into the freed place.
    void EraseAt(int list, size_t index) {
        std::vector<I*>& objects = _lists[list];
        I* last = objects.back();
        objects.pop_back();
        if (index < objects.size()) {
            objects[index] = last;
            if (last)
                SlotOf(*last, list) = static_cast<int32_t>(index);
        }
    }
    void CloseHoles() {
        std::vector<I*>& live = _lists[kLive];
        size_t kept = 0;
        for (size_t i = 0; i < live.size(); ++i) {
            if (!live[i])
                continue;
            SlotOf(*live[i], kLive) = static_cast<int32_t>(kept);
            live[kept++] = live[i];
        }
        live.resize(kept);
        _holes = false;
    }

    int _kind;
    std::vector<I*> _lists[IAnyUpdatable::kListsPerKind];
    int _walkDepth = 0;
    bool _holes = false;
};

}  // namespace foundation
