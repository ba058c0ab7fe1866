// Built-in primitives, OBJ files and the mesh field of scene files.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneDocument.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Engine::Meshes;
using Engine::Vector3;

// Fixture that gives each test a private resource root under the temporary directory. The process
// id in its name keeps test processes that run side by side from sharing files. The previous root
// is saved before the switch and put back in TearDown, since Resources::Root() would otherwise
// carry over into whatever test runs next.
class MeshTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterEngineComponentTypes();
        _savedRoot = Engine::Resources::Root();
        _root = std::filesystem::temp_directory_path() / ("strata-mesh-" + std::to_string(::getpid()));
        // An earlier process with the same id may have left files here, and a stale Rock.obj or
        // None.obj would change what a key finds.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "Resources" / "Meshes");
        Engine::Resources::SetRoot(_root);
    }
    void TearDown() override {
        // The root is restored before the directory goes, so it does not point at a deleted path
        // in between.
        Engine::Resources::SetRoot(_savedRoot);
        std::filesystem::remove_all(_root);
        EngineFixture::TearDown();
    }
    // Makes the text available under the key "Meshes/" plus the name. The stream is a temporary
    // that closes at the end of the statement, so the file is complete on disk before the next
    // Meshes::Get.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_root / "Resources" / "Meshes" / (name + ".obj")) << text;
    }
    std::filesystem::path _root, _savedRoot;
};

TEST_F(MeshTest, PrimitivesAreUnitSizedClosedTriangleLists) {
    struct Case {
        const char* name;
        Vector3 min, max;
    } cases[] = {
        {"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
        {"Plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {"Cylinder", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        auto mesh = Meshes::Get(c.name);
        ASSERT_NE(mesh, nullptr) << c.name;
        // Compares pointers, not contents: a second request must hand out the same mesh object.
        EXPECT_EQ(mesh, Meshes::Get(c.name)) << "shared";
        ASSERT_FALSE(mesh->indices.empty()) << c.name;
        EXPECT_EQ(mesh->indices.size() % 3, 0u) << c.name;
        // The bounds start inside out, so the first vertex replaces both. A mesh without vertices
        // would keep them at plus and minus 1e9 and fail the bounds check.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const auto& v : mesh->vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
            EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f) << c.name;
        }
        for (int axis = 0; axis < 3; ++axis) {
            // Indexing from x reaches y and z as l[1] and l[2], which relies on Vector3 keeping
            // its three floats in a row.
            const float* l = &lo.x;
            const float* h = &hi.x;
            EXPECT_NEAR(l[axis], (&c.min.x)[axis], 1e-4f) << c.name << " axis " << axis;
            EXPECT_NEAR(h[axis], (&c.max.x)[axis], 1e-4f) << c.name << " axis " << axis;
        }
        // An assertion that ends the test, because the triangle loop below uses these indices on
        // the vertex list unchecked.
        for (auto i : mesh->indices) ASSERT_LT(i, mesh->vertices.size()) << c.name;
        // Every triangle's front (counter-clockwise on screen, which the renderer keeps when it
        // culls back faces) faces where its normals point.
        int backwards = 0;
        for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            const auto& a = mesh->vertices[mesh->indices[t]];
            const auto& b = mesh->vertices[mesh->indices[t + 1]];
            const auto& d = mesh->vertices[mesh->indices[t + 2]];
            // The sign is flipped because clockwise and counter-clockwise swap in a space mirrored
            // along Z. For the corners (0,0,0), (1,0,0), (1,0,1) the cross product is (0,-1,0), so
            // the front is (0,1,0), which is up.
            Vector3 front = -Vector3::Cross(b.position - a.position, d.position - a.position);
            // A triangle with no area has no front and counts as backwards too. The three normals
            // are summed so that a curved side is judged by its average direction.
            if (front.Magnitude() < 1e-6f || Vector3::Dot(front, a.normal + b.normal + d.normal) <= 0) ++backwards;
        }
        EXPECT_EQ(backwards, 0) << c.name;
    }
    // The plane faces up, the quad towards -Z (the camera of an untouched scene).
    EXPECT_EQ(Meshes::Get("Plane")->vertices[0].normal, (Vector3{0, 1, 0}));
    EXPECT_EQ(Meshes::Get("Quad")->vertices[0].normal, (Vector3{0, 0, -1}));
}

TEST_F(MeshTest, ObjFilesReadPolygonsIndicesAndMissingNormals) {
    // Negative indices count back from the newest vertex: after four v lines, -4 -3 -1 mean
    // vertices 1, 2 and 4. The second face gives neither uv nor normal.
    Write("Rock", "# a square and a triangle\n"
                  "o rock\nv 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nvt 0 0\nvt 1 1\nvn 0 1 0\n"
                  "f 1/1/1 2/2/1 3/2/1 4/1/1\n"
                  "f -4 -3 -1\n");
    auto mesh = Meshes::Get("Meshes/Rock");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->key, "Meshes/Rock");
    // Four corners from the square plus three from the triangle. The triangle's positions also
    // occur in the square, but its corners carry another normal and so need vertices of their own.
    ASSERT_EQ(mesh->vertices.size(), 7u);
    // The square is cut as a fan around its first corner: 0 1 2, then 0 2 3.
    EXPECT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
    EXPECT_EQ(mesh->vertices[1].uv, (Engine::Vector2{1, 1}));
    // Right-handed files come in mirrored along Z.
    EXPECT_EQ(mesh->vertices[2].position, (Vector3{1, 0, -1}));
    // The triangle without normals gets its face's: counter-clockwise seen from below in the
    // file, so it faces down.
    EXPECT_EQ(mesh->vertices[4].normal, (Vector3{0, -1, 0}));
}

TEST_F(MeshTest, MissingOrMalformedMeshesLogOneErrorNamingThemAndGiveNothing) {
    Write("Bad", "v 0 0 0\nv 1 0 0\nf 1 2 9\n");
    Write("Short", "v 0 0 0\nv 1 zero 0\n");
    struct Case {
        const char* key;
        const char* error;
    } cases[] = {
        {"Meshes/None", "no built-in mesh or file Resources/Meshes/None.obj"},
        {"Meshes/Bad", "line 3: bad index '9'"},
        {"Meshes/Short", "line 2: 'zero' is not a number"},
        {"../outside", "refused"},
    };
    for (const auto& c : cases) {
        EngineTest::LogCapture errors(Engine::LogType::Error);
        EXPECT_EQ(Meshes::Get(c.key), nullptr) << c.key;
        // The failing key is asked for twice on purpose: the count below must still be one, so the
        // repeat may not log again.
        EXPECT_EQ(Meshes::Get(c.key), nullptr) << c.key;
        ASSERT_FALSE(errors.lines.empty()) << c.key;
        EXPECT_EQ(std::count_if(errors.lines.begin(), errors.lines.end(),
                                [&](const std::string& l) { return l.find(c.key) != std::string::npos; }),
                  1)
            << c.key;
        // The count only looks at lines that contain the key; the reason for the failure must
        // stand in the last line logged.
        EXPECT_NE(errors.lines.back().find(c.error), std::string::npos) << errors.lines.back();
    }
}

// Checks the stored name only; the mesh itself is not looked up here.
TEST_F(MeshTest, SceneFilesNameTheMeshOfAFilter) {
    auto document = Engine::SceneDocument::Parse(
        R"({"objects": [{"id": 1, "components": [{"type": "Engine.MeshFilter", "fields": {"mesh": "Cylinder"}}]}]})", "t.json");
    Engine::ObjectBatch batch;
    auto result = Engine::SceneBuilder::Build(document, batch, *scene);
    batch.Activate();
    auto* filter = result.roots.at(0)->GetComponent<Engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->mesh, "Cylinder");
}

}  // namespace
