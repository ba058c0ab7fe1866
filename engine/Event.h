#pragma once
// The one multicast callback type of the engine and the game. A raise reaches exactly the
// listeners present when it began: added-during-raise are not called, removed-during-raise
// still are. Adding twice runs twice; removing an absent listener is ignored; raises nest.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/Guard.h"

namespace Engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a listener; the token removes exactly this one.
    EventToken Add(Handler handler) { return Add(nullptr, std::move(handler)); }
    // Adds a listener owned by `owner`; RemoveOwner drops all of that owner's listeners.
    EventToken Add(const void* owner, Handler handler) {
        EventToken token = ++_nextToken;
        _entries = Grow(_entries, Entry{token, owner, std::make_shared<Handler>(std::move(handler))});
        return token;
    }
    void Remove(EventToken token) {
        Filter([token](const Entry& e) { return e.token == token; });
    }
    void RemoveOwner(const void* owner) {
        if (owner == nullptr) return;
        Filter([owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() { _entries = std::make_shared<const std::vector<Entry>>(); }

    bool Empty() const { return _entries->empty(); }
    std::size_t Count() const { return _entries->size(); }

    void Raise(Args... args) const {
        // The list is copy-on-write, so holding this pointer is the snapshot.
        auto snapshot = _entries;
        for (const auto& entry : *snapshot) (*entry.handler)(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    // As Raise, but each listener runs inside a guard: one that throws is logged and the
    // rest are still called. The engine raises its own events this way.
    void RaiseGuarded(std::string_view where, Args... args) const {
        auto snapshot = _entries;
        for (const auto& entry : *snapshot) Guard(where, [&] { (*entry.handler)(args...); });
    }

private:
    struct Entry {
        EventToken token;
        const void* owner;
        std::shared_ptr<Handler> handler;
    };
    using List = std::shared_ptr<const std::vector<Entry>>;

    static List Grow(const List& list, Entry entry) {
        auto next = std::make_shared<std::vector<Entry>>(*list);
        next->push_back(std::move(entry));
        return next;
    }
    template <class Pred>
    void Filter(Pred pred) {
        auto next = std::make_shared<std::vector<Entry>>();
        for (const auto& e : *_entries)
            if (!pred(e)) next->push_back(e);
        if (next->size() != _entries->size()) _entries = std::move(next);
    }

    List _entries = std::make_shared<const std::vector<Entry>>();
    EventToken _nextToken = 0;
};

}  // namespace Engine
