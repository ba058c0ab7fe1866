/*
 * Comparison goes from the outside in: first the two error texts, then ids and order, then each
 * object's header and transform, then its components and their fields. CompareReaders stops at the
 * first difference and returns it as text, and it uses SameJson for the fields. Only
 * SceneLoadError is caught, so any other exception from a reader reaches the caller.
 */
#pragma once
// Reads a text through both scene readers (the fast one behind Parse, and the whole-tree one)
// and says where their documents or their errors differ; empty when they agree.
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneDocument.h"

namespace SceneTests {

// Equal values of equal JSON types: the tree reader keeps 5 unsigned and -5 signed, and field
// readers can tell them apart.
inline bool SameJson(const Engine::Json& a, const Engine::Json& b) {
    // Needed because plain equality compares numbers by value and would take 5 and 5.0 as the
    // same.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // The sizes are equal at this point, so ib cannot run past its end. Keys are compared in
        // pairs as both sides are walked.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !SameJson(ia.value(), ib.value())) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameJson(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) return a.dump() == b.dump();  // tells -0.0 from 0.0
    return a == b;
}

inline std::string CompareReaders(const std::string& text) {
    std::string fastError, treeError;
    Engine::SceneDocument fast, tree;
    try {
        fast = Engine::SceneDocument::Parse(text, "file.json");
    } catch (const Engine::SceneLoadError& e) {
        fastError = e.what();
    }
    try {
        tree = Engine::SceneDocument::ParseTree(text, "file.json");
    } catch (const Engine::SceneLoadError& e) {
        treeError = e.what();
    }
    // Also catches the case where just one reader fails, since the other text is then empty.
    if (fastError != treeError) return "errors differ: \"" + fastError + "\" and \"" + treeError + "\"";
    // Both failed with the same words, which counts as agreement. Neither document was assigned,
    // so there is nothing more to compare.
    if (!treeError.empty()) return "";
    if (fast.file != tree.file || fast.creationOrder != tree.creationOrder || fast.byId != tree.byId)
        return "document order or ids differ";
    if (fast.objects.size() != tree.objects.size()) return "object counts differ";
    // The counts match, so i is valid in both lists.
    for (std::size_t i = 0; i < tree.objects.size(); ++i) {
        const Engine::ObjectEntry& a = fast.objects[i];
        const Engine::ObjectEntry& b = tree.objects[i];
        const std::string where = b.Label() + ": ";
        if (a.id != b.id || a.name != b.name || a.parent != b.parent || a.active != b.active || a.tag != b.tag ||
            a.layer != b.layer || a.isStatic != b.isStatic)
            return where + "header differs";
        if (a.position != b.position || a.rotation != b.rotation || a.scale != b.scale) return where + "transform differs";
        // Checked before the loop, which indexes both lists by the tree's count.
        if (a.components.size() != b.components.size()) return where + "component counts differ";
        for (std::size_t c = 0; c < b.components.size(); ++c) {
            const Engine::ComponentEntry& x = a.components[c];
            const Engine::ComponentEntry& y = b.components[c];
            if (x.type != y.type || x.enabled != y.enabled) return where + "component " + std::to_string(c) + " differs";
            if (!SameJson(x.fields, y.fields))
                return where + "fields of component " + std::to_string(c) + " differ: " + x.fields.dump() + " and " + y.fields.dump();
        }
    }
    return "";
}

}  // namespace SceneTests
