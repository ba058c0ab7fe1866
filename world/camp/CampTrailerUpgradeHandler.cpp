/*
 * Keeps one tier per decoration slot in UpgradeSet and makes the scene match it by switching the
 * objects of three tier lists on and off. SetUpgradeToLevel stores a tier, then UpdateUpgradeState
 * rebuilds the whole look from UpgradeSet. While a spawn animation instance exists that rebuild
 * returns at once; StopSpawnAnimation removes the instance and runs it again. The lists share the
 * slot index, so the order of children under each root decides which object belongs to which slot.
 */
#include "world/camp/CampTrailerUpgradeHandler.h"

#include <stdexcept>

#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "world/camp/CampTrailerParticlesComponent.h"

namespace Game::Camp {

namespace {

void TrailerLookSetAllActive(const std::vector<Engine::Handle<Engine::GameObject>>& list, bool active) {
    for (const auto& object : list)
        if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

// An index past the end or an empty handle shows nothing, so a tier list may be shorter than
// UpgradeSet.
void TrailerLookActivateAt(const std::vector<Engine::Handle<Engine::GameObject>>& list, std::size_t index) {
    if (index < list.size())
        if (Engine::GameObject* o = list[index].Get()) o->SetActive(true);
}

}  // namespace

void CampTrailerUpgradeHandler::HideAllVisualUpgrades() {
    TrailerLookSetAllActive(BasicUpgradeList, false);
    TrailerLookSetAllActive(CoinUpgradeList, false);
    TrailerLookSetAllActive(GemUpgradeList, false);
    if (Engine::GameObject* shadow = ShadowUnderTrailer.Get()) shadow->SetActive(false);
}

void CampTrailerUpgradeHandler::UpdateUpgradeState() {
    // Returns before anything is hidden, so during the arrival the tier objects stay as they were.
    if (_animatedCaravanSpawnInstance) return;
    // Starts from nothing shown; otherwise a slot going from tier 1 to 2 would show its basic and
    // its coin object together.
    HideAllVisualUpgrades();
    bool shown = false;
    // With UpgradeSet {1, 0, 2} this shows the first basic object, the third coin object and the
    // shadow; with all zeros nothing is left on.
    for (std::size_t slot = 0; slot < UpgradeSet.size(); ++slot) {
        shown = shown || UpgradeSet[slot] > 0;
        switch (UpgradeSet[slot]) {
            case 1: TrailerLookActivateAt(BasicUpgradeList, slot); break;
            case 2: TrailerLookActivateAt(CoinUpgradeList, slot); break;
            case 3: TrailerLookActivateAt(GemUpgradeList, slot); break;
            default: break;
        }
    }
    // The shadow stays under a trailer that shows any of its look.
    if (Engine::GameObject* shadow = ShadowUnderTrailer.Get(); shadow && shown) shadow->SetActive(true);
}

void CampTrailerUpgradeHandler::SetUpgradeToLevel(Definition::Camp::CampTrailerDecorationType type, int level) {
    using Definition::Camp::CampTrailerDecorationType;
    const int t = static_cast<int>(type);
    if (t < static_cast<int>(CampTrailerDecorationType::BODY) || t > static_cast<int>(CampTrailerDecorationType::WINDOW))
        throw std::out_of_range("type");
    // Type values start at 1 and slots at 0, so type 3 uses slot 2.
    const auto slot = static_cast<std::size_t>(t - 1);
    // Grows only as far as this slot needs, filling with 0: a set of two entries given type 5
    // becomes five long, with slots 2 to 4 empty.
    if (UpgradeSet.size() <= slot) UpgradeSet.resize(slot + 1, 0);
    // Has to read the old tier before it is overwritten. A body already at tier 1 or higher does
    // not arrive again, and neither does one set straight from 0 to 2.
    if (type == CampTrailerDecorationType::BODY && level == 1 && UpgradeSet[slot] == 0) PlaySpawnAnimation();
    const int before = UpgradeSet[slot];
    UpgradeSet[slot] = level;
    // Matters during an arrival, when the next call returns early and leaves the shadow on;
    // otherwise that call decides the shadow anew from the tiers.
    if (Engine::GameObject* shadow = ShadowUnderTrailer.Get()) shadow->SetActive(true);
    // Still needed when the arrival ended at once inside PlaySpawnAnimation, because that refresh
    // ran before the new tier was stored.
    UpdateUpgradeState();
    // Setting the same tier again stays silent. The particles are looked up by type, not by slot.
    if (level != before)
        if (CampTrailerParticlesComponent* particles = ParticlesComponent.Get()) particles->Play(t);
}

// With no template, or when no instance comes back, the handle stays empty and the caller's
// refresh shows the new look straight away.
void CampTrailerUpgradeHandler::PlaySpawnAnimation() {
    if (SpawnAnimationTemplate.Empty()) return;
    Engine::GameObject* instance = Engine::Instantiate(SpawnAnimationTemplate, transform());
    if (instance == nullptr) return;
    // From here until StopSpawnAnimation this handle holds back UpdateUpgradeState.
    _animatedCaravanSpawnInstance = instance;
    // Template animations do not start by themselves here.
    if (auto* animation = instance->GetComponent<Engine::Animation>()) animation->Play("Spawn");
    // Without a frame to wait in, the arrival ends at once rather than holding the look back.
    if (isActiveAndEnabled())
        StartRoutine(WaitForSpawnAnimation());
    else
        StopSpawnAnimation();
}

// An instance without an animation component counts as not playing, so the waiting routine ends
// instead of looping for good.
bool CampTrailerUpgradeHandler::IsPlayingSpawnAnimation() const {
    Engine::GameObject* instance = _animatedCaravanSpawnInstance.Get();
    if (instance == nullptr) return false;
    auto* animation = instance->GetComponent<Engine::Animation>();
    return animation != nullptr && animation->IsPlaying("Spawn");
}

void CampTrailerUpgradeHandler::StopSpawnAnimation() {
    if (Engine::GameObject* instance = _animatedCaravanSpawnInstance.Get()) Engine::Destroy(instance);
    // Cleared before the refresh, which would do nothing while the handle is set.
    _animatedCaravanSpawnInstance = {};
    UpdateUpgradeState();
}

Engine::Routine CampTrailerUpgradeHandler::WaitForSpawnAnimation() {
    while (IsPlayingSpawnAnimation()) co_await Engine::Wait::EndOfFrame();
    StopSpawnAnimation();
}

// Takes direct children only, in child order; a null root leaves the list empty.
void CampTrailerUpgradeHandler::FillGoList(std::vector<Engine::Handle<Engine::GameObject>>& list, Engine::GameObject* root) {
    list.clear();
    if (root == nullptr) return;
    Engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) list.emplace_back(t->GetChild(i)->gameObject());
}

void CampTrailerUpgradeHandler::FillLists() {
    FillGoList(BasicUpgradeList, TrailerBasicRoot.Get());
    FillGoList(CoinUpgradeList, TrailerCoinRoot.Get());
    FillGoList(GemUpgradeList, TrailerGemRoot.Get());
    // Sized by the basic list with each slot at tier 1, replacing the tiers held before: five
    // basic children give {1, 1, 1, 1, 1}.
    UpgradeSet.assign(BasicUpgradeList.size(), 1);
}

void CampTrailerUpgradeHandler::RegisterType() {
    using H = CampTrailerUpgradeHandler;
    ENGINE_REGISTER_COMPONENT(H, "Game.Camp.CampTrailerUpgradeHandler", field("TrailerBasicRoot", &H::TrailerBasicRoot),
                              field("TrailerCoinRoot", &H::TrailerCoinRoot), field("TrailerGemRoot", &H::TrailerGemRoot),
                              field("ShadowUnderTrailer", &H::ShadowUnderTrailer), field("UpgradeSet", &H::UpgradeSet),
                              field("BasicUpgradeList", &H::BasicUpgradeList), field("CoinUpgradeList", &H::CoinUpgradeList),
                              field("GemUpgradeList", &H::GemUpgradeList),
                              field("SpawnAnimationTemplate", &H::SpawnAnimationTemplate),
                              field("ParticlesComponent", &H::ParticlesComponent), field("UpdateInEditor", &H::UpdateInEditor),
                              field("EditorShuffle", &H::EditorShuffle), field("ShuffleAfter", &H::ShuffleAfter),
                              field("ShuffleTimer", &H::ShuffleTimer));
}

}  // namespace Game::Camp
