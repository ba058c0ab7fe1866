// The particle pass of GlRenderer: every live particle a camera sees, as a round billboard
// facing it, unlit, blended far to near over the scene without writing depth.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace Engine::Backend::Sdl {

namespace {

// The corner runs from -0.5 to 0.5, so iSize is the billboard's full width: a size of 2 puts its
// edges 1 unit from the centre. vCorner is doubled to run from -1 to 1, so its length is 1 on the
// circle that touches the quad's sides.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCenter;
layout(location = 2) in float iSize;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = iCenter + (uRight * aCorner.x + uUp * aCorner.y) * iSize;
    gl_Position = uViewProjection * vec4(world, 1.0);
    vCorner = aCorner * 2.0;
    vColor = iColor;
}
)";

// Full strength out to 0.55 of the radius, then a smooth fade to nothing at the rim. Fragments
// outside the circle, in the quad's corners, are discarded.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// One particle as it lies in the instance buffer. BuildParticles takes its stride and offsets from
// this struct and the vertex shader reads it at locations 1 to 3, so a new or changed field has to
// be carried through all three.
struct ParticleInstance {
    float center[3];
    float size;
    float color[4];
};

// Walks a branch depth first. An object that is switched off or marked for destruction ends the
// walk for its children too, and systems without live particles are passed over.
template <class F>
void visitParticleSystems(GameObject* object, const F& visit) {
    if (!object->activeSelf() || object->IsMarkedForDestroy()) return;
    for (auto* system : object->GetComponents<ParticleSystem>())
        if (system->isActiveAndEnabled() && system->particleCount() > 0) visit(*object, *system);
    for (Transform* child : object->transform()->Children()) visitParticleSystems(child->gameObject(), visit);
}

}  // namespace

// Makes the program and buffers on first need. A failure is remembered, so the error is logged
// once and later frames do not compile again.
bool GlRenderer::BuildParticles() {
    if (_particleProgram != 0) return true;
    if (_particleFailed) return false;
    std::string error;
    GLuint program = LinkProgram("", kParticleVertex, kParticleFragment, error);
    if (!program) {
        Log::Error("The particle " + error);
        _particleFailed = true;
        return false;
    }
    _particleProgram = program;
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleQuad);
    glGenBuffers(1, &_particleBuffer);
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleQuad);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(offsetof(ParticleInstance, center)));
    // A divisor of 1 advances the attribute once per particle; the corner at location 0 keeps
    // advancing per vertex, which repeats the quad for each instance.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(offsetof(ParticleInstance, size)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
    return true;
}

// A program of 0 means BuildParticles has made nothing to delete. Setting it back to 0 makes a
// second call harmless and lets BuildParticles start over.
void GlRenderer::ReleaseParticles() {
    if (_particleProgram == 0) return;
    glDeleteBuffers(1, &_particleBuffer);
    glDeleteBuffers(1, &_particleQuad);
    glDeleteVertexArrays(1, &_particleVao);
    glDeleteProgram(_particleProgram);
    _particleProgram = 0;
}

void GlRenderer::DrawParticles(const Camera& camera, const Matrix4& viewProjection) {
    struct Sorted {
        float depth;
        ParticleInstance instance;
    };
    std::vector<Sorted> particles;
    const Transform* eye = camera.transform();
    const Vector3 from = eye->position(), forward = eye->forward();
    for (Scene* scene : Scene::All())
        for (GameObject* root : scene->GetRootGameObjects())
            visitParticleSystems(root, [&](const GameObject& object, const ParticleSystem& system) {
                if ((camera.cullingMask & (1 << (object.layer() & 31))) == 0) return;
                for (const ParticleSystem::Particle& p : system.Particles()) {
                    const float depth = Vector3::Dot(p.position - from, forward);
                    // Depth is measured along the view direction, not as straight distance, so it
                    // compares directly with the near plane. Fully transparent particles would
                    // only cost fill.
                    if (depth <= camera.nearClipPlane || p.color.a <= 0.0f) continue;
                    particles.push_back({depth, {{p.position.x, p.position.y, p.position.z}, p.size, {p.color.r, p.color.g, p.color.b, p.color.a}}});
                }
            });
    // The emptiness test comes first, so a scene without visible particles never builds the
    // program.
    if (particles.empty() || !BuildParticles()) return;
    // Blending depends on order: the farthest has to be drawn first for nearer ones to lie over
    // it. Particles at equal depth keep the order they were gathered in.
    std::stable_sort(particles.begin(), particles.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    std::vector<ParticleInstance> instances;
    instances.reserve(particles.size());
    for (const Sorted& s : particles) instances.push_back(s.instance);

    const Vector3 right = eye->right(), up = eye->up();
    glUseProgram(_particleProgram);
    glUniformMatrix4fv(glGetUniformLocation(_particleProgram, "uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform3f(glGetUniformLocation(_particleProgram, "uRight"), right.x, right.y, right.z);
    glUniform3f(glGetUniformLocation(_particleProgram, "uUp"), up.x, up.y, up.z);
    glEnable(GL_DEPTH_TEST);
    // The scene can hide particles, but particles do not write depth and so cannot cut holes into
    // each other. Writing is switched on again below.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(ParticleInstance)), instances.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(instances.size()));
    ++_drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace Engine::Backend::Sdl
