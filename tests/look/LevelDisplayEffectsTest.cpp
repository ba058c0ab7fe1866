// The tile's digit display, the fading shake and the floating marker and spinner.
#include <cmath>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Templates.h"
#include "look/effects/AnimationAutoRotator.h"
#include "look/effects/AnimationFloatingMarker.h"
#include "look/effects/AnimationShakeAutodestroy.h"
#include "look/effects/ExplosionEffect.h"
#include "look/level/TileTextHandler.h"
#include "tests/look/LookTestSupport.h"

namespace LookTest {
namespace {

using Game::Level::Components::TileTextHandler;

// Checks small visual effects by their results on the scene: which digit meshes a number display
// shows and where, how a shake fades, when an effect object goes, and how a marker and a spinner
// turn. The display tests build a display by hand, pass a number through Show, and read the active
// digits back with ShownDigits. The motion tests add a component, advance whole frames at a fixed
// step and compare the transform with a value worked out from the elapsed time, so their expected
// values depend on that step.
class DisplayTest : public LookFixture {
protected:
    // A display with its hidden template digit, `meshes` digit meshes "d0".."d9" and a material.
    TileTextHandler* Display(std::size_t meshes = 10) {
        Engine::GameObject* root = Make("Display");
        Engine::GameObject* reference = Make("Ref_Char", root);
        reference->AddComponent<Engine::MeshFilter>();
        reference->AddComponent<Engine::MeshRenderer>();
        // ShownDigits walks MeshList rather than the children, so this hidden object never counts
        // as a digit.
        reference->SetActive(false);
        auto* display = root->AddComponent<TileTextHandler>();
        display->Ref_Char = reference;
        // The position in the atlas is the digit it draws, so a shown "d7" proves that the
        // character 7 picked entry 7.
        for (std::size_t d = 0; d < meshes; ++d) display->MeshAtlas.push_back("d" + std::to_string(d));
        display->TextMaterial = std::make_shared<Engine::Material>("Digits", "Digits");
        return display;
    }
    // The number goes in first because the two handler calls work from it. Calling this again on
    // the same display is how the tests change a number.
    static void Show(TileTextHandler& display, const std::string& number) {
        display.CurrentNumber = number;
        display.InitHandler();
        display.FillCharacters();
    }
    // The two lists run in parallel: x[k] and meshes[k] belong to the same digit.
    struct Shown {
        std::vector<float> x;
        std::vector<std::string> meshes;
    };
    // Results keep the order of MeshList, which the tests rely on to match them with the number's
    // characters from first to last. Digits kept from a longer number are inactive and are left
    // out.
    static Shown ShownDigits(const TileTextHandler& display) {
        Shown shown;
        for (const auto& handle : display.MeshList) {
            Engine::GameObject* digit = handle.CharGo.Get();
            if (digit == nullptr || !digit->activeSelf()) continue;
            shown.x.push_back(digit->transform()->localPosition().x);
            shown.meshes.push_back(digit->GetComponent<Engine::MeshFilter>()->mesh);
        }
        return shown;
    }
};

// Neighbouring digits stand 0.25 apart around zero, so character k of n sits at ((n - 1) / 2 - k)
// * 0.25. For "40" that gives 0.125 and -0.125.
TEST_F(DisplayTest, DigitsAreCentredFirstCharacterTowardsPlusX) {
    struct Case {
        const char* number;
        std::vector<float> x;
        std::vector<std::string> meshes;
    } cases[] = {
        {"7", {0.0f}, {"d7"}},
        {"128", {0.25f, 0.0f, -0.25f}, {"d1", "d2", "d8"}},
        {"40", {0.125f, -0.125f}, {"d4", "d0"}},
        {"1x", {0.125f, -0.125f}, {"d1", "d0"}},  // a character that is not a digit reads as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        TileTextHandler* display = Display();
        Show(*display, c.number);
        const Shown shown = ShownDigits(*display);
        // Has to stop the test on a mismatch, since the loop below indexes shown.x by the expected
        // count.
        ASSERT_EQ(shown.x.size(), c.x.size());
        for (std::size_t k = 0; k < c.x.size(); ++k) EXPECT_FLOAT_EQ(shown.x[k], c.x[k]) << k;
        EXPECT_EQ(shown.meshes, c.meshes);
        for (const auto& handle : display->MeshList) {
            EXPECT_EQ(handle.LocalPosition, handle.CharGo->transform()->localPosition());
            // Compares pointers: the digits share the display's material instead of holding copies
            // of it.
            EXPECT_EQ(handle.CharMeshRenderer->sharedMaterial(), display->TextMaterial);
        }
        EXPECT_FALSE(display->Ref_Char->activeSelf()) << "the template digit stays hidden";
    }
}

TEST_F(DisplayTest, AShorterNumberHidesTheExtraDigitsAndTenCharactersAreTheMost) {
    TileTextHandler* display = Display();
    Show(*display, "12345");
    Show(*display, "7");
    EXPECT_EQ(display->MeshList.size(), 5u) << "the digit objects are kept";
    EXPECT_EQ(ShownDigits(*display).meshes, std::vector<std::string>{"d7"});
    EXPECT_FLOAT_EQ(ShownDigits(*display).x[0], 0.0f);

    // Twelve characters go in and the last two are dropped. The tenth is 0, which is why the last
    // mesh shown is "d0".
    Show(*display, "123456789012");
    EXPECT_EQ(display->CurrentCharNumber, 10);
    EXPECT_EQ(display->MeshList.size(), 10u);
    EXPECT_EQ(ShownDigits(*display).meshes.back(), "d0");
}

TEST_F(DisplayTest, WithoutItsTenMeshesTemplateOrMaterialTheDisplayMakesNothing) {
    TileTextHandler* nine = Display(9);
    Show(*nine, "128");
    EXPECT_TRUE(nine->MeshList.empty());
    // The one child is the template itself, so no digit object was created under the display.
    EXPECT_EQ(nine->transform()->Children().size(), 1u);

    TileTextHandler* bare = Display();
    bare->TextMaterial.reset();
    Show(*bare, "128");
    EXPECT_TRUE(bare->MeshList.empty());
}

TEST_F(DisplayTest, ScaleFollowsThePercentageAndResetKeepsOnlyTheTemplate) {
    TileTextHandler* display = Display();
    Show(*display, "128");
    display->SetScalePerc(0.5f);
    EXPECT_FLOAT_EQ(display->TextScale, 1.0f);
    EXPECT_EQ(display->transform()->localScale(), (Engine::Vector3{1, 1, 1}));
    display->ResetHandler();
    // No frame runs after the reset, so the list and the children must already be cleared when the
    // call returns.
    EXPECT_TRUE(display->MeshList.empty());
    EXPECT_EQ(display->transform()->Children().size(), 1u);
}

TEST_F(DisplayTest, ThePackagedDisplayDrawsEachDigitWithItsOwnMesh) {
    Engine::GameObject* copy = Engine::Instantiate(Engine::TemplateRef{"DynamicPrefabs/Tiles/TileEnergyText"});
    ASSERT_NE(copy, nullptr);
    auto* display = copy->GetComponent<TileTextHandler>();
    ASSERT_NE(display, nullptr);
    Show(*display, "128");
    EXPECT_EQ(ShownDigits(*display).meshes, (std::vector<std::string>{"Meshes/Digit1", "Meshes/Digit2", "Meshes/Digit8"}));
    // Goes through the whole atlas, so a missing mesh is found even for digits that "128" does not
    // use.
    for (const std::string& mesh : display->MeshAtlas) EXPECT_NE(Engine::Meshes::Get(mesh), nullptr) << mesh;
}

using ShakeTest = LookFixture;

TEST_F(ShakeTest, TheShakeFadesOutHorizontallyAndEndsExactlyAtItsStartThenGoes) {
    Engine::GameObject* rig = Make("Rig");
    const Engine::Vector3 start{1.5f, 2.0f, -3.25f};
    rig->transform()->SetPosition(start);
    Game::Look::RestartShake(*rig, rig->transform(), 30.0f, 0.05f, 0.5f);
    // Starts well above the 0.05 amplitude, so the first frame passes the falling check.
    float last = 1.0f;
    int frames = 0;
    // The component removing itself ends the loop. The limit of 40 keeps a shake that never ends
    // from hanging the test.
    while (rig->GetComponent<Game::Look::AnimationShakeAutodestroy>() != nullptr && frames < 40) {
        Frames(1);
        ++frames;
        const Engine::Vector3 at = rig->transform()->position();
        EXPECT_EQ(at.y, start.y) << frames;
        // Only the length in the x-z plane is compared, so the shake may point in any horizontal
        // direction.
        const float offset = std::hypot(at.x - start.x, at.z - start.z);
        // Half a second is 15 frames at 30 per second. Frame 3 gives 0.8, an offset of 0.04; a
        // sixteenth frame would go negative and is held at 0.
        const float f = std::max(0.0f, 1.0f - static_cast<float>(frames) / 15.0f);
        EXPECT_NEAR(offset, f * 0.05f, 1e-4f) << "falls linearly, frame " << frames;
        EXPECT_LE(offset, last + 1e-6f);
        last = offset;
    }
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
    EXPECT_EQ(rig->transform()->position(), start) << "the last frame puts it exactly back";
}

TEST_F(ShakeTest, ARestartedShakeStartsFromWhereTheOldOneBeganSoShakesNeverDrift) {
    Engine::GameObject* rig = Make("Rig");
    const Engine::Vector3 start{0.0f, 1.0f, 0.0f};
    rig->transform()->SetPosition(start);
    // Each restart comes 3 frames into a 15-frame shake, while the rig is displaced. Taking that
    // displaced position as the new start would add up over the four rounds.
    for (int i = 0; i < 4; ++i) {
        Game::Look::RestartShake(*rig, rig->transform(), 30.0f, 0.05f, 0.5f);
        Frames(3);
        ASSERT_NE(rig->transform()->position(), start);
    }
    EXPECT_EQ(rig->GetComponents<Game::Look::AnimationShakeAutodestroy>().size(), 1u);
    // Longer than the 15 or 16 frames a full shake lasts, so the last one has surely finished.
    Frames(20);
    EXPECT_EQ(rig->transform()->position(), start);
    EXPECT_EQ(rig->GetComponent<Game::Look::AnimationShakeAutodestroy>(), nullptr);
}

TEST_F(ShakeTest, AnExplosionEffectCountsItsTimeDownAndGoesWhenItIsUsedUp) {
    // An eighth of a second is exact in binary, so 0.5 reaches zero in exactly four frames with no
    // rounding left over.
    Engine::Runtime::SetFixedDelta(0.125f);
    Engine::GameObject* effect = Make("Effect");
    auto* explosion = effect->AddComponent<Game::Look::ExplosionEffect>();
    explosion->TimeToAutoDestroy = 0.5f;
    // The handle can still be asked after the object is destroyed, when the raw pointers must no
    // longer be used.
    Engine::Handle<Engine::GameObject> alive(effect);
    Frames(3);
    ASSERT_TRUE(alive);
    EXPECT_FLOAT_EQ(explosion->TimeToAutoDestroy, 0.125f);
    Frames(1);
    EXPECT_FALSE(alive) << "gone at the end of the frame that used the time up";
}

TEST_F(ShakeTest, TheFloatingMarkerTurnsPerFrameAndBobsTheSpinnerTurnsPerSecond) {
    // The marker turns one degree a frame, so its speed depends on the frame rate: after half a
    // second it stands at 15 degrees in the first case and 30 in the second.
    struct Case {
        float delta;
        float degreesPerSecond;
    } cases[] = {{1.0f / 30.0f, 30.0f}, {1.0f / 60.0f, 60.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degreesPerSecond);
        // Starts each case afresh; the step and a loaded scene have to be set up again before
        // objects are made.
        Engine::Runtime::Reset();
        Engine::Runtime::SetFixedDelta(c.delta);
        Engine::Scene::Create("Look")->SetLoaded(true);
        Engine::GameObject* parent = Make("Holder");
        Engine::GameObject* marker = Make("Marker", parent);
        marker->AddComponent<Game::Look::AnimationFloatingMarker>();
        Engine::GameObject* spinner = Make("Spinner");
        auto* rotator = spinner->AddComponent<Game::Look::AnimationAutoRotator>();
        rotator->RotationOffset = {0.0f, 10.0f, 0.0f};
        rotator->Speed = 2.0f;
        // Rounds rather than truncates, because a quotient just under 15 or 30 would lose a frame.
        const int frames = static_cast<int>(std::lround(0.5f / c.delta));
        Frames(frames);
        EXPECT_NEAR(marker->transform()->localEulerAngles().y, c.degreesPerSecond * 0.5f, 0.01f);
        const Engine::Vector3 at = marker->transform()->localPosition();
        // The height follows the running time, not the frame count: at 0.5 seconds it is 0.1 *
        // sin(1), about 0.084, at both frame rates.
        EXPECT_NEAR(at.y, 0.1f * std::sin(2.0f * static_cast<float>(Engine::Time::time)), 1e-5f);
        EXPECT_EQ(at.x, 0.0f);
        EXPECT_NEAR(spinner->transform()->localEulerAngles().y, 10.0f, 0.01f) << "20 degrees a second, for half a second";
    }
}

}  // namespace
}  // namespace LookTest
