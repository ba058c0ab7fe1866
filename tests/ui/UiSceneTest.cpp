// The packaged UI scene: a template for every popup and screen the code opens, each with its
// view and every designer reference set, and the overlay layers in their drawing order.
#include <gtest/gtest.h>
#include <cctype>
#include <cmath>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiView.h"
#include "frame/AppContext.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Screens/ScreenManager.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/Markers/MarkerScreen.h"

namespace {

namespace fs = std::filesystem;

// Designer references a template may leave empty.
const std::set<std::string> kOptionalReferences = {
    "UI.SharedComponents.MaterialInfoBehaviour.NameText",
    "UI.SharedComponents.ResourceTextPanelBehaviour.PlusButton",
};

// Component types are registered with dots, so "UI.Popups.PopupBase" becomes "PopupBase". A name
// without a dot comes back whole. Both sides of the popup comparison are reduced to this short
// form.
std::string LastSegment(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// Every type the game's code asks the popup manager for, by its class name.
std::set<std::string> TypesTheCodeOpens() {
    std::set<std::string> found;
    // The sources are read from disk while the test runs, so the source folders must lie beside
    // the data folder. A folder that does not exist is skipped.
    const fs::path source = fs::path(STRATA_DATA_DIR).parent_path();
    for (const char* folder : {"frame", "gamestate", "level", "actors", "ui", "world", "look", "app"}) {
        if (!fs::exists(source / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            if (!entry.is_regular_file()) continue;
            auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string body = text.str();
            // "GetPopup<" then a qualified name, spaces allowed around it, then ">".
            const std::string call = "GetPopup<";
            for (auto at = body.find(call); at != std::string::npos; at = body.find(call, at + 1)) {
                // For "GetPopup< UI::Screens::IngameScreen >" the scan skips the space, collects
                // the qualified name, skips the next space and finds the ">"; the part after the
                // last colon, "IngameScreen", is stored. Being a plain text search, it also
                // matches calls written in comments.
                std::size_t i = at + call.size();
                while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                std::string type;
                while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '_' || body[i] == ':'))
                    type += body[i++];
                while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                // Anything but a bare name is passed over: an empty name, the end of the text, or
                // another character before the ">", as in a pointer or a nested template.
                if (type.empty() || i >= body.size() || body[i] != '>') continue;
                if (type == "T") continue;  // the lookup itself
                const auto colon = type.rfind(':');
                found.insert(LastSegment(colon == std::string::npos ? type : type.substr(colon + 1)));
            }
        }
    }
    return found;
}

// WCAG contrast of two colours given as [r, g, b(, a)] in sRGB.
double Contrast(const nlohmann::json& a, const nlohmann::json& b) {
    // Each channel is made linear before it is weighted. A fourth value, the alpha, is not looked
    // at, so callers must deal with transparency themselves.
    auto luminance = [](const nlohmann::json& c) {
        auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour is always on top, so the order of the arguments does not matter. The
    // result runs from 1 for equal colours to 21 for black and white, which is 1.05 / 0.05.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Null means the object has no such component; an empty object means it has one without any
// fields, so callers can tell absence from defaults. The first match wins. The pointer leads into
// the parsed document and is valid only as long as that lives.
const nlohmann::json* FieldsOf(const nlohmann::json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const auto& component : object["components"])
        if (component.value("type", "") == type) {
            // Static, because its address is returned and must outlive the call.
            static const nlohmann::json none = nlohmann::json::object();
            return component.contains("fields") ? &component["fields"] : &none;
        }
    return nullptr;
}

// A text is drawn over the nearest mostly opaque image at or above its object; a text in
// (nearly) that image's colour cannot be read.
TEST(UiData, NoTextIsDrawnInTheColourOfTheImageBeneathIt) {
    // Stands in wherever a text or an image names no colour.
    const nlohmann::json white = {1, 1, 1, 1};
    std::vector<fs::path> files{fs::path(STRATA_DATA_DIR) / "Scenes" / "UIScene.json"};
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(STRATA_DATA_DIR) / "Resources" / "UI"))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    int texts = 0;
    for (const auto& file : files) {
        std::ifstream in(file);
        // With exceptions turned off, a file that fails to parse yields a discarded value, which
        // is not an object and is skipped by the next line.
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        if (!document.is_object() || !document.contains("objects")) continue;
        std::map<int, const nlohmann::json*> byId;
        // All ids are gathered before any text is checked, so a parent is found even when it is
        // listed after its child.
        for (const auto& object : document["objects"]) byId[object.value("id", 0)] = &object;
        for (const auto& object : document["objects"]) {
            const nlohmann::json* text = FieldsOf(object, "Engine.Text");
            if (text == nullptr) continue;
            ++texts;
            const nlohmann::json textColour = text->value("color", white);
            // The walk starts at the text's own object and climbs through the parents. Objects
            // without an image, and images with an alpha below 0.5, let the search pass on. A text
            // with no opaque image up to the root is not judged.
            for (const nlohmann::json* at = &object; at != nullptr;) {
                const nlohmann::json* image = FieldsOf(*at, "Engine.Image");
                const nlohmann::json imageColour = image ? image->value("color", white) : white;
                if (image && imageColour[3].get<double>() >= 0.5) {
                    // White on white gives 1.0 and fails. White on a grey of 0.9 gives about 1.05
                    // / 0.837 = 1.254 and just passes, so the limit catches near-identical colours
                    // and does not ask for comfortable reading.
                    EXPECT_GE(Contrast(textColour, imageColour), 1.25)
                        << file.filename().string() << ": '" << object.value("name", "") << "' on '" << at->value("name", "")
                        << "'";
                    break;
                }
                // A missing parent field and a parent id that no object carries both end the walk.
                const auto parent = at->contains("parent") ? byId.find((*at)["parent"].get<int>()) : byId.end();
                at = parent == byId.end() ? nullptr : parent->second;
            }
        }
    }
    // Without this the test would pass when no text was found at all.
    EXPECT_GT(texts, 20);
}

// Loads the UI scene alone, without playing a level. Runtime, scenes, template cache and the
// context's statics are global, so they are reset both before and after each test to keep one
// test's objects out of the next.
class UiSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Boot();
        // Taken before SetRoot replaces it, so that TearDown can put it back.
        _savedRoot = Engine::Resources::Root();
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        AppContext::ResetStatics();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        Engine::Log::SetStderrEnabled(false);
        // Added before the scene is loaded, so that errors raised by the loading itself are
        // collected too. Other log types are ignored.
        _token = Engine::Log::AddListener([this](const std::string& message, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error || type == Engine::LogType::Exception) errors.push_back(message);
        });
        ASSERT_NE(Engine::SceneManager::LoadScene("UIScene"), nullptr);
    }
    void TearDown() override {
        // The listener captures the fixture, so it is removed first, before the resets below can
        // log anything into a test that is ending.
        Engine::Log::RemoveListener(_token);
        Engine::Log::SetStderrEnabled(true);
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        AppContext::ResetStatics();
        Engine::Resources::SetRoot(_savedRoot);
    }

    std::vector<std::string> errors;

private:
    fs::path _savedRoot;
    Engine::Log::Token _token = 0;
};

using UI::Popups::PopupManager;

TEST_F(UiSceneTest, EveryPopupTheCodeOpensHasATemplateWithItsViewAndEveryReferenceSet) {
    PopupManager* manager = PopupManager::Instance.Get();
    ASSERT_NE(manager, nullptr);

    // Popup type name -> its template key, from the roots of the held templates.
    std::map<std::string, std::string> held;
    // Each template is judged from its document, without creating an object from it; only the last
    // part of the test opens a real copy.
    for (const auto& ref : manager->Popups) {
        SCOPED_TRACE(ref.key);
        auto document = Engine::Templates::Load(ref.key);
        // The first object created is the root, and only its components are searched for the view,
        // the background and the popup type.
        const auto& root = document->objects[document->creationOrder.front()];
        bool hasView = false, hasBackground = false;
        for (const auto& component : root.components) {
            ASSERT_NE(component.type, nullptr);
            if (component.type->name == "Engine.UiView") hasView = true;
            if (component.type->name == "Engine.Image") hasBackground = true;
            const Engine::ComponentType* popupBase = Engine::ComponentRegistry::Find("UI.Popups.PopupBase");
            // Climbs from the component's own type through its bases, so a popup is recognised
            // however far it is derived from PopupBase. It is then held under its own short name,
            // not the base's.
            for (const Engine::ComponentType* t = component.type; t != nullptr; t = t->Base())
                if (t == popupBase) {
                    // The insertion fails when the name is already held, which is how two
                    // templates of one type are noticed.
                    EXPECT_TRUE(held.emplace(LastSegment(component.type->name), ref.key).second)
                        << "two templates of " << component.type->name;
                    // Popup types whose template lies in another folder, such as screens, need no
                    // close button.
                    if (ref.key.starts_with("UI/Popups/")) {
                        auto buttons = component.fields.find("CloseButtons");
                        EXPECT_TRUE(buttons != component.fields.end() && !buttons->empty()) << "a popup needs a close button";
                    }
                }
        }
        EXPECT_TRUE(hasView);
        EXPECT_TRUE(hasBackground) << "a full-screen background";

        // Every single reference of the game's components in the template is set.
        for (const auto& object : document->objects)
            for (const auto& component : object.components) {
                if (!component.type->name.starts_with("UI.")) continue;
                for (const Engine::FieldInfo* field : component.type->Fields()) {
                    const std::string& kind = field->kind;
                    // Only these single-reference kinds are checked. Fields of another kind, lists
                    // among them, are passed over, so an empty list is not reported here.
                    if (kind != "object reference" && kind != "transform reference" && kind != "component reference" &&
                        kind != "template" && kind != "asset")
                        continue;
                    const std::string what = component.type->name + "." + field->name;
                    if (kOptionalReferences.contains(what)) continue;
                    auto value = component.fields.find(field->name);
                    EXPECT_TRUE(value != component.fields.end() && !value->is_null())
                        << what << " on " << object.Label() << " is not set";
                }
            }
    }

    const auto opened = TypesTheCodeOpens();
    // An empty result would make the loop below pass without checking a single type.
    EXPECT_FALSE(opened.empty());
    for (const auto& type : opened) EXPECT_TRUE(held.contains(type)) << "no template of " << type;

    // A copy of each opens with the frame's lookup as a child of the manager.
    auto* screen = PopupManager::GetPopup<UI::Screens::IngameScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->transform()->parent(), manager->transform());
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UiSceneTest, TheScreenManagerOpensTheLayersAndPutsTheMarkersBeneathTheThreeAfterThem) {
    UI::Screens::ScreenManager* screens = AppContext::ScreenManager.Get();
    ASSERT_NE(screens, nullptr);
    auto* markers = screens->Get<UI::Widgets::Markers::MarkerScreen>();
    auto* bottom = screens->Get<UI::Screens::MarkerBottomScreen>();
    auto* tutorial = screens->Get<UI::Tutorial::TutorialScreen>();
    for (Engine::Component* layer : std::initializer_list<Engine::Component*>{markers, bottom, tutorial})
        EXPECT_TRUE(layer->isActiveAndEnabled());
    Engine::Transform* parent = markers->transform()->parent();
    // With ten children, for example, the last index is 9, the markers belong at 6, and 7 to 9 are
    // the three layers drawn over them. The value stays good below, because closing a layer only
    // deactivates it and leaves the number of children as it was.
    const int last = parent->childCount() - 1;
    EXPECT_EQ(markers->transform()->GetSiblingIndex(), last - 3);
    EXPECT_LT(bottom->transform()->GetSiblingIndex(), tutorial->transform()->GetSiblingIndex())
        << "the other layers keep their order";
    EXPECT_EQ(screens->GetSpecialLootPos(), markers->SpecialLootRectangle->transform()->position());

    // Opening an open layer changes nothing; closing and reopening moves the markers again.
    screens->Open<UI::Widgets::Markers::MarkerScreen>();
    EXPECT_EQ(markers->transform()->GetSiblingIndex(), last - 3);
    screens->Close<UI::Widgets::Markers::MarkerScreen>();
    EXPECT_FALSE(markers->gameObject()->activeSelf());
    // The markers are moved away and the handed-over rectangle is cleared while the layer is
    // closed. Otherwise the checks after reopening would pass on what the first opening had left
    // behind.
    markers->transform()->SetAsFirstSibling();
    screens->SpecialLootRectangleRect.Reset();
    screens->Open<UI::Widgets::Markers::MarkerScreen>();
    EXPECT_EQ(markers->transform()->GetSiblingIndex(), last - 3);
    EXPECT_EQ(screens->SpecialLootRectangleRect.Get(), markers->SpecialLootRectangle.Get()) << "handed over again";

    // A screen type with no object in the scene. Asking for it must throw, not return null, so
    // callers of Get need no null check.
    struct Unplaced : UI::Screens::ScreenBehaviour {};
    EXPECT_THROW(screens->Get<Unplaced>(), std::logic_error);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
