#pragma once
// Scripted input for headless runs and tests. One command per line, led by the frame number
// (Time::frameCount, 1 for the first frame) in which it takes effect:
//
//   # comments and blank lines are ignored
//   screen 1920 1080        the screen the positions are pixels of (before any command; once):
//                           replayed, they are scaled to the screen the run has
//   seed 42                 the random source starts from this seed when the script starts,
//                           so a replay meets the same random draws (before any command; once)
//   10 press 100 200        pointer down at (100, 200)
//   12 move 140 200         pointer moves
//   14 release 140 200      pointer up
//   20 key down space       key pressed (names as Input uses them)
//   21 key up space
//   30 wheel -1             wheel movement
//   32 touch 1 begin 50 60  a real touch of finger 1 (begin, move, end or cancel at x y)
//   40 pause                application pauses (the game saves)
//   41 resume
//   90 quit                 the application quits after this frame
//
// Numbers use '.' as decimal mark and must be finite. Commands of one frame apply in file
// order; lines need not be sorted by frame. A UTF-8 byte-order mark at the start is skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"

namespace Engine {

struct InputCommand {
    enum class Kind { Press, Release, Move, KeyDown, KeyUp, Wheel, Touch, Pause, Resume, Quit };
    std::int64_t frame = 0;
    Kind kind = Kind::Press;
    Vector2 position;
    float amount = 0.0f;
    std::string key;
    int fingerId = 0;
    TouchPhase touchPhase = TouchPhase::Began;
    int line = 0;
};

struct InputScript {
    std::vector<InputCommand> commands;  // sorted by frame, file order within a frame
    // The screen the script's positions belong to; none: they are the run's own pixels.
    std::optional<Vector2> screen;
    std::optional<std::uint64_t> seed;

    // Nullopt with `error` set ("line 3: unknown command 'jump'") on the first bad line;
    // words from the script appear in it with control characters escaped.
    static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<InputScript> Load(const std::string& path, std::string* error = nullptr);
};

// Replays a script: each frame, the commands of that frame (and any earlier ones missed).
class ScriptInputBackend final : public InputBackend {
public:
    // Seeds the random source when the script names a seed.
    explicit ScriptInputBackend(InputScript script);
    void Poll() override;
    bool Finished() const { return _next >= _script.commands.size(); }

private:
    InputScript _script;
    std::size_t _next = 0;
};

}  // namespace Engine
