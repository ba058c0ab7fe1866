#pragma once
// Every call the engine makes into game code goes through a guard: an escaping exception is
// logged as an exception (message and where it happened) and the caller goes on with the
// next call. One fault never ends the frame loop.
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

// Logs the exception in flight as "<type>: <what>" with "  at <where>" as its stack text.
void ReportException(std::exception_ptr error, std::string_view where);
// The readable type of an exception or object ("std::runtime_error", "Game::Foo").
std::string DemangledName(const char* mangled);

// Runs `call`; returns false when an exception escaped it (and was logged).
template <class F>
bool Guard(std::string_view where, F&& call) {
    try {
        std::forward<F>(call)();
        return true;
    } catch (...) {
        ReportException(std::current_exception(), where);
        return false;
    }
}

// As Guard, but the place is described only when something went wrong (for hot paths).
template <class F, class Where>
bool GuardLazy(F&& call, Where&& where) {
    try {
        std::forward<F>(call)();
        return true;
    } catch (...) {
        std::string text = std::forward<Where>(where)();
        ReportException(std::current_exception(), text);
        return false;
    }
}

}  // namespace Engine
