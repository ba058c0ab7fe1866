#pragma once
// Compiles and links a vertex and fragment shader pair into a program, each stage led by the
// prelude (the version line and defines).
#include <string>

#include <epoxy/gl.h>

namespace Engine::Backend::Sdl {

// 0 with `error` ("shader does not compile: …", "shader does not link: …") on a failure.
GLuint LinkProgram(const char* prelude, const char* vertex, const char* fragment, std::string& error);

}  // namespace Engine::Backend::Sdl
