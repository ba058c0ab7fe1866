/*
 * Keeps records in a vector that owns them in the order added, with a hash index from key to
 * position in that vector. Add fills both together; Find and Get go through the index, while At,
 * Last and iteration read the vector directly. Records are neither removed nor reordered, so
 * stored positions stay right. Each record has its own heap block, so a pointer to it survives
 * later additions.
 */
#pragma once
// One table of the game data: records in document order, found by key in constant time.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gamestate/definitions/DefinitionErrors.h"

namespace Definition {

template <class Key, class Record>
class Table {
public:
    explicit Table(std::string tag) : _tag(std::move(tag)) {}

    const std::string& Tag() const { return _tag; }

    // False (and nothing added) when the key is already present.
    bool Add(const Key& key, std::unique_ptr<const Record> record) {
        // The size before the push is the position the record is about to take, 0 for the first.
        // For a duplicate key the earlier record stays and the one passed in is destroyed.
        auto [it, inserted] = _index.try_emplace(key, _records.size());
        if (!inserted) return false;
        _records.push_back(std::move(record));
        return true;
    }

    const Record* Find(const Key& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : _records[it->second].get();
    }

    const Record& Get(const Key& key) const {
        if (const Record* record = Find(key)) return *record;
        if constexpr (std::is_same_v<Key, std::string>)
            throw DefinitionNotFoundError(_tag, key);
        else
            throw DefinitionNotFoundError(_tag, std::to_string(key));
    }

    std::size_t Count() const { return _records.size(); }
    bool Empty() const { return _records.empty(); }
    // The index is not checked, and Last likewise needs a table that is not Empty.
    const Record& At(std::size_t index) const { return *_records[index]; }
    const Record& Last() const { return *_records.back(); }

    // Iterates the records in table (document) order.
    class Iterator {
    public:
        using Inner = typename std::vector<std::unique_ptr<const Record>>::const_iterator;
        // An Add may reallocate the vector, so don't add while iterating.
        explicit Iterator(Inner inner) : _inner(inner) {}
        const Record& operator*() const { return **_inner; }
        Iterator& operator++() {
            ++_inner;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return _inner != other._inner; }

    private:
        Inner _inner;
    };
    Iterator begin() const { return Iterator(_records.begin()); }
    Iterator end() const { return Iterator(_records.end()); }

    std::vector<const Record*> ToList() const {
        std::vector<const Record*> list;
        list.reserve(_records.size());
        for (const auto& record : _records) list.push_back(record.get());
        return list;
    }

private:
    std::string _tag;
    std::vector<std::unique_ptr<const Record>> _records;
    std::unordered_map<Key, std::size_t> _index;
};

}  // namespace Definition
