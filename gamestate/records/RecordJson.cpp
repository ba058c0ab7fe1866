#include "gamestate/records/RecordJson.h"

#include <memory>
#include <mutex>
#include <vector>

namespace RecordJson {

namespace text {

void AppendFloat(std::string& out, float v) {
    if (std::isnan(v)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(v)) {
        out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    // As the tree form: the shortest text of the float, read as a double, in the document's
    // own number form.
    char shortest[32];
    auto [end, ec] = std::to_chars(shortest, shortest + sizeof shortest, v);
    double wide = v;
    if (ec == std::errc()) std::from_chars(shortest, end, wide);
    char buffer[64];
    char* last = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, wide);
    out.append(buffer, last);
}

namespace {

// Length of the well-formed UTF-8 sequence starting at `s[i]` (a byte ≥ 0x80), or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    auto at = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = at(i);
    auto tail = [&](std::size_t k) { return (at(k) & 0xC0u) == 0x80u; };
    if (c >= 0xC2 && c <= 0xDF) return tail(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned c1 = at(i + 1);
        const bool first = c == 0xE0 ? (c1 >= 0xA0 && c1 <= 0xBF)
                           : c == 0xED ? (c1 >= 0x80 && c1 <= 0x9F)
                                       : (c1 >= 0x80 && c1 <= 0xBF);
        return first && tail(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned c1 = at(i + 1);
        const bool first = c == 0xF0 ? (c1 >= 0x90 && c1 <= 0xBF)
                           : c == 0xF4 ? (c1 >= 0x80 && c1 <= 0x8F)
                                       : (c1 >= 0x80 && c1 <= 0xBF);
        return first && tail(i + 2) && tail(i + 3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

void AppendString(std::string& out, std::string_view s) {
    const std::size_t start = out.size();
    out += '"';
    std::size_t plain = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8Length(s, i);
            if (length == 0) {
                // Bytes that are not UTF-8: the tree form's replacement rules decide.
                out.resize(start);
                out += Engine::JsonText::Dump(Json(std::string(s)), -1, Engine::JsonText::ErrorHandler::replace);
                return;
            }
            i += length;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.append(s.data() + plain, i - plain);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default: {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            }
        }
        plain = ++i;
    }
    out.append(s.data() + plain, s.size() - plain);
    out += '"';
}

}  // namespace text

namespace fast {

namespace {

// A load's reader threads are new each time: their parsers, grown to the size of a level,
// pass from a thread that ends to the next one instead of being made and grown again.
class PooledParser {
public:
    PooledParser() {
        auto& pool = Pool();
        std::lock_guard lock(pool.mutex);
        if (!pool.parsers.empty()) {
            _parser = std::move(pool.parsers.back());
            pool.parsers.pop_back();
        }
    }
    ~PooledParser() {
        if (!_parser) return;
        auto& pool = Pool();
        std::lock_guard lock(pool.mutex);
        pool.parsers.push_back(std::move(_parser));
    }
    PooledParser(const PooledParser&) = delete;
    PooledParser& operator=(const PooledParser&) = delete;

    // Null when no parser can be had at this depth.
    simdjson::dom::parser* Get() {
        if (_parser) return _parser.get();
        auto made = std::make_unique<simdjson::dom::parser>();
        // Deeper text is refused here and left to the tree form, which names the limit.
        if (made->allocate(1 << 16, Engine::MaxJsonNesting)) return nullptr;
        _parser = std::move(made);
        return _parser.get();
    }

private:
    struct Parsers {
        std::mutex mutex;
        std::vector<std::unique_ptr<simdjson::dom::parser>> parsers;
    };
    // Never destroyed: threads may still hand their parsers back at exit.
    static Parsers& Pool() {
        static auto* pool = new Parsers;
        return *pool;
    }
    std::unique_ptr<simdjson::dom::parser> _parser;
};

}  // namespace

bool Parse(std::string_view text, Element& root) {
    thread_local PooledParser held;
    simdjson::dom::parser* parser = held.Get();
    return parser && !parser->parse(text.data(), text.size()).get(root);
}

}  // namespace fast

}  // namespace RecordJson
