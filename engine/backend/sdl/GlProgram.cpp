/*
 * Compiles both stages, links them and returns the program, or 0 with the driver's log in the
 * error string. Each failure path deletes what was made before it, so the caller only ever owns a
 * finished program.
 */
#include "engine/backend/sdl/GlProgram.h"

#include <string>

namespace Engine::Backend::Sdl {

namespace {

GLuint compileStage(GLenum kind, const char* prelude, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    // GL joins the two strings as they stand, so a prelude that is not empty has to end with its
    // own newline.
    const char* sources[2] = {prelude, source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint LinkProgram(const char* prelude, const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = compileStage(GL_VERTEX_SHADER, prelude, vertex, error);
    if (!vs) return 0;
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, prelude, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; it goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader does not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace Engine::Backend::Sdl
