// A canvas of 2,000 elements (a shop with all its offers in a scrolling row) laid out and
// raycast every frame, as the frame loop does it: the UI-events step (layout pass, then the
// pointer's raycast and routing) and the layout pass before drawing. "ms_per_frame" is
// judged against "target_ms" (1 ms, Release).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;

RectTransform* Rect(GameObject* o, Vector2 anchorMin, Vector2 anchorMax, Vector2 size, Vector2 position) {
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return r;
}

// Root, backdrop, scroll view and content, then offers of five elements each (panel,
// picture, title, price button, price label) up to `elements`.
void BuildShop(int elements) {
    Log::BindMainThread();
    Runtime::Reset();
    Scene::Create("Bench")->SetLoaded(true);
    Device::SetScreen(1920, 1080, 160);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->referenceResolution = {1920, 1080};
    GameObject* backdrop = GameObject::Create("Backdrop", root->transform());
    Rect(backdrop, {0, 0}, {1, 1}, {}, {});
    backdrop->AddComponent<Image>();
    GameObject* view = GameObject::Create("Scroll", root->transform());
    Rect(view, {0, 0}, {1, 1}, {-100, -200}, {});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view->transform());
    auto* contentRect = Rect(content, {0, 0}, {0, 1}, {}, {});
    contentRect->pivot = {0, 0.5f};
    scroll->content = contentRect;
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childControlWidth = false;
    row->childForceExpandWidth = false;
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int made = 5; made + 5 <= elements;) {
        GameObject* offer = GameObject::Create("Offer", content->transform());
        Rect(offer, {0, 0}, {0, 0}, {350, 0}, {});
        offer->AddComponent<Image>();
        GameObject* picture = GameObject::Create("Picture", offer->transform());
        Rect(picture, {0, 0.4f}, {1, 1}, {-20, -20}, {});
        picture->AddComponent<Image>();
        GameObject* title = GameObject::Create("Title", offer->transform());
        Rect(title, {0, 1}, {1, 1}, {0, 60}, {0, -30});
        title->AddComponent<Text>()->text = "Offer of the day";
        GameObject* buy = GameObject::Create("Buy", offer->transform());
        Rect(buy, {0.5f, 0}, {0.5f, 0}, {200, 80}, {0, 60});
        buy->AddComponent<Image>();
        buy->AddComponent<Button>();
        GameObject* price = GameObject::Create("Price", buy->transform());
        Rect(price, {0, 0}, {1, 1}, {}, {});
        auto* label = price->AddComponent<Text>();
        label->text = "<b>1,250</b>";
        label->raycastTarget = false;
        made += 5;
    }
    Runtime::Step();
}

void BM_UiCanvasFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BuildShop(static_cast<int>(state.range(0)));
    Clock::duration total{};
    float x = 100;
    for (auto _ : state) {
        // The pointer moves every frame, so the raycast and hover routing always run.
        x = x > 1800 ? 100 : x + 7;
        Input::FeedPointerMove({x, 540});
        auto t0 = Clock::now();
        Runtime::Step();
        auto t1 = Clock::now();
        total += t1 - t0;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double ms = std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms;
    state.counters["target_ms"] = 1.0;
    state.counters["within_target"] = ms <= 1.0 ? 1 : 0;
    Runtime::Reset();
}
BENCHMARK(BM_UiCanvasFrame)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The parts on their own: one layout pass, and one raycast (which runs its own layout pass
// first, so it always sees the current layout).
void BM_UiLayoutPass(benchmark::State& state) {
    BuildShop(static_cast<int>(state.range(0)));
    for (auto _ : state) Canvas::ForceUpdateCanvases();
    Runtime::Reset();
}
BENCHMARK(BM_UiLayoutPass)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
    BuildShop(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll({960, 540}));
    Runtime::Reset();
}
BENCHMARK(BM_UiRaycast)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
