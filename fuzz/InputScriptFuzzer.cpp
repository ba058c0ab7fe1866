// Feeds arbitrary bytes to the input-script parser. A script either parses into commands in
// frame order with finite positions, or fails with "line N: ..." whose words from the script
// are escaped; then it is replayed for a few frames.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::BindMainThread();
    Engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = Engine::InputScript::Parse(text, &error);
    if (!script) {
        check(error.starts_with("line "), "an error names its line");
        for (unsigned char c : error) check(c >= 0x20 && c != 0x7f, "an error holds no raw control character");
        return 0;
    }
    std::int64_t lastFrame = 0;
    for (const auto& command : script->commands) {
        check(command.frame >= lastFrame && command.frame >= 1, "commands are in frame order");
        lastFrame = command.frame;
        check(std::isfinite(command.position.x) && std::isfinite(command.position.y) && std::isfinite(command.amount),
              "positions and amounts are finite");
    }
    Engine::Runtime::Reset();
    Engine::Input::SetBackend(std::make_shared<Engine::ScriptInputBackend>(std::move(*script)));
    for (int frame = 0; frame < 8; ++frame) Engine::Runtime::Step();
    Engine::Runtime::Reset();
    return 0;
}
