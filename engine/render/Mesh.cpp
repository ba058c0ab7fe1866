/*
 * Supplies meshes by key, from shapes built in code or from OBJ files. Get tries Primitive first,
 * then a cache guarded by a mutex, and only then loads the text and passes it to ParseObj. The
 * parse helpers report bad input by throwing runtime_error with the line's number, which Get
 * catches, logs and stores as a null mesh. Finished meshes are shared as const, so many users can
 * hold the same one.
 */
#include "engine/render/Mesh.h"

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Resources.h"

namespace Engine {

namespace {

// The corners go round the face, and the two triangles share the diagonal from a to c. Their order
// must fit the normal: the cross product of b - a and c - a points against it, a winding the other
// shapes here follow too.
void addQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, normal, {0, 0}});
    m.vertices.push_back({b, normal, {1, 0}});
    m.vertices.push_back({c, normal, {1, 1}});
    m.vertices.push_back({d, normal, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Mesh makeCube() {
    Mesh m;
    const float h = 0.5f;
    // Each face: lower-left, lower-right, upper-right, upper-left seen from outside.
    addQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    addQuad(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    addQuad(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    addQuad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    addQuad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    addQuad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    return m;
}

Mesh makeQuad() {
    Mesh m;
    addQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

Mesh makePlane() {
    Mesh m;
    addQuad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    return m;
}

// Each side adds 10 vertices of its own, four for the wall and three for each cap, since wall and
// caps need different normals at the same points. With 24 sides that makes 240 vertices and 96
// triangles.
Mesh makeCylinder(int sides = 24) {
    Mesh m;
    const float r = 0.5f;
    for (int i = 0; i < sides; ++i) {
        float a0 = 2 * Mathf::Pi * float(i) / float(sides), a1 = 2 * Mathf::Pi * float(i + 1) / float(sides);
        Vector3 p0{r * std::sin(a0), 0, r * std::cos(a0)}, p1{r * std::sin(a1), 0, r * std::cos(a1)};
        Vector3 up{0, 1, 0};
        auto base = static_cast<std::uint32_t>(m.vertices.size());
        // The points lie 0.5 from the axis, so doubling them gives normals of length 1.
        Vector3 n0 = p0 * 2.0f, n1 = p1 * 2.0f;
        m.vertices.push_back({p0 - up * 0.5f, n0, {float(i) / float(sides), 0}});
        m.vertices.push_back({p1 - up * 0.5f, n1, {float(i + 1) / float(sides), 0}});
        m.vertices.push_back({p1 + up * 0.5f, n1, {float(i + 1) / float(sides), 1}});
        m.vertices.push_back({p0 + up * 0.5f, n0, {float(i) / float(sides), 1}});
        // Seen from outside, p1 lies to the left of p0, so the order is turned round compared with
        // addQuad.
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        for (float y : {0.5f, -0.5f}) {
            auto cap = static_cast<std::uint32_t>(m.vertices.size());
            Vector3 n{0, y * 2, 0};
            m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
            m.vertices.push_back({{p0.x, y, p0.z}, n, {0.5f + p0.x, 0.5f + p0.z}});
            m.vertices.push_back({{p1.x, y, p1.z}, n, {0.5f + p1.x, 0.5f + p1.z}});
            if (y > 0) m.indices.insert(m.indices.end(), {cap, cap + 2, cap + 1});
            else m.indices.insert(m.indices.end(), {cap, cap + 1, cap + 2});
        }
    }
    return m;
}

// Rings run from the bottom pole, where theta is 0, to the top. The first and last vertex of a
// ring share a place but have u 0 and 1, so a texture does not run backwards across the last
// strip.
Mesh makeSphere(int rings = 12, int segments = 24) {
    Mesh m;
    for (int y = 0; y <= rings; ++y) {
        float v = float(y) / float(rings), theta = v * Mathf::Pi;
        for (int x = 0; x <= segments; ++x) {
            float u = float(x) / float(segments), phi = u * 2 * Mathf::Pi;
            Vector3 n{std::sin(theta) * std::sin(phi), -std::cos(theta), std::sin(theta) * std::cos(phi)};
            m.vertices.push_back({n * 0.5f, n, {u, v}});
        }
    }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t y = 0; y < std::uint32_t(rings); ++y)
        for (std::uint32_t x = 0; x < std::uint32_t(segments); ++x) {
            // Vertex b sits one ring above a. With 25 vertices in a ring, y 1 and x 2 give a 27
            // and b 52, so the triangles are 27, 53, 28 and 27, 52, 53.
            std::uint32_t a = y * row + x, b = a + row;
            // At the poles one of the two triangles has no area.
            if (y > 0) m.indices.insert(m.indices.end(), {a, b + 1, a + 1});
            if (y + 1 < std::uint32_t(rings)) m.indices.insert(m.indices.end(), {a, b, b + 1});
        }
    return m;
}

// Cuts the first word off line and leaves the rest for the next call; an empty result means no
// words are left. The carriage return counts as blank, so Windows line ends do not stick to the
// last word.
std::string_view nextWord(std::string_view& line) {
    std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    std::size_t end = line.find_first_of(" \t\r", start);
    std::string_view word = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
    return word;
}

float parseFloat(std::string_view word, int lineNumber) {
    auto value = Numbers::ParseDouble(word);
    if (!value || !std::isfinite(*value))
        throw std::runtime_error("line " + std::to_string(lineNumber) + ": '" + std::string(word) + "' is not a number");
    return static_cast<float>(*value);
}

// An OBJ index: 1-based, or negative from the end of the list so far. -1: left out.
int parseIndex(std::string_view word, std::size_t count, int lineNumber) {
    if (word.empty()) return -1;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // With 5 entries so far, "2" gives 1, "-1" gives 4 and "-5" gives 0, while "6" gives 5 and is
    // refused. Zero fits neither form and is refused too.
    long long index = value > 0 ? value - 1 : static_cast<long long>(count) + value;
    if (ec != std::errc() || ptr != word.data() + word.size() || value == 0 || index < 0 ||
        index >= static_cast<long long>(count))
        throw std::runtime_error("line " + std::to_string(lineNumber) + ": bad index '" + std::string(word) + "'");
    return static_cast<int>(index);
}

std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, MeshPtr, std::less<>>& cache() {
    static std::map<std::string, MeshPtr, std::less<>> c;
    return c;
}

}  // namespace

MeshPtr Meshes::Primitive(std::string_view name) {
    // Built once at the first call and not changed after, so reading it needs no lock.
    static const std::map<std::string, MeshPtr, std::less<>> primitives = [] {
        std::map<std::string, MeshPtr, std::less<>> p;
        auto add = [&](const char* key, Mesh mesh) {
            mesh.key = key;
            p[key] = std::make_shared<const Mesh>(std::move(mesh));
        };
        add("Cube", makeCube());
        add("Quad", makeQuad());
        add("Plane", makePlane());
        add("Cylinder", makeCylinder());
        add("Sphere", makeSphere());
        return p;
    }();
    auto it = primitives.find(name);
    return it == primitives.end() ? nullptr : it->second;
}

MeshPtr Meshes::Get(std::string_view key) {
    // Built-in names win: a file under the key "Cube" is not looked for.
    if (MeshPtr primitive = Primitive(key)) return primitive;
    // Held through the file read, so two threads asking for one key load it once; calls for other
    // files wait meanwhile.
    std::lock_guard lock(cacheMutex());
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    MeshPtr result;
    std::string error;
    if (!Resources::IsSafeKey(key)) {
        error = "refused mesh key";
    } else if (auto text = Resources::LoadText(std::string(key) + ".obj")) {
        try {
            Mesh mesh = ParseObj(*text);
            mesh.key = std::string(key);
            result = std::make_shared<const Mesh>(std::move(mesh));
        } catch (const std::runtime_error& e) {
            error = std::string("malformed OBJ file, ") + e.what();
        }
    } else {
        error = "no built-in mesh or file Resources/" + std::string(key) + ".obj";
    }
    if (!result) Log::Error("Missing mesh \"" + std::string(key) + "\": " + error);
    cache().emplace(std::string(key), result);  // a failure is remembered, so it logs once
    return result;
}

Mesh Meshes::ParseObj(std::string_view text) {
    Mesh mesh;
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::string_view kind = nextWord(line);
        if (kind == "v" || kind == "vn") {
            // A braced list is evaluated from left to right, which keeps the three reads in x, y,
            // z order. Function arguments would not promise that.
            Vector3 v{parseFloat(nextWord(line), lineNumber), parseFloat(nextWord(line), lineNumber),
                      parseFloat(nextWord(line), lineNumber)};
            // OBJ files are right-handed: mirrored along Z they keep their shape and their
            // faces' front sides in this left-handed world.
            v.z = -v.z;
            (kind == "v" ? positions : normals).push_back(v);
        } else if (kind == "vt") {
            float u = parseFloat(nextWord(line), lineNumber);
            std::string_view second = nextWord(line);
            uvs.push_back({u, second.empty() ? 0.0f : parseFloat(second, lineNumber)});
        } else if (kind == "f") {
            std::vector<MeshVertex> corners;
            bool hasNormals = true;
            for (std::string_view corner = nextWord(line); !corner.empty(); corner = nextWord(line)) {
                std::string_view parts[3];
                // Splits position/uv/normal, with parts left out staying empty: "3//7" gives "3",
                // "" and "7", and "3" alone fills just the first.
                for (int i = 0; i < 3 && !corner.empty(); ++i) {
                    std::size_t slash = corner.find('/');
                    parts[i] = corner.substr(0, slash);
                    corner = slash == std::string_view::npos ? std::string_view{} : corner.substr(slash + 1);
                }
                MeshVertex v;
                // An empty part would come back as -1 and be used as an index, so "0" is passed
                // instead to make parseIndex throw.
                v.position = positions[std::size_t(parseIndex(parts[0].empty() ? "0" : parts[0], positions.size(), lineNumber))];
                if (int t = parseIndex(parts[1], uvs.size(), lineNumber); t >= 0) v.uv = uvs[std::size_t(t)];
                if (int n = parseIndex(parts[2], normals.size(), lineNumber); n >= 0) v.normal = normals[std::size_t(n)];
                else hasNormals = false;
                corners.push_back(v);
            }
            if (corners.size() < 3)
                throw std::runtime_error("line " + std::to_string(lineNumber) + ": a face needs three corners");
            if (!hasNormals) {
                // One corner without a normal gives the whole face a flat one, replacing those the
                // others had. The minus makes up for the mirrored z, which turns the cross product
                // round: corners (0,0,0), (1,0,0) and (0,1,0) have the cross product (0,0,1) and
                // get (0,0,-1).
                Vector3 flat = -Vector3::Cross(corners[1].position - corners[0].position,
                                               corners[2].position - corners[0].position).Normalized();
                for (auto& c : corners) c.normal = flat;
            }
            auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            mesh.vertices.insert(mesh.vertices.end(), corners.begin(), corners.end());
            // A fan from the first corner, which fills a convex face: four corners give 0, 1, 2
            // and 0, 2, 3, and a fifth adds 0, 3, 4.
            for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
                mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
        }
        // Groups, objects, materials and smoothing lines carry nothing drawn here.
    }
    return mesh;
}

// Remembered failures go too, so a missing file is looked for again. Meshes already handed out
// live on with their holders, and the built-in shapes are kept elsewhere and stay.
void Meshes::ClearCache() {
    std::lock_guard lock(cacheMutex());
    cache().clear();
}

}  // namespace Engine
