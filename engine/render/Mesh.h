#pragma once
// Mesh data on the CPU: triangles with positions, normals and texture coordinates. A mesh key
// names a built-in primitive ("Cube", "Quad", "Plane", "Cylinder", "Sphere") or a Wavefront
// OBJ file "Resources/<key>.obj". Primitives are one unit across, centred on the origin:
// the cube's sides are 1, the quad lies in the XY plane facing -Z, the plane in the XZ plane
// facing +Y, the cylinder (height 1, diameter 1) and the sphere (diameter 1) stand on Y.
// Front faces wind counter-clockwise as seen on screen; OBJ files (right-handed) are read
// mirrored along Z, which keeps them so.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace Engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct Mesh {
    std::string key;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};
using MeshPtr = std::shared_ptr<const Mesh>;

class Meshes {
public:
    // The primitive of that name; null for any other name.
    static MeshPtr Primitive(std::string_view name);
    // A primitive, else the OBJ file, loaded once and shared. A missing or malformed mesh
    // logs one error naming it (once per key) and gives null.
    static MeshPtr Get(std::string_view key);
    // Parses OBJ text (v, vt, vn and f lines; polygons become fans; faces without normals get
    // flat ones; Z is mirrored). Throws std::runtime_error "line N: ..." on a malformed line.
    static Mesh ParseObj(std::string_view text);
    static void ClearCache();
};

}  // namespace Engine
