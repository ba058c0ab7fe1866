#pragma once
// Draws the render data with OpenGL 3.3 core: every camera's view of the active mesh
// renderers (one directional light and the scene look's three extra ones, ambient, distance
// and height fog, a fake point light, a baked shadow map of the materials, wind sway, cloud
// shadows, drifting sand and a projected grid), the recorded blits, then the canvases.
// Draws that share a mesh and a texture go out as one instanced call.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "engine/Math.h"
#include "engine/render/Mesh.h"

namespace Engine {
class Camera;
struct RenderTexture;
struct Texture;
}  // namespace Engine

namespace Engine::Backend::Sdl {

class TextRenderer;

class GlRenderer {
public:
    // Null with `error` when the shaders do not build.
    static std::unique_ptr<GlRenderer> Create(TextRenderer* text, std::string& error);
    ~GlRenderer();

    // One whole frame into the default framebuffer of that size.
    void DrawFrame(int width, int height);
    // How many draw calls the last frame's scene pass made (batches).
    int lastDrawCalls() const { return _drawCalls; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        Vector3 boundsMin, boundsMax;  // of the vertices, in the mesh's own space
    };
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    struct Instance {
        float model[16];
        float color[4];
        float ambient[4];
        float fakePosition[4];
        float fakeColor[4];
    };

    struct Draw {
        const GpuMesh* mesh;
        GLuint texture;
        GLuint shadow;  // the baked shadow map, 0 without
        bool transparent;
        float depth;  // of the object's origin along the view
        Instance instance;
        Vector4 grid, shadowColor;
        Vector2 crisp;
    };
    struct Batch {
        std::size_t first = 0, count = 0;
        float depth = 0;
    };

    GlRenderer() = default;
    bool Build(std::string& error);
    const GpuMesh* MeshFor(const MeshPtr& mesh);
    static bool RisesAboveGround(const GpuMesh& mesh, const Matrix4& model);
    GLuint TextureFor(const std::shared_ptr<Texture>& texture);
    GLuint LoadPng(const std::string& key);
    Target& TargetFor(const RenderTexture& texture);
    void DrawCamera(Camera& camera, int screenWidth, int screenHeight);
    void DrawBlits(int screenWidth, int screenHeight);
    // The live particles as billboards facing the camera (GlParticles.cpp).
    void DrawParticles(const Camera& camera, const Matrix4& viewProjection);
    bool BuildParticles();
    void ReleaseParticles();
    void DrawCanvases(int width, int height);
    void UseUiPrograms(int width, int height);
    // `copy`: the texture replaces what is there (a blit), else it is blended over it.
    void DrawUiQuad(const Vector3 corners[4], const float uv[4], GLuint texture, Color color, bool copy = false);

    TextRenderer* _text = nullptr;
    // The lit programs by their bits (1 textured, 2 shadowed, 4 projected) and where their
    // uniforms are, looked up once.
    struct LitUniforms {
        GLint viewProjection = -1, shadowPass = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1;
        GLint extraDirection = -1, extraColor = -1, lightingMultiply = -1;
        GLint fogMode = -1, fog = -1, fogColor = -1, fogFar = -1, heightFog = -1, fogUp = -1, fogDown = -1;
        GLint time = -1, wind = -1, windUV = -1, windVector = -1;
        GLint grid = -1, shadowColor = -1, shadowCrisp = -1;
        GLint cloudTint = -1, cloudUV = -1, sandTint = -1, sandUV = -1, sandSpeed = -1, sandRange = -1, gridColor = -1, gridUV = -1;
    };
    GLuint _lit[8] = {};
    LitUniforms _litAt[8];
    GLuint _uiProgram = 0, _uiPlainProgram = 0;
    GLint _uiColorAt[2] = {-1, -1};  // "uColor" of the plain and the textured UI program
    GLuint _uiCurrent = 0;
    GLuint _instanceBuffer = 0;
    GLuint _uiVao = 0, _uiVbo = 0;
    GLuint _white = 0;
    std::map<const Mesh*, GpuMesh> _meshes;
    std::vector<MeshPtr> _heldMeshes;  // keeps the keys of _meshes alive
    std::map<std::string, GLuint> _textures;  // by key; 0: missing (logged once)
    std::map<const RenderTexture*, Target> _targets;
    std::vector<std::shared_ptr<RenderTexture>> _heldTargets;
    int _drawCalls = 0;
    std::vector<Draw> _draws;
    std::vector<std::pair<const GpuMesh*, Instance>> _casters;
    std::vector<Batch> _batches;
    std::vector<Instance> _batch;
    GLuint _particleProgram = 0, _particleVao = 0, _particleQuad = 0, _particleBuffer = 0;
    bool _particleFailed = false;  // logged once, then no particles
};

}  // namespace Engine::Backend::Sdl
