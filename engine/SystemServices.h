#pragma once
// What the game asks of the operating system beyond files and input: opening a link in the
// platform's browser or store, and the clipboard. Headless (and on Linux until a backend
// installs its own) a link is logged as "Open URL: <url>" and the clipboard is kept in memory.
#include <functional>
#include <string>
#include <vector>

namespace Engine::SystemServices {

void OpenURL(const std::string& url);
void SetClipboardText(const std::string& text);
std::string ClipboardText();
// The links opened so far (tests); cleared by ResetForTests.
const std::vector<std::string>& OpenedUrls();

// A backend's handlers; null puts the defaults back.
void SetOpenUrlHandler(std::function<void(const std::string&)> handler);
void ResetForTests();

}  // namespace Engine::SystemServices
