// Ray casts from a camera into a level's tiles: 1,000 taps against 2,500 boxes per iteration.
// Judged by microseconds per cast against a 1 us target.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {

// Measures ray casts in two situations over the same size of tile grid. The first benchmark
// prepares its rays in advance and casts them at a scene that stays still, so only the queries are
// timed. The second moves an object before each cast, so the refresh that follows a change is paid
// every time. Both start from a reset runtime with one loaded scene and reset it again at the end.
constexpr int kTileSide = 50;  // 50 x 50 tiles
constexpr int kCasts = 1000;
constexpr double kTargetMicroseconds = 1.0;

void BM_RaycastTiles(benchmark::State& state) {
    Engine::Log::BindMainThread();
    Engine::Runtime::Reset();
    Engine::Scene::Create("Bench")->SetLoaded(true);
    // A fixed seed gives the same tile heights and the same taps on every run, so results can be
    // compared.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> height(0, 3);
    // Tiles grouped under row objects, as level scenes hold them.
    for (int z = 0; z < kTileSide; ++z) {
        Engine::GameObject* row = Engine::GameObject::Create("Row " + std::to_string(z));
        for (int x = 0; x < kTileSide; ++x) {
            Engine::GameObject* tile = Engine::GameObject::Create("Tile", row->transform());
            float h = static_cast<float>(height(rng)) * 0.5f;
            // The height draw of 0 to 3 becomes h from 0 to 1.5, which puts the tile centres
            // between -0.5 and 1.0.
            tile->transform()->SetPosition({static_cast<float>(x), h - 0.5f, static_cast<float>(z)});
            tile->AddComponent<Engine::BoxCollider>();
        }
    }
    // Set before the rays are made, because the taps are drawn in pixels of this 1920 x 1080
    // screen.
    Engine::Device::SetScreen(1920, 1080, 160);
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->transform()->SetPosition({25, 18, -6});
    camera->transform()->LookAt(Engine::Vector3{25, 0, 20});
    std::vector<Engine::Ray> rays;
    std::uniform_real_distribution<float> sx(0, 1920), sy(0, 1080);
    // The braces fix the order of evaluation, so x is drawn before y and the seeded sequence gives
    // the same points with any compiler.
    for (int i = 0; i < kCasts; ++i) rays.push_back(camera->ScreenPointToRay(Engine::Vector2{sx(rng), sy(rng)}));

    Engine::RaycastHit hit;
    Engine::Physics::Raycast(rays[0], hit);  // builds the tree once, as the first tap of a level would
    int hits = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const Engine::Ray& ray : rays) hits += Engine::Physics::Raycast(ray, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    const double elapsedUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const double casts = static_cast<double>(state.iterations()) * kCasts;
    state.SetItemsProcessed(state.iterations() * kCasts);
    // For example, one iteration of 1000 casts that takes 800 us gives 0.8 us per cast.
    state.counters["us_per_cast"] = elapsedUs / casts;
    state.counters["target_us"] = kTargetMicroseconds;
    state.counters["ratio"] = elapsedUs / casts / kTargetMicroseconds;
    // Shows what the timing covers: a share near 0 would mean that mostly misses were measured.
    state.counters["hit_share"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kCasts);
    Engine::Runtime::Reset();
}
BENCHMARK(BM_RaycastTiles)->Unit(benchmark::kMicrosecond);

// The first cast after something moved refreshes every cached pose and rebuilds the tree.
void BM_RaycastAfterAMove(benchmark::State& state) {
    Engine::Log::BindMainThread();
    Engine::Runtime::Reset();
    Engine::Scene::Create("Bench")->SetLoaded(true);
    for (int z = 0; z < kTileSide; ++z) {
        Engine::GameObject* row = Engine::GameObject::Create("Row");
        for (int x = 0; x < kTileSide; ++x) {
            Engine::GameObject* tile = Engine::GameObject::Create("Tile", row->transform());
            tile->transform()->SetPosition({static_cast<float>(x), -0.5f, static_cast<float>(z)});
            tile->AddComponent<Engine::BoxCollider>();
        }
    }
    // Has no collider of its own, so the boxes to test stay the same while its moves still count
    // as changes to the scene.
    Engine::GameObject* walker = Engine::GameObject::Create("Walker");
    // Falls one unit for each unit forward, reaching height 0 at (25, 0, 20), well inside the tile
    // grid.
    Engine::Ray ray({25, 20, 0}, {0, -1, 1});
    Engine::RaycastHit hit;
    float x = 0;
    for (auto _ : state) {
        // The position advances in every iteration, so each cast follows a real move and not a
        // repeated value.
        walker->transform()->SetPosition({x += 0.01f, 0, 0});
        benchmark::DoNotOptimize(Engine::Physics::Raycast(ray, hit));
    }
    Engine::Runtime::Reset();
}
BENCHMARK(BM_RaycastAfterAMove)->Unit(benchmark::kMicrosecond);

}  // namespace
