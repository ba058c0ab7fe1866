// Scene files: what loads, what a dump gives back, and what a bad file leaves behind.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneDump.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace SceneTests {
namespace {

using Engine::GameObject;
using Engine::Json;
using Engine::SceneManager;

// Walks depth first, an object before its children, and returns the first match, so of two objects
// with one name the earlier in that walk wins. It gives null when nothing matches. The tests below
// use the result without a check, so the names they pass must exist in the fixture scene.
GameObject* findObject(Engine::Scene* scene, const std::string& name) {
    // A std::function is used because the lambda calls itself by name. It captures by reference
    // and is valid only during this call.
    std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
        if (o->name() == name) return o;
        for (Engine::Transform* child : o->transform()->Children())
            if (GameObject* found = search(child->gameObject())) return found;
        return nullptr;
    };
    for (GameObject* root : scene->GetRootGameObjects())
        if (GameObject* found = search(root)) return found;
    return nullptr;
}

TEST_F(SceneTest, AFileLoadsAndDumpsBackToTheSameDocument) {
    Engine::Scene* scene = SceneManager::LoadScene("RoundTrip");
    ASSERT_NE(scene, nullptr) << AllErrors();
    // Read straight from the fixture directory, so the dump is held against the file's own text
    // and not against anything the loader kept.
    auto text = Engine::Files::ReadText(std::filesystem::path(STRATA_FIXTURES_DIR) / "scenes/Scenes/RoundTrip.json");
    ASSERT_TRUE(text);
    Json dump = Engine::SceneDump::Write(*scene);
    // Both sides are parsed documents, so whitespace does not count, but a value the dump adds,
    // drops or changes does.
    EXPECT_EQ(dump, Json::parse(*text)) << Engine::SceneDump::Text(dump);

    // A changed rotation is written from the transform, not from the file.
    GameObject* door = findObject(scene, "Door");
    door->transform()->SetLocalEulerAngles({0, 180, 0});
    Json changed = Engine::SceneDump::Write(*scene);
    // Index 1 relies on Door being the second object in the file. Numbers compare by value here,
    // so 180 and 180.0 are equal and the test does not fix which one the dump writes.
    EXPECT_EQ(changed["objects"][1]["transform"]["rotation"], Json::parse("[0, 180, 0]"));
}

TEST_F(SceneTest, FieldsAndReferencesResolveToTheLoadedObjects) {
    Engine::Scene* scene = SceneManager::LoadScene("RoundTrip");
    ASSERT_NE(scene, nullptr) << AllErrors();
    GameObject* root = findObject(scene, "Root");
    GameObject* door = findObject(scene, "Door");
    GameObject* lever = findObject(scene, "Lever");
    GameObject* outer = findObject(scene, "Child Of Other");
    auto* probe = root->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);

    // Absent and empty texts stay apart, also inside lists and records.
    ASSERT_TRUE(probe->Label.has_value());
    EXPECT_EQ(*probe->Label, "");
    EXPECT_FALSE(probe->Note.has_value());
    // ASSERT and not EXPECT, since the next line indexes the list and must not run on a shorter
    // one.
    ASSERT_EQ(probe->Words.size(), 3u);
    EXPECT_FALSE(probe->Words[1].has_value());
    EXPECT_FALSE(probe->Book.Steps[0].Text.has_value());

    EXPECT_EQ(probe->Facing, Side::Back);
    EXPECT_EQ(probe->Tint, Engine::Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(probe->Ease.Evaluate(1.5f), 1);
    // This is 2^53 + 1, the smallest positive integer a double cannot hold. Had the number passed
    // through a double it would arrive as 9007199254740992.
    EXPECT_EQ(probe->Big, 9007199254740993LL);

    // References are compared by pointer, so one that resolved to another object with equal values
    // would fail.
    EXPECT_EQ(probe->Target.Get(), lever);
    EXPECT_EQ(probe->Anchor.Get(), door->transform());
    // Peer points at the very component that holds it, so resolving has to work for an object that
    // is itself still being filled from the file.
    EXPECT_EQ(probe->Peer.Get(), probe);
    EXPECT_EQ(probe->Door.Get(), door->GetComponent<DoorMarker>());
    // Base-typed reference to the second lever component (by index), a subclass.
    auto levers = lever->GetComponents<LeverMarker>();
    ASSERT_EQ(levers.size(), 2u);
    EXPECT_EQ(probe->AnyMarker.Get(), levers[1]);
    EXPECT_EQ(levers[1]->UID, 9);
    // The reference above reached this component although it is disabled, so disabled components
    // keep their place in the index count.
    EXPECT_FALSE(levers[1]->enabled());

    // Empty entries in lists of references survive in place.
    ASSERT_EQ(probe->Targets.size(), 3u);
    EXPECT_EQ(probe->Targets[0].Get(), door);
    // The empty entry must not be dropped: without it outer would move from index 2 to 1 and the
    // list would no longer match the file.
    EXPECT_FALSE(probe->Targets[1]);
    EXPECT_EQ(probe->Targets[2].Get(), outer);
    ASSERT_EQ(probe->Markers.size(), 3u);
    EXPECT_EQ(probe->Markers[0].Get(), door->GetComponent<DoorMarker>());
    EXPECT_FALSE(probe->Markers[1]);
    EXPECT_EQ(probe->Markers[2].Get(), outer->GetComponent<Marker>());
    EXPECT_EQ(probe->Book.Steps[0].Target.Get(), door);

    // Templates and assets are checked by their key alone, unlike the object references above,
    // which are checked by what they resolve to.
    EXPECT_EQ(probe->Loot.key, "DynamicPrefabs/Others/Crate");
    EXPECT_EQ(probe->Sound.key, "Sounds/door_open");
    EXPECT_TRUE(probe->Icon.Empty());

    // Inherited fields arrive through the subclass registration.
    EXPECT_EQ(door->GetComponent<DoorMarker>()->UID, 7);
    EXPECT_TRUE(door->GetComponent<DoorMarker>()->Open);
    EXPECT_TRUE(door->isStatic());
    // Lever is inactive, yet the search by name and the references above all reached it.
    EXPECT_FALSE(lever->activeSelf());
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->transform()->localScale(), Engine::Vector3(1, 1, 2));
    // Children keep file order.
    ASSERT_EQ(root->transform()->childCount(), 2);
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject(), door);
}

// With every descriptor in use the load fails naming that, not the file.
TEST_F(SceneTest, AFileThatCannotBeOpenedIsReportedWithTheSystemsReason) {
    // The process id keeps test processes that run at the same time from writing the same file.
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("strata_scene_fds_" + std::to_string(::getpid()) + ".json");
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before descriptors run out. Its text is a well-formed scene with no objects, which
    // leaves opening it as the step that fails.
    std::ofstream(file) << R"({"objects": []})";
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // back later without privileges. The minimum keeps a soft limit that is already below 256.
    low.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 256);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> held;
    // Takes descriptors until open fails. With a limit of 256 and, say, 3 already open, 253 calls
    // succeed and the next one fails. The size test comes first, so the loop also ends if the
    // limit does not bite.
    for (int fd; held.size() < 256 && (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held.push_back(fd);
    // Looked at once the descriptors are back: the sanitizers' checks need one.
    std::exception_ptr caught;
    // Everything thrown is caught here, whatever its type, because leaving the test at this point
    // would keep the descriptors held and the limit low for the rest of the process.
    try {
        // The second argument is the name the error has to show. It differs from the real path in
        // the temporary directory, so the check below can tell which of the two was used.
        Engine::SceneDocument::Load(file, "Scenes/Levels/LevelScene.json");
    } catch (...) {
        caught = std::current_exception();
    }
    for (int fd : held) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    std::string error;
    // If the load threw nothing, error stays empty and both checks below fail. An exception of
    // another type is not caught and reaches the test framework.
    try {
        if (caught) std::rethrow_exception(caught);
    } catch (const Engine::SceneLoadError& e) {
        error = e.what();
    }
    std::filesystem::remove(file);
    EXPECT_NE(error.find("Scenes/Levels/LevelScene.json"), std::string::npos) << error;
    // The last part is the system's text for EMFILE, so the reason must be taken from errno before
    // another call can change it.
    EXPECT_NE(error.find("the file cannot be read: Too many open files"), std::string::npos) << error;
}

TEST_F(SceneTest, ObjectsAreAllWokenInFileOrderBeforeAnyStarts) {
    ASSERT_NE(SceneManager::LoadScene("Alpha"), nullptr) << AllErrors();
    // LoadScene wakes the objects before it returns, with no frame in between. Each object gets
    // OnEnable right after its own Awake, not after the Awake of all.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake:A-Root", "OnEnable:A-Root", "Awake:A-Child", "OnEnable:A-Child"}));
    Engine::Runtime::Step();
    // The journal keeps growing, so the whole list is compared again. This also shows that the
    // frame adds the two Start lines and repeats no Awake.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake:A-Root", "OnEnable:A-Root", "Awake:A-Child",
                                                   "OnEnable:A-Child", "Start:A-Root", "Start:A-Child"}));
}

// Every bad file fails whole: the error names file, object and field, and nothing of it
// exists afterwards (not even the good object placed before the bad one).
TEST_F(SceneTest, BadFilesFailWholeAndNameWhereTheFaultIs) {
    // Wraps the given fields in one object with a single Tests.Probe component, so every case
    // built this way expects the same place in its error, held in pc below.
    auto probe = [](const char* fields) {
        return std::string(R"({"id": 1, "name": "P", "components": [{"type": "Tests.Probe", "fields": )") + fields + "}]}";
    };
    // One bad file and the parts its error must contain. The text is pasted into the objects array
    // after a good object, so it may hold several objects, as ParentCycle does, or break the
    // syntax.
    struct Built {
        std::string name, text;
        const char* object;
        // Empty for errors about the document as a whole, which belong to no field. The check for
        // the field is then left out.
        const char* field;
        const char* message;
    };
    const char* pc = "object 1 'P', component Tests.Probe";
    // The good object in front of each text has id 100, which is why DuplicateId reuses 100 and
    // the component cases point at it. It also makes the object without an id the second in the
    // file, reported as #2. In NestedTooDeep the 300 brackets alone pass the limit of 256,
    // whatever the levels around them add.
    std::vector<Built> cases = {
        {"UnknownType", R"({"id": 1, "name": "P", "components": [{"type": "Tests.Nope"}]})", "object 1 'P'", "components[0]", "unknown component type \"Tests.Nope\""},
        {"UnknownField", probe(R"({"Nope": 1})"), pc, "Nope", "unknown field"},
        {"WrongInteger", probe(R"({"Count": "3"})"), pc, "Count", "expected an integer"},
        {"WrongFloat", probe(R"({"Speed": true})"), pc, "Speed", "expected a number"},
        {"WrongBoolean", probe(R"({"Flag": 1})"), pc, "Flag", "expected a boolean"},
        {"WrongText", probe(R"({"Label": 5})"), pc, "Label", "expected a text"},
        {"WrongEnumeration", probe(R"({"Facing": "UP"})"), pc, "Facing", "unknown enumeration name"},
        {"WrongVector2", probe(R"({"Offset2": [1]})"), pc, "Offset2", "expected a vector"},
        {"WrongVector3", probe(R"({"Offset": [1, 2, "3"]})"), pc, "Offset", "expected a vector"},
        {"WrongVector4", probe(R"({"Plane": {}})"), pc, "Plane", "expected a vector"},
        {"WrongColour", probe(R"({"Tint": [1, 1, 1]})"), pc, "Tint", "expected a colour"},
        {"WrongCurve", probe(R"({"Ease": [{"time": "a"}]})"), pc, "Ease[0]", "expected a number"},
        {"WrongScalarList", probe(R"({"Numbers": [1, "a"]})"), pc, "Numbers[1]", "expected an integer"},
        {"WrongRecord", probe(R"({"Book": {"Title": 3}})"), pc, "Book.Title", "expected a text"},
        {"WrongRecordList", probe(R"({"Books": [{"Steps": [{"Id": "x"}]}]})"), pc, "Books[0].Steps[0].Id", "expected an integer"},
        {"WrongObjectRef", probe(R"({"Target": 3})"), pc, "Target", "expected an object reference"},
        {"WrongTransformRef", probe(R"({"Anchor": {"ref": "a"}})"), pc, "Anchor", "expected a transform reference"},
        {"WrongComponentRef", probe(R"({"Peer": {"ref": 1}})"), pc, "Peer", "needs \"component\""},
        {"WrongComponentType", probe(R"({"Door": {"ref": 1, "component": "Tests.Probe"}})"), pc, "Door", "is not a"},
        {"WrongRefList", probe(R"({"Markers": [null, 4]})"), pc, "Markers[1]", "expected a component reference"},
        {"WrongTemplate", probe(R"({"Loot": "Crate"})"), pc, "Loot", "expected a template reference"},
        {"WrongAsset", probe(R"({"Sound": {"template": "x"}})"), pc, "Sound", "expected an asset reference"},
        {"EscapingAsset", probe(R"({"Shader": {"asset": "../../etc/passwd"}})"), pc, "Shader", "refused"},
        {"DanglingObject", probe(R"({"Target": {"ref": 99}})"), pc, "Target", "no object with id 99"},
        {"DanglingInRecord", probe(R"({"Book": {"Steps": [{"Target": {"ref": 98}}]}})"), pc, "Book.Steps[0].Target", "no object with id 98"},
        {"DanglingComponent", probe(R"({"AnyMarker": {"ref": 100, "component": "Tests.DoorMarker"}})"), pc, "AnyMarker", "object 100 'Fine' has no component Tests.DoorMarker"},
        {"DanglingIndex", probe(R"({"AnyMarker": {"ref": 100, "component": "Tests.Marker", "index": 1}})"), pc, "AnyMarker", "has no component Tests.Marker #1"},
        {"DuplicateId", R"({"id": 100, "name": "Again"})", "object 100 'Again'", "id", "duplicate object id 100"},
        {"MissingParent", R"({"id": 1, "name": "Orphan", "parent": 42})", "object 1 'Orphan'", "parent", "no object with id 42"},
        {"ParentCycle", R"({"id": 1, "name": "X", "parent": 2}, {"id": 2, "name": "Y", "parent": 1})", "object 1 'X'", "parent", "cycle"},
        {"UnknownObjectKey", R"({"id": 1, "name": "K", "colour": 3})", "object 1 'K'", "colour", "unknown field"},
        {"MissingId", R"({"name": "NoId"})", "object #2 'NoId'", "id", "integer id"},
        {"Malformed", R"({"id": 1,,})", "", "", "malformed JSON"},
        // Numbers beyond a double and nesting deep enough to overflow the stack are load errors too.
        {"NumberBeyondDouble", probe(R"({"Speed": 1e999})"), "", "", "malformed JSON"},
        {"PositionBeyondDouble", R"({"id": 1, "transform": {"position": [-1e999, 0, 0]}})", "", "", "malformed JSON"},
        // A number a double holds but a float does not would load as infinity and dump as "Infinity".
        {"ScaleBeyondFloat", R"({"id": 1, "name": "S", "transform": {"scale": [1, 1e+99, 1]}})", "object 1 'S'", "transform.scale", "beyond a float"},
        {"FloatBeyondFloat", probe(R"({"Speed": -1e39})"), pc, "Speed", "beyond a float"},
        {"ColourBeyondFloat", probe(R"({"Tint": [1, 1, 1e300, 1]})"), pc, "Tint", "beyond a float"},
        {"CurveBeyondFloat", probe(R"({"Ease": [{"time": 0, "value": 1e40}]})"), pc, "Ease[0]", "beyond a float"},
        {"NestedTooDeep", probe(("{\"Book\": " + std::string(300, '[') + std::string(300, ']') + "}").c_str()), "", "",
         "nested deeper than 256 levels"},
        {"NestedMillionDeep", std::string(1'000'000, '[') + std::string(1'000'000, ']'), "", "", "nested deeper"},
    };

    std::filesystem::path root = std::filesystem::temp_directory_path() / ("strata_bad_scenes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Scenes");
    for (const Built& c : cases) {
        // The stream is closed at the end of the statement, so each file is complete on disk
        // before the loads below begin.
        std::ofstream(root / "Scenes" / (c.name + ".json"))
            << R"({"objects": [{"id": 100, "name": "Fine", "components": [{"type": "Tests.Marker", "fields": {"UID": 1}}]}, )"
            << c.text << "]}";
    }
    // Added after the files are written, so no file exists for this name.
    cases.push_back({"Missing", "", "", "", "the scene file does not exist"});
    Engine::Resources::SetRoot(root);

    for (const Built& c : cases) {
        // The list is shared by all cases. Clearing it makes the count below cover this load
        // alone.
        errors.clear();
        EXPECT_EQ(SceneManager::LoadScene(c.name), nullptr) << c.name;
        // Exactly one error: a bad file is reported once, at one place. The ASSERT also guards the
        // access to errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.name << "\n" << AllErrors();
        const std::string& error = errors[0];
        std::string file = "Scenes/" + c.name + ".json";
        EXPECT_NE(error.find(file), std::string::npos) << c.name << ": " << error;
        // An empty object text is found in any string, so this check passes by itself for the
        // cases that name no object.
        EXPECT_NE(error.find(c.object), std::string::npos) << c.name << ": " << error;
        if (*c.field) {
            EXPECT_NE(error.find(std::string("field '") + c.field + "'"), std::string::npos) << c.name << ": " << error;
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(SceneManager::GetSceneByName(c.name), nullptr) << c.name;
        EXPECT_TRUE(Engine::Scene::All().empty()) << c.name;
        // Counts the good object too, so a load that kept 'Fine' and dropped only the bad one
        // would fail here.
        EXPECT_EQ(GameObject::LiveCount(), 0) << c.name;
        // The journal is not cleared between cases, so a line left by one bad file also fails the
        // cases after it.
        EXPECT_TRUE(Journal().empty()) << c.name;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace SceneTests
