// Camera projection: world, screen and viewport points and rays for perspective and
// orthographic cameras at two screen shapes, viewport rectangles, render-texture targets,
// and which camera is the main one.
#include <cmath>
#include <memory>
#include <string>

#include "engine/Device.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Engine::Camera;
using Engine::GameObject;
using Engine::Vector3;

// Drives a Camera through its conversions between world, screen and viewport and checks them in
// two ways: by going there and back, and against pixel positions worked out by hand. Screen points
// count pixels from the bottom left with y up, viewport points run from 0 to 1 across the camera's
// own rectangle, and in both z is the depth in front of the camera. The screen size comes from
// Device and has to be set before the pixel values mean anything. Other tests cover the choice of
// the main camera and a ray from a screen point into the physics scene.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public EngineTest::EngineFixture {
protected:
    // The default tag makes the camera a candidate for Camera::main(). It is placed at the origin
    // looking along +Z unless the test moves it.
    Camera* MakeCamera(std::string name = "Camera", std::string tag = "MainCamera") {
        GameObject* o = GameObject::Create(std::move(name));
        o->SetTag(std::move(tag));
        return o->AddComponent<Camera>();
    }
};

struct Shape {
    int width, height;
};

TEST_F(CameraTest, RoundTripsThroughTheScreenForBothKindsAndTwoShapes) {
    const Shape shapes[] = {{1920, 1080}, {1080, 1920}};
    // Given in camera space, so z is the expected depth. Some fall outside the picture: with the
    // portrait shape and a 50 degree view, depth 7 shows only about 1.84 to either side, and the
    // second point is at x 3. The conversions must carry on past the edges without clamping.
    const Vector3 points[] = {{0, 0, 10}, {3, -2, 7}, {-6, 4, 25}, {0.5f, 0.25f, 1.5f}, {20, 9, 60}};
    for (const Shape& shape : shapes)
        for (bool orthographic : {false, true}) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                         (orthographic ? " orthographic" : " perspective"));
            Engine::Device::SetScreen(shape.width, shape.height, 160);
            Camera* camera = MakeCamera();
            camera->orthographic = orthographic;
            camera->fieldOfView = 50;
            camera->orthographicSize = 8;
            camera->transform()->SetPosition({2, 10, -12});
            camera->transform()->SetEulerAngles({35, 20, 0});
            EXPECT_NEAR(camera->aspect(), static_cast<float>(shape.width) / static_cast<float>(shape.height), 1e-6f);
            for (Vector3 local : points) {
                Vector3 world = camera->transform()->TransformPoint(local);
                Vector3 screen = camera->WorldToScreenPoint(world);
                EXPECT_NEAR(screen.z, local.z, 1e-3f) << "z is the depth in front of the camera";
                // The way back works only because screen.z kept the depth; x and y alone would
                // describe a whole line of points.
                ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f, "back to the world");
                Engine::Ray ray = camera->ScreenPointToRay(screen);
                // Projects the point onto the ray to find how far along it lies. The ray starts on
                // the near plane and not at the camera, so this is not simply the distance from
                // the camera.
                float along = Vector3::Dot(world - ray.origin, ray.direction);
                EXPECT_GT(along, 0.0f);
                ExpectNear(ray.GetPoint(along), world, 2e-3f, "the ray passes through the point");
                Vector3 viewport = camera->WorldToViewportPoint(world);
                // Pixel values reach into the thousands and get a wider tolerance than viewport
                // values, which are around 1.
                ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f, "viewport to screen");
                ExpectNear(camera->ScreenToViewportPoint(screen), viewport, 1e-5f, "screen to viewport");
            }
            Engine::DestroyImmediate(camera->gameObject());
        }
}

TEST_F(CameraTest, ScreenEdgesFollowTheFieldOfViewAndTheOrthographicSize) {
    Engine::Device::SetScreen(1920, 1080, 160);
    Camera* camera = MakeCamera();  // at the origin, looking along +Z
    // With 90 degrees from bottom to top, the visible half height equals the depth, since tan 45
    // is 1.
    camera->fieldOfView = 90;
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {960, 540, 10}, 1e-3f, "centre");
    ExpectNear(camera->WorldToScreenPoint({0, 10, 10}), {960, 1080, 10}, 1e-2f, "top edge, y up");
    // The half width is the half height times the aspect, 10 * 16 / 9 or about 17.8 at depth 10.
    ExpectNear(camera->WorldToScreenPoint({-10 * 16.0f / 9.0f, -10, 10}), {0, 0, 10}, 1e-2f, "bottom-left origin");
    Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector2{960, 1080});
    // The near plane follows the same rule: its top edge is as high as the plane is far away.
    ExpectNear(ray.origin, {0, camera->nearClipPlane, camera->nearClipPlane}, 1e-5f, "starts on the near plane");
    ExpectNear(ray.direction, Vector3{0, 1, 1}.Normalized(), 1e-5f, "through the top edge");

    camera->orthographic = true;
    // This is half the visible height, so the top edge is at y 5 and the left edge at about x
    // -8.9. Depth no longer matters, as the points at z 3 and z 40 show.
    camera->orthographicSize = 5;
    ExpectNear(camera->WorldToScreenPoint({0, 5, 3}), {960, 1080, 3}, 1e-2f, "orthographic top edge");
    ExpectNear(camera->WorldToScreenPoint({-5 * 16.0f / 9.0f, 0, 40}), {0, 540, 40}, 1e-2f, "orthographic left edge");
    ray = camera->ScreenPointToRay(Engine::Vector2{0, 540});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-6f, "orthographic rays run along the view");
    ExpectNear(ray.origin, {-5 * 16.0f / 9.0f, 0, camera->nearClipPlane}, 1e-4f, "orthographic ray origin");
}

TEST_F(CameraTest, ViewportRectAndRenderTextureSetThePixelRectangle) {
    Engine::Device::SetScreen(1920, 1080, 160);
    Camera* camera = MakeCamera();
    // The rectangle is in fractions of the target: x, y, width, height. This is the right half of
    // the screen.
    camera->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(camera->pixelRect(), (Engine::Rect{960, 0, 960, 1080}));
    EXPECT_NEAR(camera->aspect(), 960.0f / 1080.0f, 1e-6f);
    ExpectNear(camera->ViewportToScreenPoint({0, 0, 1}), {960, 0, 1}, 1e-4f, "viewport origin");
    ExpectNear(camera->ViewportToScreenPoint({1, 1, 1}), {1920, 1080, 1}, 1e-4f, "viewport corner");
    // Viewport values are relative to the camera's rectangle while screen pixels count from the
    // whole screen: (1440 - 960) / 960 is 0.5 and 270 / 1080 is 0.25.
    ExpectNear(camera->ScreenToViewportPoint({1440, 270, 2}), {0.5f, 0.25f, 2}, 1e-6f, "back");

    // The texture's size now takes the place of the screen's, so half the height of 256 gives 128
    // rows and an aspect of 512 / 128.
    camera->targetTexture = std::make_shared<Engine::RenderTexture>(512, 256);
    camera->rect = {0, 0, 1, 0.5f};
    EXPECT_EQ(camera->pixelRect(), (Engine::Rect{0, 0, 512, 128}));
    EXPECT_EQ(camera->pixelWidth(), 512);
    EXPECT_EQ(camera->pixelHeight(), 128);
    EXPECT_NEAR(camera->aspect(), 4.0f, 1e-6f);
    // A set aspect overrides the one derived from the pixel rectangle until it is reset.
    camera->SetAspect(2.0f);
    EXPECT_NEAR(camera->aspect(), 2.0f, 1e-6f);
    camera->ResetAspect();
    EXPECT_NEAR(camera->aspect(), 4.0f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera("Other", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The tag is looked at when main() is asked, so a camera that was passed over becomes the main
    // one once it is tagged.
    other->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), other);
    first->SetEnabled(true);  // enabled again: now the last in order
    EXPECT_EQ(Camera::main(), other);
    // The two are Other and First; Second still sits on an inactive object.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    Engine::DestroyImmediate(other->gameObject());
    EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, ATapRayFindsTheTileUnderThePointer) {
    Engine::Device::SetScreen(1280, 720, 160);
    for (int x = 0; x < 5; ++x)
        for (int z = 0; z < 5; ++z) {
            GameObject* tile = GameObject::Create("Tile " + std::to_string(x) + "," + std::to_string(z));
            // A tile one unit high centred at -0.5 has its top at y 0, the plane that the screen
            // point below is taken from.
            tile->transform()->SetPosition({static_cast<float>(x), -0.5f, static_cast<float>(z)});
            tile->AddComponent<Engine::BoxCollider>();
        }
    Camera* camera = MakeCamera();
    camera->transform()->SetPosition({2, 8, -4});
    camera->transform()->LookAt(Vector3{2, 0, 2});
    // Stands in for a pointer position: the pixel that shows the middle of the top of tile 3,1.
    Vector3 screen = camera->WorldToScreenPoint({3, 0, 1});
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Tile 3,1");
    // Tiles are centred on whole numbers and reach half a unit to each side, so rounding a hit
    // point gives the tile's indices.
    EXPECT_EQ(Engine::Mathf::RoundToInt(hit.point.x), 3);
    EXPECT_EQ(Engine::Mathf::RoundToInt(hit.point.z), 1);
}

}  // namespace
