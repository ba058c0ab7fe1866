/*
 * A component bound to one location by Init; before that call its id reads -1 and its definition
 * pointer is null.
 */
#pragma once
// Above a map location: the rank stars its levels earned.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Definition::Level {
class LocationDefinition;
}
namespace UI::SharedComponents {
class LevelRankBehaviour;
}

namespace UI::Widgets::Markers {

class MapLocationTopMarker : public Engine::Component {
public:
    Engine::Handle<SharedComponents::LevelRankBehaviour> LevelRank;

    void Init(int locationId);

    int LocationId() const { return _locationId; }

    static void RegisterType();

private:
    int _locationId = -1;
    // Borrowed from AppContext::Definitions; this class does not delete it.
    const Definition::Level::LocationDefinition* _locationDefinition = nullptr;
};

}  // namespace UI::Widgets::Markers
