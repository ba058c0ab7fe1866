#include "engine/SystemServices.h"

#include "engine/Log.h"

namespace Engine::SystemServices {

namespace {

struct State {
    std::function<void(const std::string&)> openUrl;
    std::string clipboard;
    std::vector<std::string> opened;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void OpenURL(const std::string& url) {
    state().opened.push_back(url);
    if (state().openUrl) state().openUrl(url);
    else Log::Info("Open URL: " + url);
}

void SetClipboardText(const std::string& text) { state().clipboard = text; }
std::string ClipboardText() { return state().clipboard; }
const std::vector<std::string>& OpenedUrls() { return state().opened; }
void SetOpenUrlHandler(std::function<void(const std::string&)> handler) { state().openUrl = std::move(handler); }

void ResetForTests() {
    state().opened.clear();
    state().clipboard.clear();
}

}  // namespace Engine::SystemServices
