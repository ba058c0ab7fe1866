#pragma once
// The popups a camp building opens that live with other parts of the camp.
namespace Game::Camp {

class CampTrailerComponent;

// The trailer popup for this trailer.
void OpenTrailerPopup(CampTrailerComponent& trailer);

}  // namespace Game::Camp
