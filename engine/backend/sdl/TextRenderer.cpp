/*
 * Turns texts into OpenGL textures and gives the layout its line metrics, both from the same cache
 * of fonts by key and pixel size. Render looks a picture up by everything that shapes it and
 * rasterises it only on a miss; EndFrame then drops those that went unused. Creating, dropping and
 * destroying pictures calls OpenGL, so a context must be current.
 */
#include "engine/backend/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"

namespace Engine::Backend::Sdl {

const char* const kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::unique_ptr<TextRenderer> TextRenderer::Create(std::string& error) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("the font library does not start: ") + TTF_GetError();
        return nullptr;
    }
    return std::unique_ptr<TextRenderer>(new TextRenderer());
}

TextRenderer::~TextRenderer() {
    // The measurer's functions capture this object, so they must not outlive it.
    if (_measurer) Text::SetMeasurer({});
    for (auto& [key, picture] : _pictures) glDeleteTextures(1, &picture.texture);
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

// Failures are cached as null too, so a missing font is not looked for on disk again at the same
// size.
TTF_Font* TextRenderer::FontFor(const FontRef& font, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(font.key, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    std::string file = kDefaultFontFile;
    TTF_Font* opened = nullptr;
    std::string why;
    if (!font.key.empty()) {
        auto path = Resources::IsSafeKey(font.key) ? Resources::FindResource(font.key + ".ttf") : std::nullopt;
        if (path) file = path->string();
        else why = "no file Resources/" + font.key + ".ttf";
    }
    if (why.empty()) {
        opened = TTF_OpenFont(file.c_str(), pixelSize);
        if (opened == nullptr) why = file + ": " + TTF_GetError();
    }
    if (opened == nullptr) {
        // Once per font, not once per size.
        bool logged = std::any_of(_fonts.begin(), _fonts.end(), [&](const auto& f) { return f.first.first == font.key && !f.second; });
        std::string name = font.key.empty() ? std::string("the default font") : "\"" + font.key + "\"";
        if (!logged) Log::Error("Missing font " + name + ": " + why + "; its texts are not drawn");
    }
    _fonts.emplace(key, opened);
    return opened;
}

void TextRenderer::InstallMeasurer() {
    _measurer = true;
    Text::Measurer measurer;
    measurer.lineWidth = [this](std::string_view line, const FontRef& font, int fontSize) -> float {
        TTF_Font* f = FontFor(font, fontSize);
        // Without a font, half the font size per byte stands in for the width: 10 bytes at size 20
        // give 100.
        if (f == nullptr) return 0.5f * float(fontSize) * float(line.size());
        int w = 0, h = 0;
        TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h);
        return float(w);
    };
    measurer.lineHeight = [this](const FontRef& font, int fontSize) -> float {
        TTF_Font* f = FontFor(font, fontSize);
        // The same kind of estimate for height: size 20 gives 24.
        return f == nullptr ? 1.2f * float(fontSize) : float(TTF_FontLineSkip(f));
    };
    Text::SetMeasurer(std::move(measurer));
}

const TextRenderer::Picture* TextRenderer::Render(const Text& text, float scale, float wrapPixels) {
    std::string visible = text.VisibleText();
    if (visible.empty()) return nullptr;
    int size = std::max(1, int(std::lround(float(text.fontSize) * scale)));
    // 0 means no wrap width, so a positive width below one pixel is raised to 1 and does not turn
    // wrapping off.
    int wrap = wrapPixels > 0 ? std::max(1, int(std::floor(wrapPixels))) : 0;
    // Reads the alignment as rows of three, leaving 0 for left, 1 for centre and 2 for right.
    int column = static_cast<int>(text.alignment) % 3;
    // Multiplying by 4 leaves room for the column, so the two never collide: wrap 200 centred
    // gives 801.
    auto key = std::make_tuple(visible, text.font.key, size, wrap * 4 + column);
    if (auto it = _pictures.find(key); it != _pictures.end()) {
        it->second.used = true;
        return &it->second;
    }
    TTF_Font* font = FontFor(text.font, size);
    if (font == nullptr) return nullptr;
    // The alignment is stored in the font, which texts of the same key and size share, so it is
    // set before each rasterising.
    TTF_SetFontWrappedAlign(font, column == 0 ? TTF_WRAPPED_ALIGN_LEFT : column == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, visible.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap));
    if (rendered == nullptr) return nullptr;
    // On a little-endian machine this format lies in memory as R, G, B, A, the byte order the
    // upload below expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return nullptr;
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    // Bottom row first, as texture coordinates run.
    std::vector<unsigned char> pixels(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const unsigned char*>(rgba->pixels) + std::size_t(rgba->h - 1 - y) * std::size_t(rgba->pitch),
                    std::size_t(rgba->w) * 4, pixels.data() + std::size_t(y) * std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    glGenTextures(1, &picture.texture);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Map nodes do not move, so the returned pointer holds until EndFrame erases the entry.
    return &_pictures.emplace(key, picture).first->second;
}

// A picture starts out as used, so it survives the first call after its making. Each call clears
// the mark, and a picture not rendered again before the next one is deleted with its texture.
void TextRenderer::EndFrame() {
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        if (!it->second.used) {
            glDeleteTextures(1, &it->second.texture);
            it = _pictures.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace Engine::Backend::Sdl
