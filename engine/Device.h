#pragma once
// Facts about the device. Headless runs report fixed screen values; tests may replace them.
#include <cstdint>
#include <string>

namespace Engine {

class Device {
public:
    // Generated once and kept in "device_id" in the app data folder.
    static std::string UniqueId();
    static std::string Model();
    static std::int64_t MemoryMegabytes();
    static int ScreenWidth();
    static int ScreenHeight();
    static float ScreenDpi();
    static void SetScreen(int width, int height, float dpi);
    // Two-letter language code from LANG ("de" for "de_DE.UTF-8"); "en" when unset, "C" or "POSIX".
    static std::string Language();
    // Operating system, release and machine ("Linux 6.1.0 x86_64").
    static std::string OperatingSystem();

    static void Reset();
};

}  // namespace Engine
