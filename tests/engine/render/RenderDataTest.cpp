// Lights, render settings, render textures, recorded copies, particle systems and line
// renderers: in scene files and as the frame loop drives them.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Templates.h"
#include "tests/engine/EngineFixture.h"

namespace {
namespace RenderData {


using Engine::GameObject;
using Engine::ParticleSystem;
using Json = nlohmann::json;

// Room is the only object without a parent, so it is the single root, with Sparks and Bake below
// it. The tests depend on its details: one collider on Room and one on Sparks, Bake as the third
// object, and a target texture whose description SetUp writes.
const char* const kScene = R"({"objects": [
  {"id": 1, "name": "Room", "components": [
    {"type": "Engine.BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [2, 1, 2]}},
    {"type": "Engine.Light", "fields": {"type": "Directional", "color": [1, 0.9, 0.8, 1], "intensity": 0.75,
                                        "shadows": "Soft", "shadowStrength": 0.5}},
    {"type": "Engine.LineRenderer", "fields": {"positions": [[0, 0, 0], [1, 2, 3]], "startWidth": 0.2,
       "endWidth": 0.1, "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0.5], "useWorldSpace": false,
       "shadowCastingMode": "ShadowsOnly", "receiveShadows": false}}]},
  {"id": 2, "name": "Sparks", "parent": 1, "components": [
    {"type": "Engine.ParticleSystem", "fields": {"duration": 2, "loop": false, "playOnAwake": false,
                                                 "startLifetime": 0.5, "rateOverTime": 4, "maxParticles": 3}},
    {"type": "Engine.SphereCollider", "fields": {"center": [0, 0, 0], "radius": 2}}]},
  {"id": 3, "name": "Bake", "parent": 1, "components": [
    {"type": "Engine.Camera", "fields": {"orthographic": true, "rect": [0, 0, 1, 0.5],
                                         "depth": -1, "targetTexture": {"asset": "RenderTextures/Shadow"}}}]}
]})";

// Fixture with a resource root of its own, named after the running test so that the tests of this
// class do not touch each other's files. It holds two render texture descriptions: Shadow, which
// is well formed, and Broken, whose width is a text. RenderTextures/Mirror is deliberately left
// without a file.
class RenderDataTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterEngineComponentTypes();
        _savedRoot = Engine::Resources::Root();
        _root = std::filesystem::temp_directory_path() /
                ("strata-render-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run of the same test may have left, since TearDown would not
        // have removed it.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "Resources" / "RenderTextures");
        std::ofstream(_root / "Resources" / "RenderTextures" / "Shadow.json") << R"({"width": 1024, "height": 512})";
        std::ofstream(_root / "Resources" / "RenderTextures" / "Broken.json") << R"({"width": "wide"})";
        Engine::Resources::SetRoot(_root);
    }
    void TearDown() override {
        Engine::Resources::SetRoot(_savedRoot);
        std::filesystem::remove_all(_root);
        EngineFixture::TearDown();
    }
    // Parses the text, builds its objects into the fixture's scene and activates them, then
    // returns the first root; children are reached from there with Find. Errors from parsing or
    // building pass through as exceptions, which the test of a refused asset key relies on.
    GameObject* Load(const std::string& text) {
        auto document = Engine::SceneDocument::Parse(text, "test.json");
        Engine::ObjectBatch batch;
        auto result = Engine::SceneBuilder::Build(document, batch, *scene);
        batch.Activate();
        return result.roots.at(0);
    }

private:
    std::filesystem::path _savedRoot, _root;
};

TEST_F(RenderDataTest, SceneFilesSetCollidersLightsParticlesLinesAndCameraTargets) {
    GameObject* room = Load(kScene);
    auto* box = room->GetComponent<Engine::BoxCollider>();
    EXPECT_EQ(box->center(), (Engine::Vector3{0, 0.5f, 0}));
    EXPECT_EQ(box->size(), (Engine::Vector3{2, 1, 2}));
    auto* light = room->GetComponent<Engine::Light>();
    EXPECT_EQ(light->type, Engine::LightType::Directional);
    EXPECT_EQ(light->shadows, Engine::LightShadows::Soft);
    EXPECT_EQ(light->intensity, 0.75f);
    auto* line = room->GetComponent<Engine::LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(line->endColor, (Engine::Color{0, 0, 1, 0.5f}));
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->shadowCastingMode, Engine::ShadowCastingMode::ShadowsOnly);
    EXPECT_FALSE(line->receiveShadows);

    GameObject* sparks = room->transform()->Find("Sparks")->gameObject();
    auto* particles = sparks->GetComponent<ParticleSystem>();
    EXPECT_FALSE(particles->loop);
    EXPECT_EQ(particles->maxParticles, 3);
    EXPECT_FALSE(particles->isPlaying()) << "not set to play on activation";
    EXPECT_EQ(sparks->GetComponent<Engine::SphereCollider>()->radius(), 2.0f);
    // The box on Room and the sphere on Sparks.
    EXPECT_EQ(Engine::Physics::ColliderCount(), 2) << "loaded colliders count once woken";

    auto* bake = room->transform()->Find("Bake")->gameObject()->GetComponent<Engine::Camera>();
    ASSERT_NE(bake->targetTexture, nullptr);
    EXPECT_EQ(bake->targetTexture->width, 1024) << "the size comes from the asset's description";
    EXPECT_EQ(bake->targetTexture->height, 512);
    EXPECT_EQ(bake->rect, (Engine::Rect{0, 0, 1, 0.5f}));
    // The normalised rect scaled by the target's size: the full 1024 across and half of 512, which
    // is 256, down.
    EXPECT_EQ(bake->pixelRect(), (Engine::Rect{0, 0, 1024, 256}));
    EXPECT_EQ(bake->targetTexture, Engine::TextureAssets::GetRenderTexture("RenderTextures/Shadow"))
        << "one handle per asset";

    GameObject* copy = Engine::Instantiate(*room);
    // The copy points at the very same texture handle; copying a camera does not duplicate its
    // target.
    EXPECT_EQ(copy->transform()->Find("Bake")->gameObject()->GetComponent<Engine::Camera>()->targetTexture,
              bake->targetTexture);
    // Two colliders from the loaded room and two from its copy.
    EXPECT_EQ(Engine::Physics::ColliderCount(), 4);
}

TEST_F(RenderDataTest, DumpLoadsBackToTheSameDocument) {
    // Compares two dumps with each other instead of with kScene, so the dump is free to write
    // fields that kScene leaves out. Both rooms end up in the same scene, so the second dump must
    // also come out the same with the first room still present.
    Json first = Engine::SceneDump::Write(*Load(kScene));
    Json second = Engine::SceneDump::Write(*Load(first.dump()));
    EXPECT_EQ(first, second);
    // Entry 2 is Bake. The texture is written as its asset key and not as a size, which is what
    // lets the second load find the same handle.
    EXPECT_EQ(first["objects"][2]["components"][0]["fields"]["targetTexture"], (Json{{"asset", "RenderTextures/Shadow"}}));
}

TEST_F(RenderDataTest, RenderTextureAssetsWithoutAGoodDescriptionKeepTheDefaultSize) {
    EngineTest::LogCapture errors(Engine::LogType::Error);
    // No file describes Mirror. That is allowed: the size stays at the default, nothing is logged,
    // and the name is the last part of the key.
    auto plain = Engine::TextureAssets::GetRenderTexture("RenderTextures/Mirror");
    EXPECT_EQ(plain->width, 256);
    EXPECT_EQ(plain->name, "Mirror");
    EXPECT_TRUE(errors.lines.empty());
    // Here the file exists but its width is a text. The default size is kept as well, this time
    // with one error that names the file.
    auto broken = Engine::TextureAssets::GetRenderTexture("RenderTextures/Broken");
    EXPECT_EQ(broken->width, 256);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("RenderTextures/Broken.json"), std::string::npos) << errors.lines[0];
    // A key that climbs out of the resource root gives null when asked for directly, while the
    // same kind of key in a scene file makes the whole load throw.
    EXPECT_EQ(Engine::TextureAssets::GetRenderTexture("../outside"), nullptr);
    EXPECT_THROW(Load(R"({"objects": [{"id": 1, "components": [{"type": "Engine.Camera",
                      "fields": {"targetTexture": {"asset": "../x"}}}]}]})"),
                 std::exception);
}

TEST_F(RenderDataTest, BlitsAreRecordedWithTheMaterialAsItWas) {
    auto source = std::make_shared<Engine::RenderTexture>(64, 64, 24, "dynamic");
    auto destination = std::make_shared<Engine::RenderTexture>(64, 64, 0, "kept");
    auto filter = std::make_shared<Engine::Material>("Hidden/Filter");
    filter->SetVector("_UVCorrection", {1, 0.5f, 0, 0});
    // Moves the frame counter to 2, so that the frame stored with the blit can be told from a zero
    // default.
    Frames(2);
    Engine::Graphics::Blit(source, destination, filter);
    // Changes the material after it was used. The recorded blit still points at this same object,
    // so only the state copied at the time of the call can show the old value.
    filter->SetVector("_UVCorrection", {0, 0, 0, 0});
    // Neither a destination nor a material: the null destination stands for the screen, and
    // without a material there is no state to record.
    Engine::Graphics::Blit(destination, nullptr);

    const auto& blits = Engine::Graphics::blits();
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0].source, source);
    EXPECT_EQ(blits[0].destination, destination);
    EXPECT_EQ(blits[0].material, filter);
    EXPECT_EQ(blits[0].materialState->GetVector("_UVCorrection"), (Engine::Vector4{1, 0.5f, 0, 0}));
    EXPECT_EQ(blits[0].frame, 2);
    EXPECT_EQ(blits[1].destination, nullptr) << "to the screen";
    EXPECT_FALSE(blits[1].materialState.has_value());

    // Both settings are moved off their defaults first, so the checks after Reset prove that it
    // restores them.
    Engine::RenderSettings::ambientLight = Engine::Color::Black();
    Engine::RenderSettings::fog = true;
    Engine::Runtime::Reset();
    EXPECT_TRUE(Engine::Graphics::blits().empty());
    EXPECT_FALSE(Engine::RenderSettings::fog);
    EXPECT_EQ(Engine::RenderSettings::ambientLight, (Engine::Color{0.2f, 0.2f, 0.2f, 1}));
    // Gives the fixture a loaded scene again after the Reset in the middle of the test, so
    // TearDown does not work with the pointer from before it.
    scene = Engine::Scene::Create("Test");
    scene->SetLoaded(true);
}

TEST_F(RenderDataTest, ALightShinesAlongItsObjectsForwardAxis) {
    auto* light = GameObject::Create("Sun")->AddComponent<Engine::Light>();
    // A pitch of 90 degrees turns forward from (0, 0, 1) to (0, -1, 0). The components are
    // compared with a tolerance because the rotation goes through rounded sines and cosines.
    light->transform()->SetEulerAngles({90, 0, 0});
    Engine::Vector3 d = light->direction();
    EXPECT_NEAR(d.x, 0, 1e-6f);
    EXPECT_NEAR(d.y, -1, 1e-6f) << "positive pitch tips forward down";
    EXPECT_NEAR(d.z, 0, 1e-6f);
}

// Fixture that steps time by 1/32 s, so frame counts turn into seconds without rounding: 32 frames
// are exactly one second. At the rate of ten a second set by System, the k-th particle is due
// after 3.2 times k frames and appears on the next whole frame: 4, 7, 10, 13, 16, 20 and so on up
// to the tenth on frame 32. The counts in the tests follow from this.
class ParticleSystemTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Runtime::SetFixedDelta(1.0f / 32.0f);  // exact in binary
    }
    // Creates the object switched off, sets the fields and only then activates it, because
    // playOnAwake takes effect on activation. On an active object the component would wake with
    // its default values before the lines below could change them.
    ParticleSystem* System(const char* name, bool playOnAwake, Engine::Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->SetActive(false);
        auto* s = o->AddComponent<ParticleSystem>();
        s->playOnAwake = playOnAwake;
        s->rateOverTime = 10;
        s->startLifetime = 5;
        o->SetActive(true);
        return s;
    }
};

TEST_F(ParticleSystemTest, StopKeepsTheLiveParticlesUntilTheyDieAndClearRemovesThem) {
    ParticleSystem* s = System("Smoke", true);
    EXPECT_TRUE(s->isPlaying()) << "plays on activation";
    Frames(32);  // one second at ten a second
    EXPECT_EQ(s->particleCount(), 10);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->isEmitting());
    EXPECT_TRUE(s->IsAlive());
    // Frame 64 in all. No particle has reached its five seconds yet, so the count can only stay at
    // ten.
    Frames(32);
    EXPECT_EQ(s->particleCount(), 10) << "stopping emits no more but keeps the live ones";
    // 64 frames have run, so this stops at frame 163, one short of the first death at 4 + 160 =
    // 164.
    Frames(163 - 64);  // the first particle, born on frame 4, lives five seconds (160 frames)
    EXPECT_EQ(s->particleCount(), 10);
    Frames(1);
    EXPECT_EQ(s->particleCount(), 9);
    // The tenth particle was born on frame 32 and dies on frame 192; this runs to frame 196, past
    // the last death. With emission stopped and nothing alive, the system counts as stopped.
    Frames(32);
    EXPECT_FALSE(s->IsAlive());
    EXPECT_TRUE(s->isStopped());

    s->Play();
    Frames(32);
    EXPECT_EQ(s->particleCount(), 10);
    s->Clear();
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_TRUE(s->isPlaying()) << "clearing does not stop playback";
    // Unlike the plain Stop above, this also drops the particles, so the system is dead at once
    // without another frame.
    s->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(s->IsAlive());
}

TEST_F(ParticleSystemTest, AOneShotEndsAfterItsDurationAndItsLastParticles) {
    ParticleSystem* s = System("Burst", false);
    s->loop = false;
    s->duration = 1;
    // Half a second is 16 frames, shorter than the duration, so the early particles die while
    // later ones are still being emitted.
    s->startLifetime = 0.5f;
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    Frames(32);
    EXPECT_FALSE(s->isEmitting()) << "the duration is over";
    EXPECT_TRUE(s->isPlaying()) << "while its particles live";
    // Ten were born by frame 32. Those of frames 4, 7, 10, 13 and 16 have lived their 16 frames by
    // then, which leaves the five born on frames 20 to 32.
    EXPECT_EQ(s->particleCount(), 5);
    // The last particle, born on frame 32, dies on frame 48, and the playback ends with it.
    Frames(16);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->IsAlive());

    ParticleSystem* looping = System("Fountain", true);
    looping->duration = 1;
    // 100 frames are 3.125 s, three full rounds of the one second duration, so the time must have
    // wrapped to stay below 1.
    Frames(100);
    EXPECT_TRUE(looping->isEmitting()) << "a looping system keeps emitting";
    EXPECT_LT(looping->time(), 1.0f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildrenAndReactivationRestarts) {
    ParticleSystem* parent = System("Parent", false);
    ParticleSystem* child = System("Child", false, parent->transform());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Passing false limits the call to this system; Play above reached the child because it was
    // called without an argument.
    parent->Stop(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    // Gives the child time to emit. The parent was stopped before any frame ran and has no
    // particles of its own, so only the child can keep it alive.
    Frames(32);
    EXPECT_TRUE(parent->IsAlive()) << "alive through its child";
    EXPECT_FALSE(parent->IsAlive(false));

    ParticleSystem* auto_ = System("Auto", true);
    // Builds up ten particles, so that the zero after reactivation shows they were dropped. The
    // system is also stopped before it is switched off, so it plays again because of playOnAwake
    // and not because an earlier state was resumed.
    Frames(32);
    auto_->Stop();
    auto_->gameObject()->SetActive(false);
    auto_->gameObject()->SetActive(true);
    EXPECT_TRUE(auto_->isPlaying());
    EXPECT_EQ(auto_->particleCount(), 0) << "activation starts it afresh";
}

// Runs without the fixture, so it resets the runtime and makes a loaded scene itself, and cleans
// up at the end. Output to stderr is off in between because the errors are expected; the capture
// still receives them.
TEST(LineRendererTest, PointsOutsideTheListAreRefusedWithAnError) {
    Engine::Runtime::Reset();
    Engine::Log::SetStderrEnabled(false);
    Engine::Scene::Create("Test")->SetLoaded(true);
    EngineTest::LogCapture errors(Engine::LogType::Error);
    auto* line = GameObject::Create("Beam")->AddComponent<Engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 0, 4});
    // Two points mean that 0 and 1 are the valid indices. Writing to 2 does not grow the list, and
    // reading -1 gives the zero vector; each of the two calls logs one error, hence the count of
    // two below.
    line->SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(1), (Engine::Vector3{0, 0, 4}));
    EXPECT_EQ(line->GetPosition(-1), (Engine::Vector3{}));
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(errors.lines.size(), 2u);
    Engine::Runtime::Reset();
    Engine::Log::SetStderrEnabled(true);
}

TEST(LineRendererTest, ALineIsBoxesAlongItsPiecesWithWidthAndColourOfTheirMiddles) {
    Engine::Runtime::Reset();
    Engine::Scene::Create("Test")->SetLoaded(true);
    GameObject* holder = GameObject::Create("Beam");
    // Moves the object off the origin so that the two spaces differ: the points are taken as they
    // are in world space and shifted by 10 along x in local space.
    holder->transform()->SetPosition({10, 0, 0});
    auto* line = holder->AddComponent<Engine::LineRenderer>();
    // Two pieces of 2, the second turned right; a repeated point adds nothing.
    line->SetPositions({{0, 0, 0}, {0, 0, 2}, {0, 0, 2}, {2, 0, 2}});
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    struct Case {
        bool worldSpace;
        Engine::Vector3 offset;
    };
    for (const Case& c : {Case{true, {0, 0, 0}}, Case{false, {10, 0, 0}}}) {
        SCOPED_TRACE(c.worldSpace);
        line->useWorldSpace = c.worldSpace;
        // Asked for again in each round, after useWorldSpace has changed.
        const auto boxes = line->SegmentBoxes();
        ASSERT_EQ(boxes.size(), 2u);
        const Engine::Vector3 centers[] = {{0, 0, 1}, {1, 0, 2}};
        // The position along the line is measured by length, not by point number. The line is 4
        // long and the pieces have their middles at 1 and 3, so the widths are 0.2 + 0.25 * 0.4 =
        // 0.3 and 0.2 + 0.75 * 0.4 = 0.5.
        const float widths[] = {0.3f, 0.5f};  // a quarter and three quarters of the way
        const Engine::Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}};
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(Engine::Vector3::Distance(boxes[i].center, centers[i] + c.offset), 0.0f, 1e-5f) << i;
            EXPECT_NEAR(boxes[i].size.x, widths[i], 1e-5f);
            EXPECT_NEAR(boxes[i].size.y, widths[i], 1e-5f);
            EXPECT_NEAR(boxes[i].size.z, 2.0f, 1e-5f);
            // A box lies along its own Z axis: size.z is the length of the piece, and the rotation
            // must turn (0, 0, 1) into the direction of the piece.
            EXPECT_NEAR(Engine::Vector3::Distance(boxes[i].rotation * Engine::Vector3{0, 0, 1}, directions[i]), 0.0f, 1e-5f);
        }
        // Red falls from 1 to 0 and is at 0.75 a quarter of the way; blue rises from 0 to 1 and is
        // at 0.75 three quarters of the way.
        EXPECT_NEAR(boxes[0].color.r, 0.75f, 1e-5f);
        EXPECT_NEAR(boxes[1].color.b, 0.75f, 1e-5f);
    }
    // A loop closes back to the first point; one point or none draws nothing.
    line->useWorldSpace = true;
    line->loop = true;
    // The third box is the closing piece from (2, 0, 2) back to (0, 0, 0).
    EXPECT_EQ(line->SegmentBoxes().size(), 3u);
    // The loop is still on here: a single point closed onto itself has no length and gives no box
    // either.
    line->SetPositions({{1, 1, 1}});
    EXPECT_TRUE(line->SegmentBoxes().empty());
    // A vertical piece still gets a turn that runs along it.
    line->loop = false;
    // Straight up is the awkward direction for a rotation built from a forward and an up vector,
    // since the two are parallel and leave the sideways axis undefined.
    line->SetPositions({{0, 0, 0}, {0, 3, 0}});
    ASSERT_EQ(line->SegmentBoxes().size(), 1u);
    EXPECT_NEAR((line->SegmentBoxes()[0].rotation * Engine::Vector3{0, 0, 1}).y, 1.0f, 1e-5f);
    Engine::Runtime::Reset();
}

TEST_F(ParticleSystemTest, ParticlesLeaveTheirBirthPlaceAlongTheConeFallWithGravityAndFadeAtTheEnd) {
    ParticleSystem* s = System("Sparks", false);
    s->transform()->SetPosition({1, 2, 3});
    s->startSpeed = 2.0f;
    s->startSize = 0.25f;
    s->startLifetime = 1.0f;
    // Without an opening angle the particle leaves straight up the cone's axis, so x and z must
    // stay at the birth place and only y moves.
    s->coneAngle = 0.0f;
    s->gravityModifier = 1.0f;
    s->startColor = {1.0f, 0.5f, 0.25f, 1.0f};
    s->Play();
    // One frame makes 0.3125 of a particle, which is not yet a whole one.
    Frames(1);
    ASSERT_EQ(s->particleCount(), 0);
    Frames(3);  // ten a second: the first is born on the fourth frame
    ASSERT_EQ(s->particleCount(), 1);
    s->transform()->SetPosition({9, 9, 9});  // particles live in the world, not on the emitter
    // 16 frames after its birth on frame 4 the first particle is 0.5 s old, the age used below.
    Frames(16);
    auto particles = s->Particles();
    ASSERT_FALSE(particles.empty());
    const float age = 0.5f;
    EXPECT_NEAR(particles[0].position.x, 1.0f, 1e-5f);
    // 2 + 2 * 0.5 - 0.5 * 9.81 * 0.25 = 1.77375: the start height, plus the rise at the start
    // speed, minus the fall.
    EXPECT_NEAR(particles[0].position.y, 2.0f + 2.0f * age - 0.5f * 9.81f * age * age, 1e-4f);
    EXPECT_NEAR(particles[0].position.z, 3.0f, 1e-5f);
    EXPECT_EQ(particles[0].size, 0.25f);
    EXPECT_EQ(particles[0].color, s->startColor) << "full colour until the last 30% of its life";
    Frames(8);  // 0.75 s old
    // The lifetime is 1 s, so 0.25 of it is left and the fade covers the last 0.3: the alpha is
    // 0.25 / 0.3, about 0.833. The fade touches alpha only, so red stays at its start value.
    EXPECT_NEAR(s->Particles()[0].color.a, 0.25f / 0.3f, 1e-4f);
    EXPECT_EQ(s->Particles()[0].color.r, 1.0f);

    // The same settings draw the same particles; a cone and a disc spread them.
    ParticleSystem* a = System("A", false);
    ParticleSystem* b = System("B", false);
    for (ParticleSystem* p : {a, b}) {
        p->coneAngle = 40.0f;
        p->shapeRadius = 2.0f;
        p->Play();
    }
    Frames(32);
    const auto pa = a->Particles(), pb = b->Particles();
    ASSERT_EQ(pa.size(), pb.size());
    bool spread = false;
    for (std::size_t i = 0; i < pa.size(); ++i) {
        // Exact equality, without a tolerance: both systems have to run through the same sequence
        // of draws.
        EXPECT_EQ(pa[i].position, pb[i].position);
        // Distance from the axis: at most 2 from the disc at birth, plus up to 1 unit of travel of
        // which sin 40, about 0.643, goes sideways. Height is left out, so gravity does not matter
        // here.
        EXPECT_LE(std::hypot(pa[i].position.x, pa[i].position.z), 2.0f + 1.0f * std::sin(40.0f * 3.14159265f / 180.0f) + 1e-4f);
        // Guards the checks above, which would also hold if all particles sat at one point.
        if (std::abs(pa[i].position.x - pa[0].position.x) > 0.1f) spread = true;
    }
    EXPECT_TRUE(spread);
}

}  // namespace RenderData
}  // namespace
