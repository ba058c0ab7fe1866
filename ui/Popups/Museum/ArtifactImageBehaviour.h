#pragma once
// An artifact picture filled in proportion to the parts collected: the fill image is drawn
// over the same sprite as the background.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Image;
}

namespace UI::SharedComponents {

class ArtifactImageBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> ArtifactImageFill;
    Engine::Handle<Engine::Image> ArtifactImageBackground;

    // completedAmount from 0 (no part) to 1 (assembled).
    void Init(std::int32_t artifactDefinitionId, float completedAmount);

    static void RegisterType();
};

}  // namespace UI::SharedComponents
