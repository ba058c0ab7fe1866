#pragma once
// Stand-in for the addressable download, which the content delivery work will build: the
// application object's call to it does nothing yet.
#include <string>

namespace AppContextStandIns {

void DownloadAddressableDependencies(const std::string& key);

// Back to a fresh run (tests).
void Reset();

}  // namespace AppContextStandIns
