#pragma once
// The hub's multicast signals (actor moved, tile destroyed). Listeners run in the order they
// were added, a listener added twice runs twice, a token removes exactly its listener (an
// unknown one is ignored). A raise reaches the listeners present when it began; one removed
// during a raise is no longer called. Adding and removing cost O(1), so the thousands of tiles
// of a large level register and leave without copying the list each time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Game::Level {

template <class... Args>
class LevelSignal {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        const Token token = ++_nextToken;
        _index.emplace(token, _entries.size());
        _entries.push_back({token, std::move(handler)});
        return token;
    }
    void Remove(Token token) {
        auto it = _index.find(token);
        if (it == _index.end()) return;
        _entries[it->second].handler = nullptr;
        _index.erase(it);
        ++_removed;
        Compact();
    }
    std::size_t Count() const { return _index.size(); }

    void Raise(Args... args) {
        ++_raising;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy: the listener may remove itself (and its entry) while it runs.
            if (!_entries[i].handler) continue;
            Handler handler = _entries[i].handler;
            handler(args...);
        }
        --_raising;
        Compact();
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    void Compact() {
        if (_raising > 0 || _removed * 2 < _entries.size() + 16) return;
        std::size_t kept = 0;
        for (auto& entry : _entries) {
            if (!entry.handler) continue;
            _index[entry.token] = kept;
            _entries[kept++] = std::move(entry);
        }
        _entries.resize(kept);
        _removed = 0;
    }

    std::vector<Entry> _entries;
    std::unordered_map<Token, std::size_t> _index;
    std::size_t _removed = 0;
    int _raising = 0;
    Token _nextToken = 0;
};

}  // namespace Game::Level
