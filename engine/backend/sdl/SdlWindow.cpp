/*
 * Opens an SDL window with an OpenGL 3.3 core context and ties it to the engine at two points: an
 * input backend whose Poll drains SDL's events, and a Present phase hook that draws, captures,
 * updates the audio and swaps. Both reach the same Impl through a raw pointer, so the destructor
 * unhooks them before it frees anything. The size read from SDL lands in Impl, where pointer
 * mapping, drawing and screenshots pick it up. Finish then reports what the frames left behind: a
 * failed screenshot, one last picture and the frame times.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <type_traits>
#include <vector>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/TextRenderer.h"

namespace Engine::Backend::Sdl {

namespace {

using Clock = std::chrono::steady_clock;

// The double representation keeps the fraction: 1500 microseconds give 1.5, not 1.
double millisecondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Keys go to the engine under SDL's own name in lower case, so SDLK_SPACE arrives as "space". A
// key SDL has no name for gives an empty string.
std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The unsigned char parameter matters: SDL's names are UTF-8, and tolower is undefined for the
    // negative values such bytes have where char is signed.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

// Depth first, a parent's sources before its children's. An inactive or doomed object returns
// before the recursion, so its whole subtree is left out of the list.
void collectSources(GameObject* object, std::vector<AudioSource*>& out) {
    if (!object->activeSelf() || object->IsMarkedForDestroy()) return;
    for (AudioSource* source : object->GetComponents<AudioSource>())
        if (source->isActiveAndEnabled()) out.push_back(source);
    for (Transform* child : object->transform()->Children()) collectSources(child->gameObject(), out);
}

}  // namespace

struct Window::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<SdlAudio> audio;
    // May be null. When set, it is polled after the window's own events.
    std::shared_ptr<InputBackend> script;
    Runtime::HookToken presentHook = 0;
    // Drawable pixels, which on a high-DPI display can be more than the window's size in window
    // coordinates.
    int width = 0, height = 0;
    bool minimised = false, focused = true;
    // The end of the previous Present. The first frame counts from the making of Impl, so its cpu
    // figure also holds the rest of Open.
    Clock::time_point frameStart = Clock::now();
    struct FrameTime {
        std::int64_t frame;
        // In milliseconds: cpu runs from the last swap to the start of drawing, submit from there
        // until the swap returns, so any wait for vsync counts as submit.
        double cpu, submit;
        int drawCalls;
    };
    // Grows by one entry a frame, but only when the options name a frame times file.
    std::vector<FrameTime> times;
    std::string shotError;  // the first screenshot of a chosen frame that could not be written

    void UpdateSize() {
        SDL_GL_GetDrawableSize(window, &width, &height);
        // Stays at 96 when the display is unknown or reports no usable density.
        float dpi = 96;
        int display = SDL_GetWindowDisplayIndex(window);
        float ddpi = 0;
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi = ddpi;
        Device::SetScreen(width, height, dpi);
    }

    // For an 800x600 window with a 1600x1200 drawable, (100, 50) scales to (200, 100) and comes
    // out as (200, 1100).
    Vector2 ToScreen(float x, float y) const {
        // Window coordinates run top down; the engine's screen runs bottom up.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        // A window side of zero scales by 1 instead of dividing by zero.
        float sx = ww > 0 ? float(width) / float(ww) : 1, sy = wh > 0 ? float(height) / float(wh) : 1;
        return {x * sx, float(height) - y * sy};
    }

    // Either cause alone keeps the pause, so a window restored without focus stays paused.
    // SetPaused is called only on a change: minimising and then losing focus pauses once.
    void PauseFromWindow() {
        bool pause = minimised || !focused;
        if (Application::isPaused() != pause) Application::SetPaused(pause);
    }

    void Poll() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                Application::Quit(0);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button acts as the pointer. Events SDL made up from a touch are
                // skipped, as the finger events already deliver them.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) Input::FeedPointerPress(ToScreen(float(e.button.x), float(e.button.y)));
                else Input::FeedPointerRelease(ToScreen(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedPointerMove(ToScreen(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL:
                Input::FeedWheel(e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                // Finger positions are fractions of the window, top down: y = 0.25 in a drawable
                // 1200 high becomes 900 from the bottom.
                Vector2 at{e.tfinger.x * float(width), (1.0f - e.tfinger.y) * float(height)};
                Input::FeedTouch(int(e.tfinger.fingerId), phase, at);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key sends further key-down events marked as repeats; dropping them leaves
                // one press and one release.
                if (e.key.repeat == 0) Input::FeedKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                // Typed text comes apart from the keys because SDL has already applied the layout,
                // shift and composition to it, as UTF-8.
                Input::FeedText(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                // SDL sends this for every size change, whether the user or the program caused it.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised = true;
                    PauseFromWindow();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised = false;
                    PauseFromWindow();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused = false;
                    Application::SetFocused(false);
                    PauseFromWindow();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused = true;
                    Application::SetFocused(true);
                    PauseFromWindow();
                    break;
                default:
                    break;
                }
                break;
            default:
                break;
            }
        }
        if (script) script->Poll();
    }

    // Reads the drawn back buffer, before it is shown, into a PNG.
    bool WriteBackBuffer(const std::string& file, std::string& error) {
        glFinish();
        std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4);
        // Rows without padding, to match the width * 4 stride given to the PNG writer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Blending can leave alpha below 255 in the back buffer, which would make the PNG
        // see-through. Every fourth byte, from index 3, is an alpha.
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        // OpenGL returns the bottom row first, while a PNG starts at the top. This is a global
        // setting of stb_image_write.
        stbi_flip_vertically_on_write(1);
        if (!stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4)) {
            error = "cannot write the screenshot " + file;
            return false;
        }
        Log::Info("Screenshot " + file + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
        return true;
    }

    // Screenshots come after the drawing and before the swap, since the back buffer's contents are
    // undefined once it has been swapped.
    void Present() {
        auto drawStart = Clock::now();
        renderer->DrawFrame(width, height);
        // One frame may be listed with several files. After the first failure no more are written,
        // and Finish returns that error.
        for (const auto& [frame, file] : options.screenshotsAt)
            if (frame == Time::frameCount && shotError.empty()) WriteBackBuffer(file, shotError);
        if (audio) {
            std::vector<AudioSource*> sources;
            for (Scene* scene : Scene::All())
                for (GameObject* root : scene->GetRootGameObjects()) collectSources(root, sources);
            audio->Update(sources);
        }
        if (!options.frameTimes.empty()) glFinish();  // so the figure holds the drawing itself
        SDL_GL_SwapWindow(window);
        auto end = Clock::now();
        if (!options.frameTimes.empty())
            times.push_back({Time::frameCount, millisecondsBetween(frameStart, drawStart), millisecondsBetween(drawStart, end),
                             renderer->lastDrawCalls()});
        frameStart = end;
    }
};

namespace {

// Lets the engine's input poll the window. It does not own the Impl, so it must be taken out of
// Input before the Impl goes.
class WindowInput final : public InputBackend {
public:
    explicit WindowInput(Window::Impl* impl) : _impl(impl) {}
    void Poll() override { _impl->Poll(); }

private:
    Window::Impl* _impl;
};

}  // namespace

// Until the Window exists no destructor cleans up, so each failure path undoes the steps before it
// by hand, in reverse order.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::shared_ptr<InputBackend> script, std::string& error) {
    // Mesa's software renderer (read only by it, before the first context) rasterises in the
    // game's own thread unless the player says otherwise. Its default, one thread per core,
    // meets at a barrier every frame and waits for the slowest; on a busy machine that costs
    // more than the threads gain, and our frames are small enough for one core.
    setenv("LP_NUM_THREADS", "0", 0);
    // Touches arrive as touches, not also as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction too: a mouse click makes no finger events, or it would be fed both as
    // pointer and as touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL does not start: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->script = std::move(script);
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    impl->window = SDL_CreateWindow("Strata", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl->window == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(impl->window);
        SDL_Quit();
        return nullptr;
    }
    // Applies to the current context, which SDL_GL_CreateContext has just made current.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // Missing text is not fatal: the error is logged and the renderer is created with a null text
    // renderer.
    impl->text = TextRenderer::Create(error);
    if (impl->text) impl->text->InstallMeasurer();
    else Log::Error("No text: " + error);
    impl->renderer = GlRenderer::Create(impl->text.get(), error);
    if (!impl->renderer) {
        // Before the context goes, because the text renderer's destructor deletes textures.
        impl->text.reset();
        SDL_GL_DeleteContext(impl->context);
        SDL_DestroyWindow(impl->window);
        SDL_Quit();
        return nullptr;
    }
    impl->audio = SdlAudio::Open();
    // The first size is read here, without waiting for a size event.
    impl->UpdateSize();
    Log::Info(std::string("Window ") + std::to_string(impl->width) + "x" + std::to_string(impl->height) + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // The Impl lives on the heap, so this pointer stays good when the unique_ptr moves into the
    // Window.
    Impl* raw = impl.get();
    Input::SetBackend(std::make_shared<WindowInput>(raw));
    impl->presentHook = Runtime::AddPhaseHook(FramePhase::Present, [raw] { raw->Present(); });
    SDL_StartTextInput();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

Window::~Window() {
    Runtime::RemovePhaseHook(_impl->presentHook);
    // Clears the backend only if it is a WindowInput; one of another kind set since then stays.
    if (Input::Backend() != nullptr && dynamic_cast<WindowInput*>(Input::Backend())) Input::SetBackend(nullptr);
    _impl->audio.reset();
    // The renderer was given a raw pointer to the text renderer, so it goes first, and both go
    // while the context still exists.
    _impl->renderer.reset();
    _impl->text.reset();
    SDL_GL_DeleteContext(_impl->context);
    SDL_DestroyWindow(_impl->window);
    SDL_Quit();
}

// Stops at the first failure, so after a failed screenshot the frame times are not written.
bool Window::Finish(std::string& error) {
    Impl& s = *_impl;
    if (!s.shotError.empty()) {
        error = s.shotError;
        return false;
    }
    if (!s.options.screenshot.empty()) {
        // The last frame, drawn once more from the state it left, read before it is shown.
        s.renderer->DrawFrame(s.width, s.height);
        if (!s.WriteBackBuffer(s.options.screenshot, error)) return false;
    }
    if (!s.options.frameTimes.empty()) {
        std::ofstream out(s.options.frameTimes, std::ios::trunc);
        if (!out) {
            error = "cannot write the frame times " + s.options.frameTimes;
            return false;
        }
        out << "frame,cpu_ms,gpu_submit_ms,draw_calls\n";
        std::vector<double> totals;
        for (const auto& t : s.times) {
            out << t.frame << ',' << Numbers::FormatFixed(t.cpu, 3) << ',' << Numbers::FormatFixed(t.submit, 3) << ',' << t.drawCalls << '\n';
            totals.push_back(t.cpu + t.submit);
        }
        // Writes are buffered, so a full disk may show only at the flush.
        if (!out.flush()) {
            error = "cannot write the frame times " + s.options.frameTimes;
            return false;
        }
        if (!totals.empty()) {
            std::vector<double> cpu, submit;
            for (const auto& t : s.times) {
                cpu.push_back(t.cpu);
                submit.push_back(t.submit);
            }
            // Takes a copy because nth_element reorders it. An even count gives the upper middle
            // value: of 4 values, the third smallest. The list must not be empty.
            auto median = [](std::vector<double> v) {
                std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
                return v[v.size() / 2];
            };
            // Each median is taken separately, so the cpu and submit medians need not add up to
            // the total's.
            Log::Info("Frame times (" + std::to_string(totals.size()) + " frames at " + std::to_string(s.width) + "x" +
                      std::to_string(s.height) + "): median " + Numbers::FormatFixed(median(totals), 2) + " ms (cpu " +
                      Numbers::FormatFixed(median(cpu), 2) + " ms, gpu submit " + Numbers::FormatFixed(median(submit), 2) +
                      " ms), target 16 ms; written to " + s.options.frameTimes);
        }
    }
    return true;
}

}  // namespace Engine::Backend::Sdl

// What `Engine::Backend::OpenDesktopWindow` looks up in the module.
extern "C" __attribute__((visibility("default"))) Engine::Backend::DesktopWindow* StrataOpenDesktopWindow(
    const Engine::Backend::WindowOptions& options, std::shared_ptr<Engine::InputBackend> script, std::string& error) {
    // A lookup by name checks no types, so a signature that drifts from the expected one is caught
    // here at compile time.
    static_assert(std::is_same_v<decltype(&StrataOpenDesktopWindow), Engine::Backend::DesktopOpenFunction>);
    // The caller takes ownership of the raw pointer, which is null when Open failed.
    return Engine::Backend::Sdl::Window::Open(options, std::move(script), error).release();
}
