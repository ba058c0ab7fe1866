/*
 * Holds the journal, the Marker hooks that write to it and the registrations that tie text names
 * to members. A hook records its own name and the object's name, so a test can compare a whole
 * lifecycle order as one list of strings. The registrations stand at file scope after the using
 * directive, which lets them name the test types unqualified.
 */
#include "tests/engine/scene/SceneTestTypes.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"

namespace SceneTests {

// The list is built on first use and lives until the program ends, so entries would carry over
// between tests if the fixture did not clear it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// On an object named Door this appends Awake:Door, the form that tests compare with.
void Marker::Awake() { Journal().push_back("Awake:" + name()); }
void Marker::OnEnable() { Journal().push_back("OnEnable:" + name()); }
void Marker::Start() { Journal().push_back("Start:" + name()); }
void Marker::OnDisable() { Journal().push_back("OnDisable:" + name()); }
void Marker::OnDestroy() { Journal().push_back("OnDestroy:" + name()); }

}  // namespace SceneTests

using namespace SceneTests;

// The upper-case names are paired with the enumerators by hand, so a new side needs its own pair
// here.
ENGINE_REGISTER_ENUM(Side, {"FRONT", Side::Front}, {"RIGHT", Side::Right}, {"BACK", Side::Back}, {"LEFT", Side::Left});
ENGINE_REGISTER_RECORD(Step, "Tests.Step", field("Id", &Step::Id), field("Text", &Step::Text),
                       field("Target", &Step::Target));
ENGINE_REGISTER_RECORD(Page, "Tests.Page", field("Title", &Page::Title), field("Steps", &Page::Steps));

// Subclasses registered before their base on purpose: static start-up order is not ours to choose.
ENGINE_REGISTER_DERIVED_COMPONENT(DoorMarker, Marker, "Tests.DoorMarker", field("Open", &DoorMarker::Open));
ENGINE_REGISTER_DERIVED_COMPONENT(LeverMarker, Marker, "Tests.LeverMarker", field("Pull", &LeverMarker::Pull));
// UID is listed for the base alone; the two derived registrations name their own field and refer
// to Marker for the rest.
ENGINE_REGISTER_COMPONENT(Marker, "Tests.Marker", field("UID", &Marker::UID));

// All members of Probe are listed; a new one has to be added here as well as in the class.
ENGINE_REGISTER_COMPONENT(Probe, "Tests.Probe", field("Count", &Probe::Count), field("Big", &Probe::Big),
                          field("Speed", &Probe::Speed), field("Precise", &Probe::Precise),
                          field("Flag", &Probe::Flag), field("Label", &Probe::Label), field("Note", &Probe::Note),
                          field("Facing", &Probe::Facing), field("Offset2", &Probe::Offset2),
                          field("Offset", &Probe::Offset), field("Plane", &Probe::Plane), field("Tint", &Probe::Tint),
                          field("Ease", &Probe::Ease), field("Numbers", &Probe::Numbers), field("Words", &Probe::Words),
                          field("Book", &Probe::Book), field("Books", &Probe::Books), field("Target", &Probe::Target),
                          field("Anchor", &Probe::Anchor), field("Peer", &Probe::Peer),
                          field("AnyMarker", &Probe::AnyMarker), field("Door", &Probe::Door),
                          field("Targets", &Probe::Targets), field("Markers", &Probe::Markers),
                          field("Loot", &Probe::Loot), field("Sound", &Probe::Sound), field("Shader", &Probe::Shader),
                          field("Icon", &Probe::Icon), field("Controller", &Probe::Controller));
