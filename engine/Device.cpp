/*
 * Answers questions about the machine and the user's language. UniqueId keeps its result in the
 * app data folder, so AppData::SetFolder has to come first if another folder is to be used. Screen
 * values are not measured: they are defaults in a shared static until SetScreen replaces them, and
 * Reset brings the defaults back.
 */
#include "engine/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <random>

#include "engine/AppData.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace Engine {
namespace {

struct Screen {
    int width = 1920;
    int height = 1080;
    float dpi = 160.0f;
};

Screen& screen() {
    static Screen s;
    return s;
}

// Accepts exactly 32 hex digits in either case. A cut-off or edited file fails this, and UniqueId
// then makes a new id and writes over it.
bool looksLikeId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::string Device::UniqueId() {
    auto path = AppData::Folder() / "device_id";
    if (auto text = Files::ReadText(path)) {
        std::string id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (looksLikeId(id)) return id;
    }
    // Not from the game's seeded random source: ids must differ between devices.
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[device() % 16];
    // The new id is returned even when it cannot be stored; the next call then finds no valid file
    // and draws a different one.
    if (!Files::WriteAtomic(path, id + "\n")) Log::Error("cannot store the device id in " + path.string());
    return id;
}

std::string Device::Model() { return "Headless"; }

std::int64_t Device::MemoryMegabytes() {
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 for a value it cannot give, so 0 stands for unknown.
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying, so the byte count fits even where long has 32 bits: 4194304
    // pages of 4096 bytes give 16384.
    return static_cast<std::int64_t>(pages) * size / (1024 * 1024);
}

int Device::ScreenWidth() { return screen().width; }
int Device::ScreenHeight() { return screen().height; }
float Device::ScreenDpi() { return screen().dpi; }
void Device::SetScreen(int width, int height, float dpi) { screen() = {width, height, dpi}; }

std::string Device::Language() {
    const char* lang = std::getenv("LANG");
    std::string value = lang ? lang : "";
    std::string code;
    // Takes the leading letters only: "de_DE.UTF-8" stops at the underscore and gives "de".
    for (char c : value) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The length test also catches "C.UTF-8", which yields just "c", and an unset LANG, which
    // yields nothing.
    if (code.size() < 2 || code.size() > 3 || value == "C" || value == "POSIX") return "en";
    return code;
}

std::string Device::OperatingSystem() {
    utsname info{};
    if (uname(&info) != 0) return "Unknown";
    return std::string(info.sysname) + " " + info.release + " " + info.machine;
}

void Device::Reset() { screen() = Screen{}; }

}  // namespace Engine
