// Loading the game data: the packaged document and a synthetic one ten times its size.
// Counters: peak_bytes is the most memory the load held at once (the XML tree at its peak
// plus the tables it built); tables_bytes what the filled tables keep afterwards.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define STRATA_BENCH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Kept in a nested #if because a preprocessor without __has_feature could not parse the call, even
// behind a defined() test on the same line.
#define STRATA_BENCH_ASAN 1
#endif
#endif
#if defined(STRATA_BENCH_ASAN)
// From the sanitizer runtime, which replaces malloc's own statistics.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "gamestate/definitions/Definitions.h"

namespace {

// pugixml allocations, counted so that the tree's peak is known exactly.
std::atomic<std::size_t> g_xmlBytes{0};
std::atomic<std::size_t> g_xmlPeak{0};

// Puts the requested size in front of the block so that countedDeallocate can subtract it later.
// The header takes a whole max_align_t rather than a size_t, which keeps the returned pointer as
// strictly aligned as malloc's own. A failed allocation returns null and counts nothing.
void* countedAllocate(std::size_t size) {
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (block == nullptr) return nullptr;
    *block = size;
    std::size_t now = g_xmlBytes += size;
    std::size_t peak = g_xmlPeak.load();
    // A failed exchange reloads peak, so the loop ends once this total is stored or a peak at
    // least as high is already there. With a peak of 500, a total of 620 replaces it and a total
    // of 480 skips the loop.
    while (now > peak && !g_xmlPeak.compare_exchange_weak(peak, now)) {
    }
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void countedDeallocate(void* pointer) {
    if (pointer == nullptr) return;
    // Steps back over the same header size, so the pointer must have come from countedAllocate.
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - sizeof(std::max_align_t));
    g_xmlBytes -= *block;
    std::free(block);
}

// Heap bytes in use; the sanitizer's allocator keeps its own books.
std::size_t heapInUse() {
#if defined(STRATA_BENCH_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Reads the file on the first call and returns the same string afterwards. A missing file throws,
// since there would be nothing to measure.
const std::string& packagedText() {
    static const std::string text = [] {
        auto loaded = Engine::Files::ReadText(std::string(STRATA_DATA_DIR) + "/Resources/Definitions/kq7_definitions.xml");
        if (!loaded) throw std::runtime_error("the packaged game data is missing");
        return *loaded;
    }();
    return text;
}

// The packaged tables repeated `copies` times with every key moved out of the way.
std::string syntheticText(int copies) {
    static const std::map<std::string, std::string> keyOf = {
        {"config", "id"}, {"config_spooky", "id"}, {"player_level", "level"}, {"camp_level", "level"},
        {"camp_museum", "level"}, {"camp_trailer_levels", "level"}, {"camp_sign", "level"},
        {"camp_summoning_cards", "chapter_id"}};
    pugi::xml_document source;
    source.load_string(packagedText().c_str());
    pugi::xml_document out;
    pugi::xml_node root = out.append_child("definitions");
    // Picks the elements that have children but no grandchildren, which are the tables of flat
    // records. Elements that only group tables are passed over, so the tables end up directly
    // under the new root.
    for (const auto& table : source.select_nodes("//*[count(*) > 0 and not(*/*)]")) {
        pugi::xml_node element = table.node();
        std::string tag = element.name();
        auto found = keyOf.find(tag);
        const char* key = found == keyOf.end() ? "id" : found->second.c_str();
        pugi::xml_node copy = root.append_child(tag.c_str());
        for (int k = 0; k < copies; ++k) {
            for (const auto& record : element.children()) {
                pugi::xml_node added = copy.append_copy(record);
                // The first copy keeps its original keys; only the repeats are renumbered.
                if (k == 0) continue;
                pugi::xml_attribute attribute = added.attribute(key);
                std::string value = attribute.value();
                bool textKey = tag.rfind("config", 0) == 0;
                // Text keys get a suffix and numeric keys an offset: in copy 3, "speed" becomes
                // "speed_3" and 42 becomes 3000042. Numeric keys stay distinct between copies
                // while the originals lie between 0 and 999999. A numeric key that does not parse
                // makes stoll throw.
                attribute.set_value(textKey ? (value + "_" + std::to_string(k)).c_str()
                                            : std::to_string(std::stoll(value) + 1'000'000LL * k).c_str());
            }
        }
    }
    std::ostringstream text;
    out.save(text, "  ");
    return text.str();
}

// Times construction and ParseText together, then reads the memory figures and destroys the tables
// with the clock paused. The memory counters describe the last iteration, not an average.
void runLoad(benchmark::State& state, const std::string& text) {
    Engine::Log::SetStderrEnabled(false);
    // Callers finish building their text first, so no XML document is alive at the switch. A block
    // taken from plain malloc has no size header and must not reach countedDeallocate.
    pugi::set_memory_management_functions(countedAllocate, countedDeallocate);
    std::size_t peakBytes = 0;
    std::size_t tablesBytes = 0;
    for (auto _ : state) {
        // Only the peak restarts. g_xmlBytes is a running balance, and clearing it would make
        // later frees subtract bytes it no longer holds.
        g_xmlPeak = 0;
        std::size_t before = heapInUse();
        auto defs = std::make_unique<Definition::Definitions>();
        defs->ParseText(text);
        std::size_t tables = heapInUse() - before;
        benchmark::DoNotOptimize(defs.get());
        state.PauseTiming();
        tablesBytes = tables;
        // Adds the finished tables to the tree's peak, as if both were at their largest together:
        // a tree of 8 MB and tables of 3 MB report 11 MB.
        peakBytes = g_xmlPeak.load() + tables;
        defs.reset();
        state.ResumeTiming();
    }
    pugi::set_memory_management_functions(std::malloc, std::free);
    Engine::Log::SetStderrEnabled(true);
    state.counters["peak_bytes"] = static_cast<double>(peakBytes);
    state.counters["tables_bytes"] = static_cast<double>(tablesBytes);
    state.counters["document_bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_DefinitionsLoadPackaged(benchmark::State& state) { runLoad(state, packagedText()); }
BENCHMARK(BM_DefinitionsLoadPackaged)->Unit(benchmark::kMillisecond);

void BM_DefinitionsLoadTenTimes(benchmark::State& state) {
    // Static because the library may call this function several times while it settles on an
    // iteration count; the large text is built once, before any timing.
    static const std::string text = syntheticText(10);
    runLoad(state, text);
}
BENCHMARK(BM_DefinitionsLoadTenTimes)->Unit(benchmark::kMillisecond);

}  // namespace
