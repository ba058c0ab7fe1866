// See AppContextStandIns.h.
#include "frame/AppContextStandIns.h"

namespace AppContextStandIns {

void DownloadAddressableDependencies(const std::string&) {}

// The stand-ins keep no state.
void Reset() {}

}  // namespace AppContextStandIns
