/*
 * Draws a whole frame with OpenGL: the cameras, those that render into textures first, then the
 * recorded blits, then the canvases on top. For each camera the scene is gathered into draw
 * records, sorted and grouped into instanced batches, followed by the flattened shadows of a bake
 * and the particles. Meshes, textures and render targets are uploaded on first use and cached,
 * with shared pointers held so that a cached address stays valid. The passes share GL state, so
 * each one leaves depth writing, culling, scissor and blending as the next expects them.
 */
#include "engine/backend/sdl/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <cmath>
#include <tuple>

#include <stb/stb_image.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLook.h"
#include "engine/render/Shader.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Engine::Backend::Sdl {

namespace {

// Lit and fogged per vertex: the shapes are flat-faced, so this looks the same as per pixel
// and leaves a software renderer's fragments little to do. Untextured draws (nearly all) get a
// program whose fragments only write the interpolated colour; TEXTURED adds the texture fetch,
// SHADOWED the baked shadow map projected on the ground plane (x, z), PROJECTED the scene
// look's layers projected the same way (cloud shadows, drifting sand, the grid).
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iAmbient;  // w: how much the wind sways it
layout(location = 9) in vec4 iFakePosition;  // w: range, 0 without a fake light
layout(location = 10) in vec4 iFakeColor;
uniform mat4 uViewProjection;
uniform int uShadowPass;  // 1: onto the ground plane along the light, black (the shadows of a bake)
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uExtraDirection[3];  // toward the counter and the two additional lights
uniform vec3 uExtraColor[3];  // black where a light is not set
uniform float uLightingMultiply;
uniform int uFogMode;
uniform vec3 uFog;
uniform vec4 uFogColor;
uniform vec4 uFogFar;
uniform vec3 uHeightFog;  // lower and upper height, power; no height fog when upper <= lower
uniform vec4 uFogUp;
uniform vec4 uFogDown;
uniform float uTime;
uniform int uWind;
uniform sampler2D uWindTexture;
uniform vec4 uWindUV;  // xy: scale, zw: drift per second
uniform vec3 uWindVector;
out vec4 vColor;
#if defined(TEXTURED) || defined(SHADOWED) || defined(PROJECTED)
out vec4 vFog;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#if defined(SHADOWED) || defined(PROJECTED)
out vec2 vGround;
#endif
#ifdef PROJECTED
out float vUp;
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    if (uWind == 1 && iAmbient.w > 0.0) {
        // What stands above the object's origin sways, the more the higher.
        float above = max(world.y - iModel[3].y, 0.0);
        float gust = textureLod(uWindTexture, world.xz * uWindUV.xy + uWindUV.zw * uTime, 0.0).r * 2.0 - 1.0;
        world.xyz += uWindVector * (gust * above * iAmbient.w);
    }
    if (uShadowPass == 1) {
        // What lies below the ground stays where it is; what rises above it falls along the light.
        world.xz -= uLightDirection.xz / uLightDirection.y * max(world.y, 0.0);
        world.y = 0.002;
    }
    gl_Position = uViewProjection * world;
    vec3 n = normalize(mat3(iModel) * aNormal);
    vec3 light = iAmbient.rgb + uLightColor * max(dot(n, -uLightDirection), 0.0);
    for (int k = 0; k < 3; ++k) light += uExtraColor[k] * max(dot(n, uExtraDirection[k]), 0.0);
    vec3 lit = iColor.rgb * light;
    if (iFakePosition.w > 0.0) {
        float near = clamp(1.0 - length(world.xyz - iFakePosition.xyz) / iFakePosition.w, 0.0, 1.0);
        lit += iColor.rgb * iFakeColor.rgb * near * near;
    }
    lit *= uLightingMultiply;
    if (uShadowPass == 1) lit = vec3(0.0);
    float d = length(world.xyz - uCameraPosition);
    float keep = 1.0;
    float distant = 1.0;  // how far into the distance fog's interval, 1 without that fog
    vec3 fog = uFogColor.rgb;
    if (uFogMode == 1) keep = clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
    else if (uFogMode == 2) keep = exp(-uFog.z * d);
    else if (uFogMode == 3) keep = exp(-pow(uFog.z * d, 2.0));
    else if (uFogMode == 4) {
        // From the close colour to the far one over the interval; alpha is how much fog.
        float t = pow(clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0), max(uFog.z, 0.0001));
        vec4 c = mix(uFogColor, uFogFar, t);
        fog = c.rgb;
        keep = 1.0 - c.a * t;
        distant = t;
    }
    if (uHeightFog.y > uHeightFog.x && uShadowPass == 0) {
        // Thickest at the lower height, gone at the upper, and only as far off as the distance
        // fog has come, so what is near stays clear; laid over the distance fog.
        float h = clamp((world.y - uHeightFog.x) / (uHeightFog.y - uHeightFog.x), 0.0, 1.0);
        vec4 c = mix(uFogDown, uFogUp, h);
        float thick = c.a * pow(1.0 - h, max(uHeightFog.z, 0.0001)) * distant;
        float kept = keep * (1.0 - thick);
        fog = kept < 1.0 ? ((1.0 - thick) * (1.0 - keep) * fog + thick * c.rgb) / (1.0 - kept) : fog;
        keep = kept;
    }
#if defined(TEXTURED) || defined(SHADOWED) || defined(PROJECTED)
    vColor = vec4(lit, iColor.a);
    vFog = vec4(fog, keep);
#else
    vColor = vec4(mix(fog, lit, keep), iColor.a);
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
#if defined(SHADOWED) || defined(PROJECTED)
    vGround = world.xz;
#endif
#ifdef PROJECTED
    vUp = max(n.y, 0.0);
#endif
}
)";

// Has to be compiled with the same prelude as the vertex stage, or the inputs and outputs do not
// match. With any define set, fog is mixed in last, so shadows, clouds, sand and grid fade into it
// with the surface; vFog.a is the share of the surface that stays visible. Without defines the
// vertex stage has already mixed the fog. Ground outside the shadow map's 0 to 1 square is left
// unshadowed.
const char* const kLitFragment = R"(
in vec4 vColor;
#if defined(TEXTURED) || defined(SHADOWED) || defined(PROJECTED)
in vec4 vFog;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if defined(SHADOWED) || defined(PROJECTED)
in vec2 vGround;
#endif
#ifdef SHADOWED
uniform sampler2D uShadow;
uniform vec4 uGrid;  // xy: scale, zw: offset of x and z
uniform vec4 uShadowColor;
uniform vec2 uShadowCrisp;
#endif
#ifdef PROJECTED
in float vUp;
uniform float uTime;
// Layers that are off sample the white texel with a strength of 0.
uniform sampler2D uCloudTexture;
uniform vec4 uCloudTint;  // alpha: how dark a full cloud's shadow is
uniform vec4 uCloudUV;  // xy: scale, zw: drift per second
uniform sampler2D uSandTexture;
uniform vec4 uSandTint;  // alpha: how much sand covers the upward faces
uniform vec4 uSandUV;  // xy: first scale, zw: second scale
uniform vec4 uSandSpeed;  // xy: drift of the first, zw: of the second
uniform vec2 uSandRange;  // how far the first sample distorts the second
uniform sampler2D uGridTexture;
uniform vec4 uGridColor;  // painted where the grid texture's alpha is, on upward faces
uniform vec4 uGridUV;  // xy: scale, zw: offset of x and z
#endif
out vec4 fragColor;
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
#ifdef SHADOWED
    vec2 uv = (vGround + uGrid.zw) * uGrid.xy;
    if (uv.x >= 0.0 && uv.y >= 0.0 && uv.x <= 1.0 && uv.y <= 1.0) {
        float light = smoothstep(uShadowCrisp.x, max(uShadowCrisp.y, uShadowCrisp.x + 0.0001), texture(uShadow, uv).r);
        base.rgb *= mix(uShadowColor.rgb, vec3(1.0), light);
    }
#endif
#ifdef PROJECTED
    float cloud = texture(uCloudTexture, vGround * uCloudUV.xy + uCloudUV.zw * uTime).r;
    base.rgb *= mix(vec3(1.0), uCloudTint.rgb, uCloudTint.a * cloud);
    float drift = texture(uSandTexture, vGround * uSandUV.xy + uSandSpeed.xy * uTime).r;
    vec2 sandAt = vGround * uSandUV.zw + uSandSpeed.zw * uTime + (drift - 0.5) * (uSandRange.y - uSandRange.x);
    float sand = texture(uSandTexture, sandAt).r * drift;
    base.rgb = mix(base.rgb, uSandTint.rgb, clamp(uSandTint.a * sand * vUp, 0.0, 1.0));
    float line = texture(uGridTexture, (vGround + uGridUV.zw) * uGridUV.xy).a;
    base.rgb *= mix(vec3(1.0), uGridColor.rgb, uGridColor.a * line * vUp);
#endif
#if defined(TEXTURED) || defined(SHADOWED) || defined(PROJECTED)
    fragColor = vec4(mix(vFog.rgb, base.rgb, vFog.a), base.a);
#else
    fragColor = base;
#endif
}
)";

// Plain-colour panels (no TEXTURED) skip the texel fetch.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
#ifdef TEXTURED
    vUv = aUv;
#endif
}
)";

// The textured and plain variants differ only in the texel fetch. DrawUiQuad picks between them
// and sets the colour through the matching entry of _uiColorAt.
const char* const kUiFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
void main() { fragColor = uColor * texture(uTexture, vUv); }
#else
void main() { fragColor = uColor; }
#endif
)";

// The version directive has to come before any other code, so it sits in the prelude and the
// shader sources carry none.
const char* const kPlain = "#version 330 core\n";
const char* const kTextured = "#version 330 core\n#define TEXTURED 1\n";
// By the lit program's bits: 1 textured, 2 shadowed, 4 projected.
const char* const kLitPreludes[8] = {
    kPlain,
    kTextured,
    "#version 330 core\n#define SHADOWED 1\n",
    "#version 330 core\n#define TEXTURED 1\n#define SHADOWED 1\n",
    "#version 330 core\n#define PROJECTED 1\n",
    "#version 330 core\n#define TEXTURED 1\n#define PROJECTED 1\n",
    "#version 330 core\n#define SHADOWED 1\n#define PROJECTED 1\n",
    "#version 330 core\n#define TEXTURED 1\n#define SHADOWED 1\n#define PROJECTED 1\n",
};

// Camera space looks down +Z with Y up, as the world does; clip space keeps that handedness.
Matrix4 projection(const Camera& camera) {
    // Entries not written below keep the default of Matrix4. The orthographic branch relies on
    // that default being 1 at (3, 3), while the perspective branch sets it to 0 itself.
    Matrix4 p;
    float aspect = camera.aspect() > 0 ? camera.aspect() : 1.0f;
    float n = camera.nearClipPlane, f = camera.farClipPlane;
    // Equal planes would divide by zero below, and swapped ones would turn the depth range round.
    if (f <= n) f = n + 1;
    if (camera.orthographic) {
        // The size is half the height of the view. With size 5 and aspect 2, x from -10 to 10 and
        // y from -5 to 5 fill clip space, and depth maps the near plane to -1 and the far plane to
        // 1.
        float size = camera.orthographicSize > 0 ? camera.orthographicSize : 1.0f;
        p.At(0, 0) = 1.0f / (size * aspect);
        p.At(1, 1) = 1.0f / size;
        p.At(2, 2) = 2.0f / (f - n);
        p.At(2, 3) = -(f + n) / (f - n);
        return p;
    }
    // The field of view is the vertical angle in degrees. At 90 the half angle is 45 and t is 1,
    // so a point as high as it is far away lands on the top edge.
    float t = 1.0f / std::tan(camera.fieldOfView * Mathf::Deg2Rad / 2);
    p.At(0, 0) = t / aspect;
    p.At(1, 1) = t;
    p.At(2, 2) = (f + n) / (f - n);
    p.At(2, 3) = -2 * f * n / (f - n);
    // Clip w takes the camera-space z, and the divide by it makes the perspective. At z = n the
    // third row gives -n, so depth is -1; at z = f it gives f, so depth is 1.
    p.At(3, 2) = 1;
    p.At(3, 3) = 0;
    return p;
}

// The inverse of the camera's placement, taken with a scale of one so that a scaled camera object
// does not stretch the picture.
Matrix4 view(const Camera& camera) {
    const Transform* t = camera.transform();
    return Matrix4::TRS(t->position(), t->rotation(), Vector3::One()).Inverse();
}

// A material property, else the global of that name. Objects switched off through their
// material's "_ActiveState" (a hidden room's) show dimmed.
Color colorOf(const Material* material) {
    // The base colour is white when neither the material nor the globals set one. The adjustments
    // below multiply onto it one after another, so a dimmed object with a tint gets both.
    Color c = Color::White();
    if (material && material->HasProperty("_Color")) c = material->GetColor("_Color");
    else if (Shader::HasGlobal("_Color")) c = Shader::GetGlobalColor("_Color");
    if (material && material->HasProperty("_ActiveState") && material->GetInt("_ActiveState") == 0)
        c = Color{c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, c.a};
    // A room material's base tint and lighting multiplier scale its colour.
    if (material && material->HasProperty("_BaseTint")) {
        // Only red, green and blue are scaled. Alpha stays as it was, because DrawCamera decides
        // by it whether the draw is see-through.
        Color tint = material->GetColor("_BaseTint");
        c = Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
    }
    if (material && material->HasProperty("_LightingMultiply")) {
        // This factor is per material and comes on top of the scene-wide uLightingMultiply in the
        // shader.
        float k = material->GetFloat("_LightingMultiply");
        c = Color{c.r * k, c.g * k, c.b * k, c.a};
    }
    return c;
}
// A material that has "_MainTex" settles the matter, whatever the property holds; the global is
// asked only when the property is absent.
std::shared_ptr<Texture> textureOf(const Material* material) {
    if (material && material->HasProperty("_MainTex")) return material->GetTexture("_MainTex");
    return Shader::GetGlobalTexture("_MainTex");
}

}  // namespace

// Only what rises above the ground plane (y 0) casts a shadow onto it.
bool GlRenderer::RisesAboveGround(const GpuMesh& mesh, const Matrix4& model) {
    // Tests the eight corners of the mesh's bounds in world space, since a rotated object can rise
    // at any of them. The small threshold leaves out flat things lying on the ground.
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks the maximum on one axis: corner 5, binary 101, is
        // maximum x, minimum y, maximum z.
        Vector3 p{corner & 1 ? mesh.boundsMax.x : mesh.boundsMin.x, corner & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                  corner & 4 ? mesh.boundsMax.z : mesh.boundsMin.z};
        if (model.MultiplyPoint(p).y > 0.01f) return true;
    }
    return false;
}

namespace {

// Visits a parent before its children. An object that is switched off or marked for destruction
// hides its whole branch, so the visitor need not check the parents.
template <class F>
void forEachActiveObject(GameObject* object, const F& visit) {
    if (!object->activeSelf() || object->IsMarkedForDestroy()) return;
    visit(*object);
    for (Transform* child : object->transform()->Children()) forEachActiveObject(child->gameObject(), visit);
}

template <class F>
void forEachActiveObject(const F& visit) {
    for (Scene* scene : Scene::All())
        for (GameObject* root : scene->GetRootGameObjects()) forEachActiveObject(root, visit);
}

float groupAlpha(const GameObject& object) {
    float alpha = 1;
    for (Transform* t = object.transform(); t != nullptr; t = t->parent())
        for (auto* group : t->gameObject()->GetComponents<CanvasGroup>())
            if (group->isActiveAndEnabled()) alpha *= group->alpha;
    return alpha;
}

}  // namespace

// On failure the partly built renderer is destroyed here, so the destructor has to cope with names
// that were never generated. The text renderer may be null; text graphics are then skipped.
std::unique_ptr<GlRenderer> GlRenderer::Create(TextRenderer* text, std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->_text = text;
    if (!r->Build(error)) return nullptr;
    return r;
}

// Needs a current GL context. It compiles every variant up front, so a shader error shows at
// creation and not in the middle of a frame.
bool GlRenderer::Build(std::string& error) {
    // The index is the set of features DrawCamera asks for: 1 textured, 2 shadowed, 4 projected.
    // It has to agree with the order of kLitPreludes.
    for (int bits = 0; bits < 8; ++bits) {
        GLuint program = _lit[bits] = LinkProgram(kLitPreludes[bits], kLitVertex, kLitFragment, error);
        if (!program) return false;
        // A uniform that a variant does not contain gets location -1, and GL ignores writes to -1.
        // That is why the same table can be filled and used for all eight programs without checks.
        auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
        LitUniforms& u = _litAt[bits];
        u.viewProjection = at("uViewProjection"), u.shadowPass = at("uShadowPass"), u.cameraPosition = at("uCameraPosition");
        u.lightDirection = at("uLightDirection"), u.lightColor = at("uLightColor");
        u.extraDirection = at("uExtraDirection"), u.extraColor = at("uExtraColor"), u.lightingMultiply = at("uLightingMultiply");
        u.fogMode = at("uFogMode"), u.fog = at("uFog"), u.fogColor = at("uFogColor"), u.fogFar = at("uFogFar");
        u.heightFog = at("uHeightFog"), u.fogUp = at("uFogUp"), u.fogDown = at("uFogDown");
        u.time = at("uTime"), u.wind = at("uWind"), u.windUV = at("uWindUV"), u.windVector = at("uWindVector");
        u.grid = at("uGrid"), u.shadowColor = at("uShadowColor"), u.shadowCrisp = at("uShadowCrisp");
        u.cloudTint = at("uCloudTint"), u.cloudUV = at("uCloudUV"), u.sandTint = at("uSandTint"), u.sandUV = at("uSandUV");
        u.sandSpeed = at("uSandSpeed"), u.sandRange = at("uSandRange"), u.gridColor = at("uGridColor"), u.gridUV = at("uGridUV");
        // Sampler uniforms are set on the program in use and stay with it, so the unit numbers are
        // given once here. DrawCamera binds by the same numbers: 0 the surface texture, 1 the
        // shadow map, 2 wind, 3 clouds, 4 sand, 5 grid.
        glUseProgram(program);
        const char* samplers[] = {"uTexture", "uShadow", "uWindTexture", "uCloudTexture", "uSandTexture", "uGridTexture"};
        for (int unit = 0; unit < 6; ++unit) glUniform1i(at(samplers[unit]), unit);
    }
    glUseProgram(0);
    _uiProgram = LinkProgram(kTextured, kUiVertex, kUiFragment, error);
    if (!_uiProgram) return false;
    _uiPlainProgram = LinkProgram(kPlain, kUiVertex, kUiFragment, error);
    if (!_uiPlainProgram) return false;
    // Has to exist before the first MeshFor call, because each mesh's vertex array records this
    // buffer for its instance attributes.
    glGenBuffers(1, &_instanceBuffer);
    glGenVertexArrays(1, &_uiVao);
    glGenBuffers(1, &_uiVbo);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    // Room for four vertices of four floats, position then uv. DrawUiQuad only overwrites the
    // contents and never enlarges the buffer.
    glBufferData(GL_ARRAY_BUFFER, sizeof(float) * 16, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    // Untextured draws sample one white texel.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and this texture has only one level; without
    // the change it would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// The GL context has to be current still, since every line below deletes GL objects.
GlRenderer::~GlRenderer() {
    for (auto& [mesh, gpu] : _meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    for (auto& [key, texture] : _textures)
        if (texture) glDeleteTextures(1, &texture);
    for (auto& [rt, target] : _targets) {
        glDeleteFramebuffers(1, &target.fbo);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depth);
    }
    ReleaseParticles();
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_uiVbo);
    glDeleteVertexArrays(1, &_uiVao);
    for (GLuint program : _lit) glDeleteProgram(program);
    glDeleteProgram(_uiProgram);
    glDeleteProgram(_uiPlainProgram);
}

// Uploads a mesh the first time it is asked for and finds it by address afterwards, so later edits
// of its vertices are not picked up. DrawCamera keeps the returned pointers while it asks for
// further meshes, so the container must not move its elements when it grows.
const GlRenderer::GpuMesh* GlRenderer::MeshFor(const MeshPtr& mesh) {
    if (auto it = _meshes.find(mesh.get()); it != _meshes.end()) return &it->second;
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(MeshVertex)), mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The vertex array remembers the index buffer bound while it is itself bound, so this has to
    // happen before the array is released. Drawing then needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(), GL_STATIC_DRAW);
    // Per-instance model matrix (four columns) and colour.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // A mat4 attribute takes four locations, one per column, here 3 to 6. Column 2 sits at
    // location 5, 32 bytes into the model matrix.
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(GLuint(3 + column));
        glVertexAttribPointer(GLuint(3 + column), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(float) * 4 * std::size_t(column)));
        glVertexAttribDivisor(GLuint(3 + column), 1);
    }
    // In the order of locations 7 to 10 of the lit vertex shader; each is four floats.
    const std::size_t perInstance[] = {offsetof(Instance, color), offsetof(Instance, ambient), offsetof(Instance, fakePosition),
                                       offsetof(Instance, fakeColor)};
    for (GLuint k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(7 + k);
        glVertexAttribPointer(7 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(perInstance[k]));
        glVertexAttribDivisor(7 + k, 1);
    }
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(mesh->indices.size());
    // The bounds start from the first vertex, which an empty mesh does not have. They are in the
    // mesh's own space and serve RisesAboveGround.
    if (!mesh->vertices.empty()) {
        gpu.boundsMin = gpu.boundsMax = mesh->vertices.front().position;
        for (const MeshVertex& v : mesh->vertices) {
            gpu.boundsMin = {std::min(gpu.boundsMin.x, v.position.x), std::min(gpu.boundsMin.y, v.position.y), std::min(gpu.boundsMin.z, v.position.z)};
            gpu.boundsMax = {std::max(gpu.boundsMax.x, v.position.x), std::max(gpu.boundsMax.y, v.position.y), std::max(gpu.boundsMax.z, v.position.z)};
        }
    }
    // The cache key is a bare address. Holding the pointer keeps the mesh alive, so no other mesh
    // can take that address and be mistaken for this one.
    _heldMeshes.push_back(mesh);
    return &_meshes.emplace(mesh.get(), gpu).first->second;
}

// Loads a PNG from the resources once per key. A failure is cached as 0 as well, so a missing file
// is looked for and logged only the first time.
GLuint GlRenderer::LoadPng(const std::string& key) {
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    GLuint texture = 0;
    // A key that IsSafeKey refuses never reaches the file lookup and is reported like a missing
    // file.
    auto path = Resources::IsSafeKey(key) ? Resources::FindResource(key + ".png") : std::nullopt;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file has, which is what the copy and
    // the upload below count on.
    unsigned char* pixels = path ? stbi_load(path->string().c_str(), &w, &h, &channels, 4) : nullptr;
    if (pixels == nullptr) {
        Log::Error("Missing texture \"" + key + "\": " +
                   (path ? std::string("unreadable PNG ") + path->string() : "no file Resources/" + key + ".png"));
    } else {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // PNG rows run top down; texture coordinates run bottom up.
        std::vector<unsigned char> flipped(std::size_t(w) * std::size_t(h) * 4);
        // Row y of the result comes from row h - 1 - y of the file: with 3 rows, row 0 takes row 2
        // and row 1 stays in the middle.
        for (int y = 0; y < h; ++y)
            std::copy_n(pixels + std::size_t(h - 1 - y) * std::size_t(w) * 4, std::size_t(w) * 4, flipped.data() + std::size_t(y) * std::size_t(w) * 4);
        stbi_image_free(pixels);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        // The minifying filter set next reads the mipmaps, so they have to be made from the
        // uploaded picture.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    _textures.emplace(key, texture);
    return texture;
}

// Gives the framebuffer of a render texture, made on first use and resized when the texture's size
// has changed. Entries are found by address, so callers that draw into one also keep its pointer
// in _heldTargets.
GlRenderer::Target& GlRenderer::TargetFor(const RenderTexture& texture) {
    Target& target = _targets[&texture];
    // A size of zero or less becomes 1, since an attachment without area would leave the
    // framebuffer incomplete.
    int w = std::max(1, texture.width), h = std::max(1, texture.height);
    if (target.fbo != 0 && target.width == w && target.height == h) return target;
    // Names are generated only once. A resize gives the same texture and depth buffer new storage,
    // so their names stay valid, but the old picture is gone.
    if (target.fbo == 0) {
        glGenFramebuffers(1, &target.fbo);
        glGenTextures(1, &target.color);
        glGenRenderbuffers(1, &target.depth);
    }
    target.width = w;
    target.height = h;
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    // Building ends with the default framebuffer bound; a caller binds the target it wants after
    // this returns.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return target;
}

// Resolves an engine texture to a GL name, or 0 when there is none. Render targets are tried
// first, by identity and then by name, because a picture drawn by a camera has to win over a file
// of the same key.
GLuint GlRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) return 0;
    // A render texture some camera or blit draws into samples as that picture.
    // Materials in scene files name it by its key.
    for (const auto& held : _heldTargets)
        if (static_cast<const Texture*>(held.get()) == texture.get() ||
            (!texture->name.empty() && (texture->name == held->assetKey || texture->name == held->name)))
            return TargetFor(*held).color;
    // The asset key is preferred and the texture's own name is the fallback; with neither there is
    // nothing to load.
    std::string key = TextureAssets::KeyOf(texture.get());
    if (key.empty()) key = texture->name;
    if (key.empty()) return 0;
    return LoadPng(key);
}

// Draws one frame into the default framebuffer at the given pixel size. The draw call count starts
// again here and is raised by each pass.
void GlRenderer::DrawFrame(int width, int height) {
    _drawCalls = 0;
    // Cameras that draw into textures go first, so screen cameras see this frame's pictures.
    std::vector<Camera*> cameras = Camera::allCameras();
    // Black where no camera draws; a camera over the whole screen clears it anyway.
    bool covered = std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) {
        // Only a single camera that fills the window counts. Two halves side by side do not pass
        // this test, and the clear below is then merely redundant.
        return !c->targetTexture && c->rect.x <= 0 && c->rect.y <= 0 && c->rect.x + c->rect.width >= 1 &&
               c->rect.y + c->rect.height >= 1;
    });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // The scissor box limits clears too, so one left on would leave part of the window uncleared.
    glDisable(GL_SCISSOR_TEST);
    if (!covered) {
        glClearColor(0, 0, 0, 1);
        glClearDepth(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Among cameras of the same kind the lower depth draws first, so higher ones land on top.
    // Cameras of equal depth keep the order of the list.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    for (Camera* camera : cameras) DrawCamera(*camera, width, height);
    // After the cameras, so a blit copies what they drew in this frame and not in the last one.
    DrawBlits(width, height);
    // The last camera or blit may have left a texture's framebuffer and a smaller viewport behind.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    DrawCanvases(width, height);
    // Comes after the canvases, the last place in the frame that draws the text renderer's
    // pictures.
    if (_text) _text->EndFrame();
}

// Renders one camera's view into its target texture, or into the window when it has none. It
// gathers draws, sorts and batches them, sends them, then adds bake shadows and particles. It ends
// with depth test, culling and scissor off and blending on, as the blits and canvases need.
void GlRenderer::DrawCamera(Camera& camera, int screenWidth, int screenHeight) {
    int targetWidth = screenWidth, targetHeight = screenHeight;
    if (camera.targetTexture) {
        Target& target = TargetFor(*camera.targetTexture);
        // Once held, the texture can be found by TextureFor, which lets materials and blits sample
        // it by name. The search keeps it from being added again each frame.
        if (std::find(_heldTargets.begin(), _heldTargets.end(), camera.targetTexture) == _heldTargets.end())
            _heldTargets.push_back(camera.targetTexture);
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        targetWidth = target.width;
        targetHeight = target.height;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    Rect r = camera.rect;
    // The camera's rectangle is in fractions of the target. On a target 1280 wide, x 0.25 and
    // width 0.5 give pixels 320 to 960.
    int x = int(std::lround(std::clamp(r.x, 0.0f, 1.0f) * float(targetWidth)));
    int y = int(std::lround(std::clamp(r.y, 0.0f, 1.0f) * float(targetHeight)));
    int w = int(std::lround(std::clamp(r.width, 0.0f, 1.0f) * float(targetWidth)));
    int h = int(std::lround(std::clamp(r.height, 0.0f, 1.0f) * float(targetHeight)));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // A clear limited by the scissor is slower on software renderers: only when it matters.
    if (x == 0 && y == 0 && w == targetWidth && h == targetHeight) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        // The viewport does not limit a clear; without the scissor this camera would wipe the
        // views beside it.
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
    }
    Color bg = camera.backgroundColor;
    // The background's alpha is ignored, so the cleared target is opaque.
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Kept from frame to frame, so a frame allocates nothing here once they have grown.
    std::vector<Draw>& draws = _draws;
    std::vector<std::pair<const GpuMesh*, Instance>>& casters = _casters;  // shadow casters, for a bake's view
    draws.clear();
    casters.clear();
    // The first active directional light met in the walk becomes the main light; later ones are
    // ignored.
    const Light* sun = nullptr;
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();
    const Color globalAmbient = RenderSettings::ambientLight * RenderSettings::ambientIntensity;
    // Fills the per-instance data read at locations 3 to 10. A null material gives the global
    // ambient light, no sway and no fake light.
    auto fill = [&](Instance& instance, const Matrix4& model, Color color, const Material* material) {
        std::copy_n(model.m, 16, instance.model);
        const float c[4] = {color.r, color.g, color.b, color.a};
        std::copy_n(c, 4, instance.color);
        // A material's own ambient colour replaces the global one; the two are not added.
        Color ambient = material && material->HasProperty("_FLAmbientColor") ? material->GetColor("_FLAmbientColor") : globalAmbient;
        const float sway = material && material->HasProperty("_WindSway") ? material->GetFloat("_WindSway") : 0.0f;
        const float am[4] = {ambient.r, ambient.g, ambient.b, sway};
        std::copy_n(am, 4, instance.ambient);
        // A range of 0 is how the vertex shader knows there is no fake light, so the zeros have to
        // be written even when nothing follows.
        std::fill_n(instance.fakePosition, 4, 0.0f);
        std::fill_n(instance.fakeColor, 4, 0.0f);
        if (material && material->HasProperty("_FLPosition")) {
            Vector4 at = material->GetVector("_FLPosition");
            // The intensity is folded into the colour here, since the shader has no separate input
            // for it.
            Color fc = material->GetColor("_FLColor") * material->GetFloat("_FLIntensity");
            const float fp[4] = {at.x, at.y, at.z, material->GetFloat("_FLRange")};
            const float fcol[4] = {fc.r, fc.g, fc.b, 1};
            std::copy_n(fp, 4, instance.fakePosition);
            std::copy_n(fcol, 4, instance.fakeColor);
        }
    };
    forEachActiveObject([&](GameObject& object) {
        // The mask is tested before the components are looked at, so a light on a layer this
        // camera does not see does not light its view either. The & 31 keeps the shift within the
        // 32 bits of the mask.
        if ((camera.cullingMask & (1 << (object.layer() & 31))) == 0) return;
        MeshFilter* filter = nullptr;
        Renderer* renderer = nullptr;
        // One pass collects what the object has. If it carries several enabled filters or mesh
        // renderers, the last one of each is used.
        for (Component* c : object.Components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* f = dynamic_cast<MeshFilter*>(c)) filter = f;
            else if (auto* m = dynamic_cast<MeshRenderer*>(c)) renderer = m;
            else if (auto* l = dynamic_cast<Light*>(c); l && sun == nullptr && l->type == LightType::Directional) sun = l;
            else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
                // Lines are drawn as boxes of the built-in cube, batched with every other cube.
                const GpuMesh* cube = MeshFor(Meshes::Primitive("Cube"));
                for (const LineSegmentBox& box : line->SegmentBoxes()) {
                    // The white texture stands for untextured and a shadow of 0 for unshadowed, so
                    // line boxes share a batch with plain cubes of the same transparency.
                    Draw d{cube, _white, 0, box.color.a < 1.0f, Vector3::Dot(box.center - eye, forward), {}, {}, {}, {}};
                    fill(d.instance, Matrix4::TRS(box.center, box.rotation, box.size), box.color, nullptr);
                    draws.push_back(d);
                }
            }
        }
        if (!filter || !renderer || filter->mesh.empty()) return;
        MeshPtr mesh = Meshes::Get(filter->mesh);
        if (!mesh) return;
        const GpuMesh* gpu = MeshFor(mesh);
        Matrix4 model = object.transform()->localToWorldMatrix();
        const Material* material = renderer->sharedMaterial().get();
        Color color = colorOf(material);
        // Casters are gathered only for views into a texture. This comes before the ShadowsOnly
        // test below, so such an object still casts a shadow although it is not drawn.
        if (renderer->shadowCastingMode != ShadowCastingMode::Off && camera.targetTexture && RisesAboveGround(*gpu, model)) {
            Instance caster;
            // No material is passed, so the caster carries no fake light or sway; the shadow pass
            // turns its colour black anyway.
            fill(caster, model, color, nullptr);
            casters.emplace_back(gpu, caster);
        }
        if (renderer->shadowCastingMode == ShadowCastingMode::ShadowsOnly) return;
        GLuint texture = TextureFor(textureOf(material));
        Vector3 origin{model.At(0, 3), model.At(1, 3), model.At(2, 3)};
        // Depth is that of the object's origin along the view direction. Any alpha below 1 makes
        // the draw see-through, which decides its place in the order and its blending.
        Draw d{gpu, texture ? texture : _white, 0, color.a < 1.0f, Vector3::Dot(origin - eye, forward), {}, {}, {}, {}};
        if (material && material->GetInt("_UseBakedShadow") == 1) {
            // Without a usable shadow map the shadow stays 0 and the object is drawn without baked
            // shadows.
            if (GLuint shadow = TextureFor(material->GetTexture("_BakedShadowTexture"))) {
                Vector4 uv = material->GetVector("_GridUV"), offset = material->GetVector("_GridOffsetVector");
                Color sc = material->GetColor("_BakedShadowColor");
                Vector4 crisp = material->GetVector("_ShadowCrispy");
                d.shadow = shadow;
                // The shader looks up (ground + offset) * scale. With offset 10 and scale 0.05, x
                // = -10 reads the map's left edge, x = 0 its middle and x = 10 its right edge.
                d.grid = {uv.x, uv.y, offset.x, offset.z};
                d.shadowColor = {sc.r, sc.g, sc.b, sc.a};
                d.crisp = {crisp.x, crisp.y};
            }
        }
        fill(d.instance, model, color, material);
        draws.push_back(d);
    });

    // One call per mesh, texture and shadow map, opaque before see-through. Opaque calls go
    // nearest first (by their nearest instance), their instances near to far, so the depth test
    // turns away hidden fragments (the ground under the tiles) before they are shaded and
    // written; a software renderer spends most of its frame on those. See-through calls go far
    // to near.
    auto key = [](const Draw& d) { return std::tie(d.transparent, d.mesh, d.texture, d.shadow); };
    // Sorting by key first brings draws that can share a call next to each other; false sorts
    // before true, so opaque ones lead. Depth only orders the instances within one key.
    std::stable_sort(draws.begin(), draws.end(), [&](const Draw& a, const Draw& b) {
        if (key(a) != key(b)) return key(a) < key(b);
        return a.transparent ? a.depth > b.depth : a.depth < b.depth;
    });
    std::vector<Batch>& batches = _batches;
    batches.clear();
    // Each run of equal keys becomes one batch: keys A A B give a batch from 0 with 2 draws and
    // one from 2 with 1. The batch takes the depth of its first draw, the nearest of an opaque run
    // and the farthest of a see-through one.
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (batches.empty() || key(draws[batches.back().first]) != key(draws[i])) batches.push_back({i, 0, draws[i].depth});
        batches.back().count++;
    }
    std::stable_sort(batches.begin(), batches.end(), [&](const Batch& a, const Batch& b) {
        bool ta = draws[a.first].transparent, tb = draws[b.first].transparent;
        // When only one of the two is see-through, the other goes first, so the opaque scene is in
        // the depth buffer before anything is blended over it.
        if (ta != tb) return tb;
        return ta ? a.depth > b.depth : a.depth < b.depth;
    });

    // Read from right to left: a world point goes to camera space first, then to clip space.
    Matrix4 viewProjection = projection(camera) * view(camera);
    // Without a main light the direction is straight down and the colour black, so the shader runs
    // unchanged and adds nothing.
    Vector3 direction = sun ? sun->direction().Normalized() : Vector3{0, -1, 0};
    Color light = sun ? sun->color * sun->intensity : Color{0, 0, 0, 1};
    // The scene's distance fog of the global shader table wins over the render settings' fog.
    const bool globalFog = Shader::HasGlobal("_GlobalFogDistanceInterval");
    // These numbers are the uFogMode cases of the vertex shader: 0 none, 1 linear, 2 exponential,
    // 3 squared exponential, 4 the global distance fog with its close and far colours.
    int fogMode = globalFog ? 4 : !RenderSettings::fog ? 0 : RenderSettings::fogMode == FogMode::Linear ? 1 : RenderSettings::fogMode == FogMode::Exponential ? 2 : 3;
    Color fog = globalFog ? Shader::GetGlobalColor("_GlobalFogCloseColor") : RenderSettings::fogColor;
    Color fogFar = Shader::GetGlobalColor("_GlobalFogFarColor");
    Vector4 fogInterval = Shader::GetGlobalVector("_GlobalFogDistanceInterval");
    // The shader reads x and y as start and end of the interval in both cases; z is a power for
    // the global fog and a density for the other.
    Vector3 fogParams = globalFog ? Vector3{fogInterval.x, fogInterval.y, Shader::GetGlobalFloat("_GlobalFogDistancePower")}
                                  : Vector3{RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity};
    const SceneLook look = SceneLook::FromGlobals();
    light = Color{light.r * look.sunColor.r, light.g * look.sunColor.g, light.b * look.sunColor.b, light.a};
    const SceneLook::ExtraLight* extras[3] = {&look.contra, &look.add, &look.addB};
    float extraDirection[9] = {}, extraColor[9] = {};
    for (int k = 0; k < 3; ++k) {
        // A light that is off leaves its zeros in place, so the shader's fixed loop over three
        // lights adds black for it.
        if (!extras[k]->on) continue;
        const Vector3 d = extras[k]->toLight;
        const Color c = extras[k]->color;
        const float dv[3] = {d.x, d.y, d.z}, cv[3] = {c.r, c.g, c.b};
        // The arrays hold three floats per light in a row: light 1 fills elements 3 to 5.
        std::copy_n(dv, 3, extraDirection + 3 * k);
        std::copy_n(cv, 3, extraColor + 3 * k);
    }
    const float time = float(Time::time);
    const bool wind = look.wind();
    const bool projected = look.projected();
    // The scene-wide uniforms go to a program the first time this view uses it.
    unsigned ready = 0;
    auto useLit = [&](int bits) {
        const GLuint program = _lit[bits];
        glUseProgram(program);
        // Uniforms stay with their program, so within one view they are sent once per variant. The
        // mask starts at 0 for each camera, because the matrix and eye differ between views.
        if (ready & (1u << bits)) return;
        ready |= 1u << bits;
        const LitUniforms& u = _litAt[bits];
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m);
        glUniform1i(u.shadowPass, 0);
        glUniform3f(u.cameraPosition, eye.x, eye.y, eye.z);
        glUniform3f(u.lightDirection, direction.x, direction.y, direction.z);
        glUniform3f(u.lightColor, light.r, light.g, light.b);
        glUniform3fv(u.extraDirection, 3, extraDirection);
        glUniform3fv(u.extraColor, 3, extraColor);
        glUniform1f(u.lightingMultiply, look.lightingMultiply);
        glUniform1i(u.fogMode, fogMode);
        glUniform4f(u.fogColor, fog.r, fog.g, fog.b, fog.a);
        glUniform4f(u.fogFar, fogFar.r, fogFar.g, fogFar.b, fogFar.a);
        glUniform3f(u.fog, fogParams.x, fogParams.y, fogParams.z);
        // The shader applies height fog only when the upper height exceeds the lower, so 0 and 0
        // switch it off.
        if (look.heightFog) glUniform3f(u.heightFog, look.heightInterval.x, look.heightInterval.y, look.heightPower);
        else glUniform3f(u.heightFog, 0, 0, 1);
        glUniform4f(u.fogUp, look.fogUp.r, look.fogUp.g, look.fogUp.b, look.fogUp.a);
        glUniform4f(u.fogDown, look.fogDown.r, look.fogDown.g, look.fogDown.b, look.fogDown.a);
        glUniform1f(u.time, time);
        glUniform1i(u.wind, wind ? 1 : 0);
        glUniform4f(u.windUV, look.windUV.x, look.windUV.y, look.windSpeed.x, look.windSpeed.y);
        glUniform3f(u.windVector, look.windVector.x, look.windVector.y, look.windVector.z);
        // Only the projected variants have these uniforms. A layer that is off gets alpha 0, which
        // reduces its mix to no change.
        if (bits & 4) {
            const Color cloud = look.clouds() ? look.cloudTint : Color{1, 1, 1, 0};
            const Color sand = look.sand() ? look.sandTint : Color{1, 1, 1, 0};
            const Color grid = look.grid() ? look.gridColor : Color{1, 1, 1, 0};
            glUniform4f(u.cloudTint, cloud.r, cloud.g, cloud.b, cloud.a);
            glUniform4f(u.cloudUV, look.cloudUV.x, look.cloudUV.y, look.cloudSpeed.x, look.cloudSpeed.y);
            glUniform4f(u.sandTint, sand.r, sand.g, sand.b, sand.a);
            glUniform4f(u.sandUV, look.sandUV.x, look.sandUV.y, look.sandUV2.x, look.sandUV2.y);
            glUniform4f(u.sandSpeed, look.sandSpeed.x, look.sandSpeed.y, look.sandDistortSpeed.x, look.sandDistortSpeed.y);
            glUniform2f(u.sandRange, look.sandRange.x, look.sandRange.y);
            glUniform4f(u.gridColor, grid.r, grid.g, grid.b, grid.a);
            glUniform4f(u.gridUV, look.gridUV.x, look.gridUV.y, look.gridOffset.x, look.gridOffset.z);
        }
    };
    // The look's textures stay bound on their own units for the whole view; a layer that is
    // off samples white.
    auto bindLayer = [&](int unit, bool on, const std::shared_ptr<Texture>& texture) {
        GLuint name = on ? TextureFor(texture) : 0;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, name ? name : _white);
    };
    if (wind) bindLayer(2, true, look.windTexture);
    if (projected) {
        bindLayer(3, look.clouds(), look.cloudTexture);
        bindLayer(4, look.sand(), look.sandTexture);
        bindLayer(5, look.grid(), look.gridTexture);
    }
    // The batches below bind their surface texture on unit 0 and assume it is the active one.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Back faces are never seen on closed meshes; culling them halves the rasteriser's work.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    std::vector<Instance>& batch = _batch;
    // No program is named 0, so the first batch always goes through useLit.
    GLuint current = 0;
    for (const Batch& b : batches) {
        const Draw& first = draws[b.first];
        batch.clear();
        for (std::size_t k = 0; k < b.count; ++k) batch.push_back(draws[b.first + k].instance);
        // Blending reads the target back for every fragment: only for see-through draws.
        if (first.transparent) {
            glEnable(GL_BLEND);
            // See-through draws are still hidden by opaque ones in front, but leave no depth of
            // their own, which would cut away see-through things behind that are drawn later.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        // The white texel marks an untextured draw, which then uses a variant without the texture
        // fetch.
        const bool textured = first.texture != _white;
        // A textured draw without a baked shadow in a scene with projected layers gives 1 + 4 = 5,
        // the sixth prelude.
        const int bits = (textured ? 1 : 0) | (first.shadow ? 2 : 0) | (projected ? 4 : 0);
        if (_lit[bits] != current) {
            useLit(bits);
            current = _lit[bits];
        }
        if (textured) glBindTexture(GL_TEXTURE_2D, first.texture);
        if (first.shadow) {
            // These values come from the batch's first draw. The batch key compares only the
            // shadow texture, so materials that share a shadow map have to agree on grid, shadow
            // colour and crispness.
            const LitUniforms& u = _litAt[bits];
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, first.shadow);
            glActiveTexture(GL_TEXTURE0);
            glUniform4f(u.grid, first.grid.x, first.grid.y, first.grid.z, first.grid.w);
            glUniform4f(u.shadowColor, first.shadowColor.x, first.shadowColor.y, first.shadowColor.z, first.shadowColor.w);
            glUniform2f(u.shadowCrisp, first.crisp.x, first.crisp.y);
        }
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // The buffer gets new storage for each batch, so a draw still waiting on the previous
        // contents is not disturbed. The mesh's vertex array refers to the buffer by name and
        // needs no new setup.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.size() * sizeof(Instance)), batch.data(), GL_STREAM_DRAW);
        glBindVertexArray(first.mesh->vao);
        glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(batch.size()));
        ++_drawCalls;
    }

    // A view into a texture with the main light casting shadows (a bake) lays the casters'
    // shadows on the ground plane, flattened along the light.
    if (sun && sun->shadows != LightShadows::None && !casters.empty() && direction.y < -0.01f) {
        // The shader divides by the light's y to find where a shadow falls, so the condition above
        // admits only light that clearly points down. Variant 0 suffices, since shadows need
        // neither texture nor layers.
        useLit(0);
        current = _lit[0];
        // With light (0.6, -0.8, 0) a vertex at height 2 moves 0.6 / 0.8 * 2 = 1.5 along x and is
        // set just above the ground plane, where the depth test lets it cover the ground.
        glUniform1i(_litAt[0].shadowPass, 1);
        // Fog would lighten the black of the shadows with its own colour.
        glUniform1i(_litAt[0].fogMode, 0);
        glUniform1i(_litAt[0].wind, 0);
        // Flattening can turn a triangle's winding round, so culling would drop parts of the
        // shadow.
        glDisable(GL_CULL_FACE);
        // Shadows overwrite and do not blend, so overlapping ones get no darker.
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // Casters of the same mesh end up side by side and go out in one instanced call. All of
        // them are black, so their order does not show.
        std::stable_sort(casters.begin(), casters.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < casters.size();) {
            batch.clear();
            const GpuMesh* mesh = casters[i].first;
            // The inner loop moves i past the whole run, which is why the outer loop has no step
            // of its own.
            for (; i < casters.size() && casters[i].first == mesh; ++i) batch.push_back(casters[i].second);
            glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.size() * sizeof(Instance)), batch.data(), GL_STREAM_DRAW);
            glBindVertexArray(mesh->vao);
            glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(batch.size()));
            ++_drawCalls;
        }
        // Puts back what this pass changed, since useLit would not send these again within the
        // view.
        glUniform1i(_litAt[0].shadowPass, 0);
        glUniform1i(_litAt[0].fogMode, fogMode);
        glUniform1i(_litAt[0].wind, wind ? 1 : 0);
    }
    glBindVertexArray(0);
    // Comes after the meshes, whose depth decides which particles are hidden, and while this
    // view's framebuffer and viewport are still set.
    DrawParticles(camera, viewProjection);
    // The last see-through batch may have switched depth writing off, and the particle pass
    // returns early when it has nothing to draw. Left off, the next camera's clear would not touch
    // the depth buffer.
    glDepthMask(GL_TRUE);
    // The strip DrawUiQuad sends for an upright quad runs clockwise, so culling would remove it as
    // a back face.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
}

// Carries out the copies recorded since the last frame, in order. A later blit can read what an
// earlier one has written.
void GlRenderer::DrawBlits(int screenWidth, int screenHeight) {
    // Copied first, because the next line empties the record; each blit is thereby drawn only
    // once.
    const std::vector<BlitRecord> blits = Graphics::blits();
    Graphics::ClearRecorded();
    for (const BlitRecord& blit : blits) {
        // Resolved before the destination is bound, since looking up a source may itself build a
        // target and change the framebuffer.
        GLuint source = TextureFor(blit.source);
        if (source == 0) continue;
        int w = screenWidth, h = screenHeight;
        if (blit.destination) {
            Target& target = TargetFor(*blit.destination);
            if (std::find(_heldTargets.begin(), _heldTargets.end(), blit.destination) == _heldTargets.end())
                _heldTargets.push_back(blit.destination);
            glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
            w = target.width;
            h = target.height;
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        glViewport(0, 0, w, h);
        Color tint = blit.materialState && blit.materialState->HasProperty("_Color") ? blit.materialState->GetColor("_Color")
                                                                                     : Color::White();
        // The destination's whole area in its own pixels, in the corner order DrawUiQuad expects.
        const Vector3 corners[4] = {{0, 0, 0}, {0, float(h), 0}, {float(w), float(h), 0}, {float(w), 0, 0}};
        // A filter material's "_UVCorrection" takes that corner of the source over the whole target.
        Vector4 correction{1, 1, 0, 0};
        if (blit.materialState && blit.materialState->HasProperty("_UVCorrection"))
            correction = blit.materialState->GetVector("_UVCorrection");
        // A correction of (0.5, 0.5) spreads the lower left quarter of the source over the whole
        // target; the default of (1, 1) takes all of it.
        const float uv[4] = {0, 0, correction.x, correction.y};
        // Called for every blit, because each destination can have its own size and the vertex
        // shader scales pixels by it.
        UseUiPrograms(w, h);
        // The last argument turns blending off, so the source's alpha is copied and does not mix
        // with the old picture.
        DrawUiQuad(corners, uv, source, tint, true);
        glEnable(GL_BLEND);
    }
}

// Prepares both UI programs for a target of this size. It has to run before DrawUiQuad whenever
// the size or the bound program has changed, since DrawUiQuad trusts _uiCurrent to name the
// program in use.
void GlRenderer::UseUiPrograms(int width, int height) {
    for (GLuint program : {_uiPlainProgram, _uiProgram}) {
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "uScreen"), float(width), float(height));
    }
    // Goes to the program in use, which is _uiProgram because the loop above binds it last.
    glUniform1i(glGetUniformLocation(_uiProgram, "uTexture"), 0);
    _uiColorAt[0] = glGetUniformLocation(_uiPlainProgram, "uColor");
    _uiColorAt[1] = glGetUniformLocation(_uiProgram, "uColor");
    _uiCurrent = _uiProgram;
}

void GlRenderer::DrawUiQuad(const Vector3 c[4], const float uv[4], GLuint texture, Color color, bool copy) {
    // Corners: lower-left, upper-left, upper-right, lower-right; uv: u0, v0, u1, v1.
    const float vertices[16] = {c[0].x, c[0].y, uv[0], uv[1], c[1].x, c[1].y, uv[0], uv[3],
                                c[3].x, c[3].y, uv[2], uv[1], c[2].x, c[2].y, uv[2], uv[3]};
    // The corners go out as lower left, upper left, lower right, upper right. A strip needs this
    // zigzag; in corner order its two triangles would overlap and leave a gap.
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
    // A plain panel needs no texel; an opaque one no blending (which reads every pixel back).
    bool plain = texture == 0 || texture == _white;
    GLuint program = plain ? _uiPlainProgram : _uiProgram;
    // Switches only when the kind of quad changes, so runs of panels or of pictures keep their
    // program.
    if (program != _uiCurrent) glUseProgram(_uiCurrent = program);
    // A textured quad blends even at full alpha, as its texels may be see-through themselves.
    if (copy || (plain && color.a >= 1.0f)) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
    if (!plain) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glUniform4f(_uiColorAt[plain ? 0 : 1], color.r, color.g, color.b, color.a);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++_drawCalls;
}

// Draws the canvases over the finished picture, without depth: what is drawn later covers what
// came before.
void GlRenderer::DrawCanvases(int width, int height) {
    UseUiPrograms(width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    std::vector<Canvas*> canvases = Canvas::RootCanvasesTopMostFirst();
    // The list begins with the topmost canvas, so it is walked backwards to draw that one last.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        float scale = canvas.scaleFactor();
        for (Graphic* graphic : canvas.GraphicsInDrawOrder()) {
            auto* rect = graphic->gameObject()->GetComponent<RectTransform>();
            if (rect == nullptr) continue;
            Color color = graphic->color;
            // Groups fade everything below them, so the graphic's alpha is multiplied by theirs;
            // what ends up invisible is skipped before any layout work.
            color.a *= groupAlpha(*graphic->gameObject());
            if (color.a <= 0) continue;
            auto clip = ScrollClipRect(*graphic->gameObject());
            if (clip) {
                // A clip area without size hides the graphic altogether, and a negative size would
                // be an error for the scissor call.
                if (clip->width <= 0 || clip->height <= 0) continue;
                glEnable(GL_SCISSOR_TEST);
                glScissor(int(std::floor(clip->x)), int(std::floor(clip->y)), int(std::ceil(clip->width)), int(std::ceil(clip->height)));
            } else {
                // The graphic before this one may have been clipped.
                glDisable(GL_SCISSOR_TEST);
            }
            auto world = rect->GetWorldCorners();
            Vector3 corners[4] = {world[0], world[1], world[2], world[3]};
            if (auto* image = dynamic_cast<Image*>(graphic)) {
                float uv[4] = {0, 0, 1, 1};
                float fill = image->fillAmount();
                if (fill <= 0) continue;
                if (fill < 1) {
                    // Fills from the left edge.
                    corners[2] = corners[1] + (corners[2] - corners[1]) * fill;
                    corners[3] = corners[0] + (corners[3] - corners[0]) * fill;
                    // The texture is cut at the same fraction, so a partial fill shows part of the
                    // picture and does not squeeze all of it.
                    uv[2] = fill;
                }
                // An image without a sprite is a plain panel. One whose sprite cannot be loaded
                // gets 0 and is left out, so that no white block appears in its place.
                GLuint texture = image->sprite ? LoadPng(image->sprite->key) : _white;
                if (texture == 0) continue;
                DrawUiQuad(corners, uv, texture, color);
            } else if (auto* text = dynamic_cast<Text*>(graphic); text && _text) {
                Vector3 right = corners[3] - corners[0], up = corners[1] - corners[0];
                // Taken from the edge vectors and not from x and y differences, so that the size
                // holds for rotated boxes too. It is divided by below and must not be 0.
                float boxWidth = right.Magnitude(), boxHeight = up.Magnitude();
                if (boxWidth <= 0 || boxHeight <= 0) continue;
                // A wrap width of 0 is passed when the text does not wrap.
                float wrap = text->horizontalOverflow == HorizontalWrapMode::Wrap ? boxWidth : 0;
                const TextRenderer::Picture* picture = _text->Render(*text, scale, wrap);
                if (picture == nullptr) continue;
                float pw = float(picture->width), ph = float(picture->height);
                int anchor = static_cast<int>(text->alignment);
                // The alignment counts row by row from the upper left. Value 5 gives fx = 1 and fy
                // = 0.5, right and middle; value 0 gives fx = 0 and fy = 1, the upper left, as y
                // runs upward.
                float fx = float(anchor % 3) / 2.0f, fy = 1.0f - float(anchor / 3) / 2.0f;
                // A picture 80 wide centred in a box of 200 starts at 60. A picture larger than
                // the box gives a negative start and sticks out on both sides.
                float x0 = (boxWidth - pw) * fx, y0 = (boxHeight - ph) * fy;
                Vector3 ux = right / boxWidth, uy = up / boxHeight;
                Vector3 origin = corners[0] + ux * x0 + uy * y0;
                float v0 = 0, v1 = 1;
                if (text->verticalOverflow == VerticalWrapMode::Truncate && ph > boxHeight) {
                    // Keep the lines that fit, from the top.
                    v0 = 1 - boxHeight / ph;
                    origin = corners[0] + ux * x0;
                    ph = boxHeight;
                }
                Vector3 quad[4] = {origin, origin + uy * ph, origin + ux * pw + uy * ph, origin + ux * pw};
                float uv[4] = {0, v0, 1, v1};
                DrawUiQuad(quad, uv, picture->texture, color);
            }
        }
    }
    // A clipped last graphic would otherwise leave its scissor box on for whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Engine::Backend::Sdl
