#include "world/camp/CampPopupOpeners.h"

#include "ui/Popups/Trailer/TrailerPopup.h"
#include "world/camp/CampTrailerComponent.h"

namespace Game::Camp {

void OpenTrailerPopup(CampTrailerComponent& trailer) {
    UI::Popups::TrailerPopup::TrailerPopup::Open(trailer.TrailerId, nullptr);
}

}  // namespace Game::Camp
