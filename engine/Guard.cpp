/*
 * Turns an escaped exception into one log entry: ReportException rethrows it to learn its type and
 * text, and DemangledName makes the type readable.
 */
#include "engine/Guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Log.h"

namespace Engine {

std::string DemangledName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

void ReportException(std::exception_ptr error, std::string_view where) {
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = DemangledName(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        // A thrown int has no what(), so it logs as "int: (no message)".
        const std::type_info* type = abi::__cxa_current_exception_type();
        message = (type ? DemangledName(type->name()) : std::string("unknown exception")) + ": (no message)";
    }
    Log::Exception(message, std::string("  at ") + std::string(where));
}

}  // namespace Engine
