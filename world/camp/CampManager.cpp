#include "world/camp/CampManager.h"

#include "frame/AppContext.h"

namespace Game::Camp {

void CampManager::Awake() { AppContext::CampManager = this; }

}  // namespace Game::Camp
