// Views that show and hide (popup copies on the popup canvas), sprites from packaged
// resources, and the scene-file fields of the UI types.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiView.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Engine::Canvas;
using Engine::CanvasGroup;
using Engine::Sprite;
using Engine::UiView;
using namespace UiTest;

// What a popup's designer wires: references to parts of its own tree.
class PopupParts : public Engine::Component {
public:
    // The template fills these by object id. In each copy they must point at the children of that
    // copy, which the popup test checks with IsChildOf.
    Engine::Handle<Engine::Button> CloseButton;
    Engine::Handle<Engine::Text> Title;
    std::string TypeName() const override { return "PopupParts"; }
};

// Writes just enough of a PNG for its size to be read; there is no pixel data. The last four
// bytes, where the chunk's checksum belongs, stay zero, so this serves only a reader that does not
// verify it.
void WritePng(const fs::path& path, int width, int height) {
    // Signature and an IHDR chunk are all the size reader looks at.
    unsigned char bytes[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG numbers are big-endian, so the highest byte goes first whatever the machine's own order.
    auto put = [&](int at, int v) {
        bytes[at] = static_cast<unsigned char>(v >> 24);
        bytes[at + 1] = static_cast<unsigned char>(v >> 16);
        bytes[at + 2] = static_cast<unsigned char>(v >> 8);
        bytes[at + 3] = static_cast<unsigned char>(v);
    };
    // The signature takes 8 bytes and the chunk's length and type 4 each, so the width starts at
    // 16 and the height at 20.
    put(16, width);
    put(20, height);
    bytes[24] = 8;
    bytes[25] = 6;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path) << text;
}

// The ids hold only within this template, and PopupParts refers ahead to objects that come later
// in the list. The tests lean on several values: the half-second fade, the Close sprite and its
// fill amount, and the title's text, colour and alignment.
const char* kPopupTemplate = R"({"objects": [
  {"id": 1, "name": "InfoPopup", "components": [
    {"type": "Engine.RectTransform", "fields": {"sizeDelta": [300, 200]}},
    {"type": "Engine.UiView", "fields": {"animation": "Fade", "duration": 0.5, "isPopup": true}},
    {"type": "PopupParts", "fields": {"CloseButton": {"ref": 3, "component": "Engine.Button"},
                                      "Title": {"ref": 2, "component": "Engine.Text"}}}]},
  {"id": 2, "name": "Title", "parent": 1, "components": [
    {"type": "Engine.RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 40]}},
    {"type": "Engine.Text", "fields": {"text": "<b>Info</b>", "fontSize": 24, "alignment": "MiddleCenter",
                                      "font": {"asset": "Fonts/Main"}, "color": [1, 1, 0, 1]}}]},
  {"id": 3, "name": "Close", "parent": 1, "components": [
    {"type": "Engine.RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [40, 40]}},
    {"type": "Engine.Image", "fields": {"sprite": {"asset": "Icons/close"}, "fillAmount": 0.5}},
    {"type": "Engine.Button", "fields": {"interactable": true}}]}
]})";

class UiViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Kept for TearDown, because the resource root is shared by the whole process.
        _savedRoot = Engine::Resources::Root();
        // The process id keeps test processes that run side by side out of each other's files; the
        // removal below clears what an earlier run under the same id may have left.
        _root = fs::temp_directory_path() / ("strata_ui_" + std::to_string(::getpid()));
        fs::remove_all(_root);
        WritePng(_root / "Resources" / "error.png", 32, 32);
        WritePng(_root / "Resources" / "Icons" / "close.png", 64, 48);
        // Has an image's name but no image inside, for the sprite test's fallback case.
        WriteText(_root / "Resources" / "Icons" / "notes.png", "not an image");
        WriteText(_root / "Resources" / "Popups" / "InfoPopup.json", kPopupTemplate);
        Engine::Resources::SetRoot(_root);
        // Templates cached under another root could otherwise answer for the files just written.
        Engine::Templates::ClearCache();
        Engine::RegisterEngineComponentTypes();
        // The template names PopupParts as a type, so it must be registered before the first copy
        // is made.
        Engine::RegisterComponent<PopupParts>("PopupParts", std::nullopt, Engine::field("CloseButton", &PopupParts::CloseButton),
                                              Engine::field("Title", &PopupParts::Title));
    }
    void TearDown() override {
        UiFixture::TearDown();
        // Nothing loaded from the temporary folder may be served to a later test, so the cache
        // goes before the old root comes back and the folder is deleted.
        Engine::Templates::ClearCache();
        Engine::Resources::SetRoot(_savedRoot);
        fs::remove_all(_root);
    }
    // Steps until `seconds` of game time have passed.
    static void Seconds(float seconds) {
        // The wait moves in whole frames and can run over by part of one. The small tolerance in
        // the loop keeps rounding in the summed time from costing an extra frame.
        double until = Engine::Time::time + seconds;
        while (Engine::Time::time + 1e-6 < until) Frames(1);
    }

    fs::path _root, _savedRoot;
};

TEST_F(UiViewTest, APopupCopyIsShownOnThePopupCanvasThenHiddenAndDestroyed) {
    GameObject* screens = MakeCanvas("Screens", 0);
    GameObject* holder = MakeRect("Popups", screens, Fill());
    // Stands above the screens, whose order is 0; Show is expected to find this canvas and move
    // the popup onto it.
    GameObject* popupCanvas = MakeCanvas("PopupCanvas", 5);
    Frames(1);

    // The second round proves that a popup opens again after its first copy was destroyed.
    for (int opening = 0; opening < 2; ++opening) {
        GameObject* copy = Engine::Instantiate(Engine::TemplateRef{"Popups/InfoPopup"}, holder->transform());
        ASSERT_NE(copy, nullptr);
        auto* parts = copy->GetComponent<PopupParts>();
        // Asserted before use, as the next lines follow the handle.
        ASSERT_TRUE(parts->CloseButton);
        EXPECT_TRUE(parts->CloseButton->transform()->IsChildOf(copy->transform()));
        EXPECT_TRUE(parts->Title->transform()->IsChildOf(copy->transform()));
        auto* view = copy->GetComponent<UiView>();

        view->Show();
        EXPECT_EQ(copy->transform()->parent(), popupCanvas->transform());
        EXPECT_TRUE(view->isVisible());
        // The template lists no CanvasGroup, so the view itself has to provide one for the fade.
        ASSERT_NE(copy->GetComponent<CanvasGroup>(), nullptr);
        // Holds straight after Show, before any frame, so the popup does not flash up at full
        // opacity first.
        EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->alpha, 0);
        Seconds(0.25f);
        float halfway = copy->GetComponent<CanvasGroup>()->alpha;
        EXPECT_GT(halfway, 0.5f);  // eased out: past half at half time
        EXPECT_LT(halfway, 1);
        Seconds(0.25f);
        EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->alpha, 1);
        EXPECT_FALSE(view->isAnimating());

        // Shown above the screens: its close button takes the click.
        int clicks = 0;
        parts->CloseButton->onClick.Add([&] { ++clicks; });
        // Looked up after the animation and the move to the popup canvas, so the click goes where
        // the button now is on screen.
        Engine::Rect close = *Engine::ScreenRectOf(*parts->CloseButton->GetComponent<Engine::RectTransform>());
        Pointer::Press(close.center());
        Pointer::Release(close.center());
        EXPECT_EQ(clicks, 1);

        // The handle turns false once the object is destroyed. The raw `copy` pointer has no such
        // sign and must not be used after the last wait.
        Engine::Handle<GameObject> handle = copy;
        view->Hide();
        // The view counts as hidden as soon as Hide is called, though the object stays active
        // until the half-second fade is over, as the check at half time shows.
        EXPECT_FALSE(view->isVisible());
        Seconds(0.25f);
        EXPECT_TRUE(copy->activeSelf());
        Seconds(0.25f);
        EXPECT_FALSE(handle) << "destroyed after its hide";
        EXPECT_EQ(popupCanvas->transform()->childCount(), 0) << "no copies left behind";
    }
    // Show took each copy out of the holder, and hiding did not put it back.
    EXPECT_EQ(holder->transform()->childCount(), 0);
}

TEST_F(UiViewTest, AScreenHidesIntoInactivityAndShowsAgain) {
    GameObject* canvas = MakeCanvas("Screens");
    GameObject* screen = MakeImage("Map", canvas, Fill());
    auto* view = screen->AddComponent<UiView>();
    view->animation = UiView::Animation::Scale;
    view->duration = 0.3f;
    EXPECT_TRUE(view->isVisible());  // placed active

    // Without animation the object is inactive when the call returns; no frame is needed.
    view->Hide(false);
    EXPECT_FALSE(screen->activeSelf());
    view->Show();
    EXPECT_TRUE(screen->activeSelf());
    // Show makes the object active and sets the starting scale in the same call, so it cannot be
    // seen at full size first.
    EXPECT_EQ(screen->transform()->localScale().x, 0);
    Seconds(0.1f);
    float part = screen->transform()->localScale().x;
    EXPECT_GT(part, 0);
    view->Hide();  // turned round from where it is: back in the share of the time it had
    Seconds(0.1f);
    EXPECT_LT(screen->transform()->localScale().x, part);
    // Still active after 0.1 s, so the way back takes longer than that: 0.3 * part must exceed
    // 0.1, which an eased-out start gives and a linear one would not.
    EXPECT_TRUE(screen->activeSelf());
    // Hiding from scale `part` takes 0.3 * part seconds, of which 0.1 has gone. If part were 0.7,
    // that is 0.21 in all and 0.11 left; the extra 0.04 allows for whole frames.
    Seconds(0.3f * part - 0.1f + 0.04f);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(screen->transform()->localScale().x, 1);  // back to its own look for the next show
    // Gives a destruction put off to a later frame the time to happen before the check that the
    // screen is still there.
    Frames(2);
    EXPECT_NE(canvas->transform()->Find("Map"), nullptr) << "a screen is not destroyed";

    view->Show(false);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(screen->transform()->localScale().x, 1);
}

// From Hide on, taps on the view reach nothing in it, nor what it still covers; turned round
// by a Show, it takes them again.
TEST_F(UiViewTest, AHidingViewTakesNoTaps) {
    // Three layers lie under the tap at (200, 170): Ok, which covers (150, 150) to (250, 200) on
    // screen, then the panel, then Below, which fills the canvas.
    GameObject* canvas = MakeCanvas("Screens");
    auto* below = MakeImage("Below", canvas, Fill())->AddComponent<Engine::Button>();
    GameObject* panel = MakeImage("Panel", canvas, At(100, 100, 200, 200));
    auto* view = panel->AddComponent<UiView>();
    view->duration = 0.5f;
    auto* ok = MakeImage("Ok", panel, At(50, 50, 100, 50))->AddComponent<Engine::Button>();
    int oks = 0, belows = 0;
    // Hide is called from inside the click, as a real close button would do, so it has to work
    // while the event is still being handled.
    ok->onClick.Add([&] {
        ++oks;
        view->Hide();
    });
    below->onClick.Add([&] { ++belows; });
    auto tap = [] {
        Pointer::Press({200, 170});
        Pointer::Release({200, 170});
    };
    Frames(1);
    tap();
    EXPECT_EQ(oks, 1);
    EXPECT_TRUE(view->isHiding());
    // These taps must fall within the half-second hide. Neither counter may move: Ok no longer
    // reacts, and the panel does not let the tap through.
    tap();
    tap();
    EXPECT_EQ(oks, 1) << "double tap on a closing view";
    EXPECT_EQ(belows, 0) << "the closing view still covers what is below";

    // Called while the hide is still running, so the view turns round instead of starting afresh
    // from inactivity.
    view->Show();
    EXPECT_FALSE(view->isHiding());
    tap();
    EXPECT_EQ(oks, 2);
    // The tap before this called Hide again through Ok's handler; a second is ample for the
    // half-second animation.
    Seconds(1);
    EXPECT_FALSE(panel->activeSelf());
    // With the panel inactive, the same tap reaches Below for the first time.
    tap();
    EXPECT_EQ(belows, 1);
}

TEST_F(UiViewTest, WithoutAPopupCanvasOneIsMadeAboveTheOthers) {
    // The only canvas present has order 3, so the one that is made must take 4 to lie above it.
    MakeCanvas("Screens", 3, {1920, 1080}, 1);
    GameObject* copy = Engine::Instantiate(Engine::TemplateRef{"Popups/InfoPopup"});
    copy->GetComponent<UiView>()->Show(false);
    Canvas* made = copy->transform()->parent()->gameObject()->GetComponent<Canvas>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "PopupCanvas");
    EXPECT_EQ(made->sortingOrder, 4);
    // Asking again gives the canvas already made and does not add another.
    EXPECT_EQ(UiView::PopupCanvas(), made);
}

TEST_F(UiViewTest, SpritesComeFromPackagedImagesWithTheErrorSpriteAsFallback) {
    // Load answers a failure with null, while LoadOrFallback gives the error sprite, recognised
    // here by its key and its 32 x 32 size. A missing file, a file that is no image and a path out
    // of the root all end the same way.
    struct Case {
        const char* folder;
        const char* name;
        const char* key;  // what LoadOrFallback gives
        int width, height;
        bool found;
    } cases[] = {
        {"Icons", "close", "Icons/close", 64, 48, true},
        {"Icons", "missing", "error", 32, 32, false},
        {"Icons", "notes", "error", 32, 32, false},  // a file that is no image
        {"..", "etc", "error", 32, 32, false},       // refused
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sprite::Load(c.folder, c.name) != nullptr, c.found) << c.name;
        auto sprite = Sprite::LoadOrFallback(c.folder, c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->key, c.key);
        EXPECT_EQ(sprite->width, c.width);
        EXPECT_EQ(sprite->height, c.height);
    }
    // Compares pointers: both ways of naming the sprite must give the same cached object, not two
    // equal ones.
    EXPECT_EQ(Sprite::Load("Icons/close"), Sprite::Load("Icons", "close")) << "shared";

    // The game's own data carries the fallback too.
    Engine::Resources::SetRoot(STRATA_DATA_DIR);
    // Without this the error sprite cached from the temporary folder would satisfy the check, and
    // the game's own data would not be tested at all.
    Sprite::ClearCache();
    ASSERT_NE(Sprite::Fallback(), nullptr);
    EXPECT_EQ(Sprite::Fallback()->name, "error");
}

TEST_F(UiViewTest, SceneFilesCarrySpritesFontsColoursAndRectValues) {
    GameObject* copy = Engine::Instantiate(Engine::TemplateRef{"Popups/InfoPopup"});
    ASSERT_NE(copy, nullptr);
    auto* title = copy->transform()->Find("Title")->gameObject()->GetComponent<Engine::Text>();
    EXPECT_EQ(title->text, "<b>Info</b>");
    // The font is held as a key. The fixture writes no such file, so loading the text does not
    // depend on the font being there.
    EXPECT_EQ(title->font.key, "Fonts/Main");
    EXPECT_EQ(title->alignment, Engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(title->color, (Engine::Color{1, 1, 0, 1}));
    auto* image = copy->transform()->Find("Close")->gameObject()->GetComponent<Engine::Image>();
    ASSERT_NE(image->sprite, nullptr);
    // Comes from the header of the close.png written in SetUp, so the image was read and not just
    // its name kept.
    EXPECT_EQ(image->sprite->width, 64);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);

    // Layout values and scroll settings load and dump back the same.
    const char* text = R"({"objects": [
      {"id": 1, "name": "List", "components": [
        {"type": "Engine.RectTransform", "fields": {}},
        {"type": "Engine.ScrollRect", "fields": {"content": {"ref": 2, "component": "Engine.RectTransform"},
                                                 "movementType": "Clamped", "inertia": false}}]},
      {"id": 2, "name": "Content", "parent": 1, "components": [
        {"type": "Engine.RectTransform", "fields": {}},
        {"type": "Engine.GridLayoutGroup", "fields": {"padding": {"left": 4, "right": 4, "top": 2, "bottom": 2},
            "cellSize": [90, 120], "spacing": [5, 5], "startCorner": "LowerLeft", "constraint": "FixedRowCount",
            "constraintCount": 3, "childAlignment": "LowerCenter"}},
        {"type": "Engine.ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}]}
    ]})";
    auto document = Engine::SceneDocument::Parse(text, "list.json");
    Engine::ObjectBatch batch;
    // Build puts the new objects into the batch, and Activate follows once the whole tree and its
    // references are in place.
    auto result = Engine::SceneBuilder::Build(document, batch, *scene);
    batch.Activate();
    GameObject* list = result.roots.at(0);
    auto* grid = list->transform()->Find("Content")->gameObject()->GetComponent<Engine::GridLayoutGroup>();
    // The order is left, right, top, bottom.
    EXPECT_EQ(grid->padding, (Engine::RectOffset{4, 4, 2, 2}));
    EXPECT_EQ(grid->startCorner, Engine::GridLayoutGroup::Corner::LowerLeft);
    EXPECT_EQ(grid->childAlignment, Engine::TextAnchor::LowerCenter);
    auto* scroll = list->GetComponent<Engine::ScrollRect>();
    // The list refers to object 2 before the file has described it, so references must be resolved
    // after all the objects exist.
    EXPECT_EQ(scroll->content.Get(), grid->GetComponent<Engine::RectTransform>());
    EXPECT_EQ(scroll->movementType, Engine::ScrollRect::MovementType::Clamped);

    Engine::Json dumped = Engine::SceneDump::Write(*list);
    // The dump must be a valid scene file itself: it is parsed and built again, and the second
    // dump is compared with the first. The text above is no basis for that comparison, as it
    // leaves fields out.
    auto again = Engine::SceneDocument::Parse(dumped.dump(), "again.json");
    Engine::ObjectBatch second;
    auto rebuilt = Engine::SceneBuilder::Build(again, second, *scene);
    second.Activate();
    EXPECT_EQ(Engine::SceneDump::Write(*rebuilt.roots.at(0)), dumped);
}

TEST_F(UiViewTest, BadUiFieldsFailTheLoadNamingTheField) {
    // Each message is only a part of the expected error, enough to show which field or value was
    // at fault.
    struct Case {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"({"type": "Engine.Image", "fields": {"sprite": {"asset": "Icons/none"}}})", "sprite \"Icons/none\" is not packaged"},
        {R"({"type": "Engine.Image", "fields": {"sprite": {"asset": "../secret"}}})", "refused"},
        {R"({"type": "Engine.Image", "fields": {"sprite": "Icons/close"}})", "sprite reference"},
        {R"({"type": "Engine.Text", "fields": {"alignment": "Middle"}})", "unknown enumeration name"},
        {R"({"type": "Engine.VerticalLayoutGroup", "fields": {"padding": {"left": 1.5}}})", "padding.left"},
        {R"({"type": "Engine.Canvas", "fields": {"referenceResolution": [800]}})", "referenceResolution"},
    };
    for (const auto& c : cases) {
        std::string text = std::string(R"({"objects": [{"id": 1, "name": "Broken", "components": [)") + c.fields + "]}]}";
        // Stays empty if nothing is thrown, and then both searches below fail, so a load that
        // wrongly succeeds is caught too.
        std::string error;
        try {
            // Parsing and building share the try block, so a row may fail in either step.
            auto document = Engine::SceneDocument::Parse(text, "broken.json");
            Engine::ObjectBatch batch;
            Engine::SceneBuilder::Build(document, batch, *scene);
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << c.fields << " -> " << error;
        // The name given to Parse must turn up in the error even when it is Build that fails, so
        // the document has to carry it along.
        EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
    }
}

}  // namespace
