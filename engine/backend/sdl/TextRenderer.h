#pragma once
// Text through SDL2_ttf: fonts by size, the line measurer the layout uses, and pictures of
// texts (white, tinted when drawn) cached while they are drawn. A text's font is
// "Resources/<key>.ttf" where the key names one, else the packaged default font.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include "engine/scene/AssetRef.h"

namespace Engine {
class Text;
}

namespace Engine::Backend::Sdl {

class TextRenderer {
public:
    // Null (with `error`) when the font library does not start.
    static std::unique_ptr<TextRenderer> Create(std::string& error);
    ~TextRenderer();

    // Installs the font metrics as the layout's measurer; the destructor removes it.
    void InstallMeasurer();

    struct Picture {
        GLuint texture = 0;
        int width = 0, height = 0;  // pixels
        bool used = true;
    };
    // The text at `scale` pixels per canvas unit, wrapped at `wrapPixels` (0: no wrap). Null
    // for an empty text or a missing font (logged once).
    const Picture* Render(const Text& text, float scale, float wrapPixels);
    // Drops the pictures no draw used since the last call.
    void EndFrame();

private:
    TextRenderer() = default;
    TTF_Font* FontFor(const FontRef& font, int pixelSize);

    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;  // null: missing
    std::map<std::tuple<std::string, std::string, int, int>, Picture> _pictures;
    bool _measurer = false;
};

// The default font's file: the DejaVu Sans of the fonts-dejavu-core package.
extern const char* const kDefaultFontFile;

}  // namespace Engine::Backend::Sdl
