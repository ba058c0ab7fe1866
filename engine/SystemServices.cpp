/*
 * Holds the link handler, the clipboard text and the list of opened links in one state object,
 * built on first use so that callers need no set-up order.
 */
#include "engine/SystemServices.h"

#include "engine/Log.h"

namespace Engine::SystemServices {

namespace {

struct ServicesState {
    std::function<void(const std::string&)> openUrl;
    std::string clipboard;
    std::vector<std::string> opened;
};

ServicesState& servicesState() {
    static ServicesState s;
    return s;
}

}  // namespace

void OpenURL(const std::string& url) {
    // Recorded before the handler runs, so the link is listed whether or not a handler is set.
    servicesState().opened.push_back(url);
    if (servicesState().openUrl) servicesState().openUrl(url);
    else Log::Info("Open URL: " + url);
}

void SetClipboardText(const std::string& text) { servicesState().clipboard = text; }
std::string ClipboardText() { return servicesState().clipboard; }
const std::vector<std::string>& OpenedUrls() { return servicesState().opened; }
void SetOpenUrlHandler(std::function<void(const std::string&)> handler) { servicesState().openUrl = std::move(handler); }

// The link handler stays installed; only the recorded links and the clipboard are emptied.
void ResetForTests() {
    servicesState().opened.clear();
    servicesState().clipboard.clear();
}

}  // namespace Engine::SystemServices
