/*
 * Forwards a refresh to the installed callback, or logs the current audio setting while there is
 * none.
 */
#include "frame/SoundMute.h"

#include "frame/Constants.h"
#include "frame/DebugLog.h"

namespace SoundMute {

namespace {
// A function-local static exists before its first use, whatever the order of static
// initialisation.
std::function<void()>& refresher() {
    static std::function<void()> r;
    return r;
}
}  // namespace

void Refresh() {
    if (refresher()) {
        refresher()();
        return;
    }
    DebugLog::Log(std::string("DEBUG - SOUND - mute refresh: game audio ") +
                  (Constants::IsSettingGameAudioEnabled() ? "on" : "off"));
}

void SetRefresher(std::function<void()> refresh) { refresher() = std::move(refresh); }

}  // namespace SoundMute
