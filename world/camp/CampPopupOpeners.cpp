#include "world/camp/CampPopupOpeners.h"

#include <string>

#include "engine/Log.h"
#include "world/camp/CampTrailerComponent.h"

namespace Game::Camp {

void OpenTrailerPopup(CampTrailerComponent& trailer) {
    Engine::Log::Info("Camp: the trailer popup of trailer " + std::to_string(trailer.TrailerId) + " is not built yet");
}

}  // namespace Game::Camp
