/*
 * Answers ray casts from a bounding-volume tree over the cached world shapes of the counted
 * colliders. Add, Remove and MarkStale edit the shared World and flag it, while both kinds of
 * query go through Synced, which returns the tree as it is, refits its boxes after moves alone, or
 * rebuilds it. A query then walks the nodes its ray enters and runs the exact box or sphere test
 * on the items in the leaves. Raycast narrows its limit as it finds hits, RaycastAll collects and
 * sorts them, and both settle equal distances by the order of joining.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"

namespace Engine {
namespace {

// The shape is a copy from the last build or refit, so a query does not work it out from the
// transform for each test.
struct Item {
    Collider* collider = nullptr;
    ColliderShape shape;
    std::uint64_t sequence = 0;
};

// A bounding-volume tree node: a leaf holds `count` items from `first` of the item order;
// an inner node (count 0) has its two children at `first` and `first + 1`.
struct Node {
    float lo[3], hi[3];
    int first = 0;
    int count = 0;
};

constexpr int kLeafSize = 4;

struct World {
    std::vector<Collider*> colliders;  // counted now; a collider's _worldIndex is its place
    std::vector<std::uint64_t> sequences;  // each one's order of joining, for equal distances
    std::uint64_t nextSequence = 1;
    // Set when a collider joins, leaves or changes shape, and forces a full build. Moves show up
    // in the stamp instead and can be met by a refit.
    bool stale = true;
    std::uint64_t syncedStamp = 0;
    int refitsSinceBuild = 0;

    // Build reorders this array, so an item's place here has nothing to do with its collider's
    // _worldIndex.
    std::vector<Item> items;  // in tree order
    std::vector<Node> nodes;
};

World& world() {
    // Constructed on first use, so it exists by the time the first collider joins.
    static World w;
    return w;
}

struct RayData {
    float o[3], d[3], inv[3];
};

RayData MakeRay(const Ray& ray) {
    RayData r;
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    for (int i = 0; i < 3; ++i) {
        r.o[i] = o[i];
        r.d[i] = d[i];
        // A huge finite slope instead of infinity keeps 0 * slope out of NaN.
        r.inv[i] = std::fabs(d[i]) > 1e-30f ? 1.0f / d[i] : std::copysign(1e30f, d[i]);
    }
    return r;
}

// Entry distance of the ray into a node's box, or false when it misses within `limit`.
inline bool EnterNode(const Node& n, const RayData& r, float limit, float& tEnter) {
    // Starting from 0 and the limit clips the ray to its valid stretch: an origin inside the box
    // enters at 0, and a box wholly behind the origin ends with tmin above tmax.
    float tmin = 0.0f, tmax = limit;
    for (int i = 0; i < 3; ++i) {
        float t1 = (n.lo[i] - r.o[i]) * r.inv[i];
        float t2 = (n.hi[i] - r.o[i]) * r.inv[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = t1 > tmin ? t1 : tmin;
        tmax = t2 < tmax ? t2 : tmax;
        if (tmin > tmax) return false;
    }
    tEnter = tmin;
    return true;
}

// Clips the ray against three slabs in the box's own space. The local direction is not normalised,
// so t stays a world distance: at scale 2, a ray from z = -5 along +z starts at local -2.5 with
// slope 0.5, and the face at -0.5 gives 2 / 0.5 = 4, the gap to world z = -1.
bool HitBox(const ColliderShape& s, const RayData& r, float& t, Vector3& normal) {
    if (s.degenerate) return false;
    const float* w = s.worldToLocal;
    float lo[3], ld[3];
    for (int i = 0; i < 3; ++i) {
        lo[i] = w[i * 4] * r.o[0] + w[i * 4 + 1] * r.o[1] + w[i * 4 + 2] * r.o[2] + w[i * 4 + 3];
        ld[i] = w[i * 4] * r.d[0] + w[i * 4 + 1] * r.d[1] + w[i * 4 + 2] * r.d[2];
    }
    const float c[3] = {s.localCenter.x, s.localCenter.y, s.localCenter.z};
    const float h[3] = {s.halfSize.x, s.halfSize.y, s.halfSize.z};
    float tmin = -Physics::Infinity, tmax = Physics::Infinity;
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float p = lo[i] - c[i];
        if (std::fabs(ld[i]) < 1e-20f) {
            if (p < -h[i] || p > h[i]) return false;  // parallel to this slab and outside it
            continue;
        }
        const float inv = 1.0f / ld[i];
        float t1 = (-h[i] - p) * inv, t2 = (h[i] - p) * inv;
        if (t1 > t2) std::swap(t1, t2);
        // The slab entered last is the face that is hit, and its outward side points against the
        // local direction.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            side = ld[i] > 0 ? -1.0f : 1.0f;
        }
        if (t2 < tmax) tmax = t2;
        if (tmin > tmax) return false;
    }
    // Behind the origin, or the origin is inside the box.
    if (axis < 0 || tmin < 0.0f) return false;
    t = tmin;
    // The face normal through the inverse transpose: a row of the world-to-local matrix.
    normal = Vector3{w[axis * 4] * side, w[axis * 4 + 1] * side, w[axis * 4 + 2] * side}.Normalized();
    return true;
}

// Solves the quadratic for a unit direction, whose leading coefficient is 1 and is therefore left
// out. An origin on the surface that heads inwards hits at distance 0.
bool HitSphere(const ColliderShape& s, const RayData& r, float& t, Vector3& normal) {
    const Vector3 o{r.o[0], r.o[1], r.o[2]}, d{r.d[0], r.d[1], r.d[2]};
    const Vector3 oc = o - s.center;
    const float c = Vector3::Dot(oc, oc) - s.radius * s.radius;
    if (c < 0.0f) return false;  // starts inside
    const float b = Vector3::Dot(oc, d);
    if (b > 0.0f) return false;  // moving away
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    // A sphere of radius 0 has no surface direction, so the normal faces back along the ray.
    normal = s.radius > 0.0f ? (o + d * t - s.center).Normalized() : -d;
    return true;
}

inline bool HitItem(const Item& item, const RayData& r, int layerMask, float& t, Vector3& normal) {
    // The layer is read at query time rather than cached, so a changed layer needs no refresh. The
    // range check keeps the shift below defined.
    const int layer = item.collider->gameObject()->layer();
    if (layer < 0 || layer > 31 || (layerMask & (1 << layer)) == 0) return false;
    return item.shape.kind == ColliderShape::Kind::Box ? HitBox(item.shape, r, t, normal)
                                                       : HitSphere(item.shape, r, t, normal);
}

void SetBounds(Node& n, const std::vector<Item>& items, int first, int count) {
    for (int i = 0; i < 3; ++i) {
        // Inverted infinite bounds let the first item set both ends.
        n.lo[i] = Physics::Infinity;
        n.hi[i] = -Physics::Infinity;
    }
    for (int k = first; k < first + count; ++k) {
        const ColliderShape& s = items[k].shape;
        const float lo[3] = {s.boundsMin.x, s.boundsMin.y, s.boundsMin.z};
        const float hi[3] = {s.boundsMax.x, s.boundsMax.y, s.boundsMax.z};
        for (int i = 0; i < 3; ++i) {
            n.lo[i] = std::min(n.lo[i], lo[i]);
            n.hi[i] = std::max(n.hi[i], hi[i]);
        }
    }
    // A little slack so rays grazing a face still reach the exact test.
    for (int i = 0; i < 3; ++i) {
        // The slack grows with the coordinates, as float rounding does: bounds of -1 and 9 give
        // 1e-4 * 10 = 0.001.
        const float pad = 1e-4f * (1.0f + std::max(std::fabs(n.lo[i]), std::fabs(n.hi[i])));
        n.lo[i] -= pad;
        n.hi[i] += pad;
    }
}

// Fills one node from the items in [first, first + count), reordering them in place. Nodes are
// reached by index after each append, because growing the array can move it and leave references
// dangling.
void Build(World& w, int nodeIndex, int first, int count) {
    SetBounds(w.nodes[nodeIndex], w.items, first, count);
    if (count <= kLeafSize) {
        w.nodes[nodeIndex].first = first;
        w.nodes[nodeIndex].count = count;
        return;
    }
    // Split at the median centre along the longest axis of the centres.
    float lo[3] = {Physics::Infinity, Physics::Infinity, Physics::Infinity};
    float hi[3] = {-Physics::Infinity, -Physics::Infinity, -Physics::Infinity};
    // Gives twice the centre; comparisons come out the same without the halving.
    auto centre = [](const Item& item, int axis) {
        const ColliderShape& s = item.shape;
        return axis == 0 ? s.boundsMin.x + s.boundsMax.x
                         : axis == 1 ? s.boundsMin.y + s.boundsMax.y : s.boundsMin.z + s.boundsMax.z;
    };
    for (int k = first; k < first + count; ++k)
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], centre(w.items[k], i));
            hi[i] = std::max(hi[i], centre(w.items[k], i));
        }
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (hi[i] - lo[i] > hi[axis] - lo[axis]) axis = i;
    // Splitting by count ends the recursion even when all centres coincide: 9 items become 4 and
    // 5, and the 5 become 2 and 3.
    const int half = count / 2;
    std::nth_element(w.items.begin() + first, w.items.begin() + first + half, w.items.begin() + first + count,
                     [&](const Item& a, const Item& b) { return centre(a, axis) < centre(b, axis); });
    // Both children are appended before either is filled, so they stay neighbours and one index
    // finds both. It also puts them after their parent, which the backward pass in Refit needs.
    const int children = static_cast<int>(w.nodes.size());
    w.nodes.emplace_back();
    w.nodes.emplace_back();
    w.nodes[nodeIndex].first = children;
    w.nodes[nodeIndex].count = 0;
    Build(w, children, first, half);
    Build(w, children + 1, first + half, count - half);
}

// After moves alone the tree keeps its shape and only its boxes grow or shrink to fit;
// children always come after their parent, so one backward pass does it.
void Refit(World& w) {
    // Shapes are renewed before any box is fitted; the items keep their places, so the leaf ranges
    // still hold.
    for (Item& item : w.items) item.shape = item.collider->WorldShape();
    for (std::size_t i = w.nodes.size(); i-- > 0;) {
        Node& n = w.nodes[i];
        if (n.count > 0) {
            SetBounds(n, w.items, n.first, n.count);
            continue;
        }
        const Node& a = w.nodes[n.first];
        const Node& b = w.nodes[n.first + 1];
        for (int k = 0; k < 3; ++k) {
            n.lo[k] = std::min(a.lo[k], b.lo[k]);
            n.hi[k] = std::max(a.hi[k], b.hi[k]);
        }
    }
}

World& Synced() {
    World& w = world();
    // The flag covers joining, leaving and shape changes, the stamp covers poses; the cache is
    // current only when both agree.
    if (!w.stale && w.syncedStamp == Transform::poseStamp()) return w;
    // Now and then a full build, so a tree stretched by far moves regains its shape.
    if (!w.stale && !w.nodes.empty() && w.refitsSinceBuild < 32) {
        // At most 32 refits run between builds; the next pose change that a query meets after
        // those rebuilds the tree.
        ++w.refitsSinceBuild;
        Refit(w);
        w.syncedStamp = Transform::poseStamp();
        return w;
    }
    w.items.clear();
    w.items.reserve(w.colliders.size());
    for (std::size_t i = 0; i < w.colliders.size(); ++i)
        w.items.push_back({w.colliders[i], w.colliders[i]->WorldShape(), w.sequences[i]});
    w.nodes.clear();
    // This is a starting size, not a bound: 100 items reserve 52 nodes but split into 32 leaves,
    // 63 nodes in all.
    w.nodes.reserve(2 * w.items.size() / kLeafSize + 2);
    w.nodes.emplace_back();
    Build(w, 0, 0, static_cast<int>(w.items.size()));
    w.stale = false;
    w.refitsSinceBuild = 0;
    w.syncedStamp = Transform::poseStamp();
    return w;
}

// A strict order, as std::sort requires. Sequences are unique among the counted colliders, so
// results do not depend on how the tree happens to be laid out.
bool Closer(float t, std::uint64_t seq, float bestT, std::uint64_t bestSeq) {
    return t < bestT || (t == bestT && seq < bestSeq);
}

}  // namespace

void PhysicsWorld::Add(Collider* collider) {
    World& w = world();
    // A repeated Add keeps the first place and sequence. A collider that leaves and joins again
    // gets a new, later sequence.
    if (collider->_worldIndex >= 0) return;
    collider->_worldIndex = static_cast<int>(w.colliders.size());
    w.colliders.push_back(collider);
    w.sequences.push_back(w.nextSequence++);
    w.stale = true;
}

void PhysicsWorld::Remove(Collider* collider) {
    World& w = world();
    const int index = collider->_worldIndex;
    if (index < 0) return;
    // The last collider fills the gap so that no other entry shifts, and its sequence has to move
    // along with it.
    w.colliders[index] = w.colliders.back();
    w.sequences[index] = w.sequences.back();
    w.colliders[index]->_worldIndex = index;
    w.colliders.pop_back();
    w.sequences.pop_back();
    // Must come after the moved collider is re-indexed: when the removed collider was itself the
    // last, that line has just written its old index back.
    collider->_worldIndex = -1;
    w.stale = true;
    // Queries never see a removed collider, even before the next refresh.
    w.items.clear();
    w.nodes.clear();
}

void PhysicsWorld::MarkStale() { world().stale = true; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // The negated comparison also refuses a NaN distance, which a plain test for less than 0 would
    // let through.
    if (ray.direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return false;
    World& w = Synced();
    // Without items the root has count 0 and would be taken for an inner node, so the walk must
    // not start.
    if (w.items.empty()) return false;
    const RayData r = MakeRay(ray);
    float best = maxDistance;
    // The largest sequence loses ties, so a hit at exactly maxDistance still beats the empty
    // start.
    std::uint64_t bestSeq = UINT64_MAX;
    const Item* bestItem = nullptr;
    Vector3 bestNormal;

    struct Entry {
        int node;
        float t;
    };
    // Each level leaves at most one sibling waiting, and halving an int count down to 4 takes at
    // most 29 levels, so 64 entries are enough.
    Entry stack[64];
    int top = 0;
    float t0 = 0;
    if (!EnterNode(w.nodes[0], r, best, t0)) return false;
    stack[top++] = {0, t0};
    while (top > 0) {
        const Entry e = stack[--top];
        // The best distance may have shrunk since this entry was pushed. An equal one is still
        // searched, because a tie can go to a collider that joined earlier.
        if (e.t > best) continue;
        const Node& n = w.nodes[e.node];
        if (n.count > 0) {
            for (int k = n.first; k < n.first + n.count; ++k) {
                float t;
                Vector3 normal;
                if (HitItem(w.items[k], r, layerMask, t, normal) && t <= maxDistance &&
                    Closer(t, w.items[k].sequence, best, bestSeq)) {
                    best = t;
                    bestSeq = w.items[k].sequence;
                    bestItem = &w.items[k];
                    bestNormal = normal;
                }
            }
            continue;
        }
        float ta = 0, tb = 0;
        // Passing the best distance so far as the limit drops children that start beyond a hit
        // already found.
        const bool a = EnterNode(w.nodes[n.first], r, best, ta);
        const bool b = EnterNode(w.nodes[n.first + 1], r, best, tb);
        // The nearer child goes on top, so it is searched first.
        if (a && b) {
            if (ta <= tb) {
                stack[top++] = {n.first + 1, tb};
                stack[top++] = {n.first, ta};
            } else {
                stack[top++] = {n.first, ta};
                stack[top++] = {n.first + 1, tb};
            }
        } else if (a) {
            stack[top++] = {n.first, ta};
        } else if (b) {
            stack[top++] = {n.first + 1, tb};
        }
    }
    if (bestItem == nullptr) return false;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = bestNormal;
    hit.collider = bestItem->collider;
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    if (ray.direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return hits;
    World& w = Synced();
    if (w.items.empty()) return hits;
    const RayData r = MakeRay(ray);
    std::vector<std::uint64_t> sequences;
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        const Node& n = w.nodes[index];
        float t0;
        // The limit stays at maxDistance because farther hits count too, and the order of visits
        // does not matter since the hits are sorted at the end.
        if (!EnterNode(n, r, maxDistance, t0)) continue;
        if (n.count == 0) {
            stack.push_back(n.first);
            stack.push_back(n.first + 1);
            continue;
        }
        for (int k = n.first; k < n.first + n.count; ++k) {
            RaycastHit hit;
            if (HitItem(w.items[k], r, layerMask, hit.distance, hit.normal) && hit.distance <= maxDistance) {
                hit.point = ray.GetPoint(hit.distance);
                hit.collider = w.items[k].collider;
                hits.push_back(hit);
                sequences.push_back(w.items[k].sequence);
            }
        }
    }
    // Hits and sequences are parallel arrays, so the sort arranges indices into both and the hits
    // are copied out afterwards.
    std::vector<std::size_t> order(hits.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return Closer(hits[a].distance, sequences[a], hits[b].distance, sequences[b]);
    });
    std::vector<RaycastHit> sorted;
    sorted.reserve(hits.size());
    for (std::size_t i : order) sorted.push_back(hits[i]);
    return sorted;
}

// Reflects Add and Remove at once, without waiting for a refresh.
int Physics::ColliderCount() { return static_cast<int>(world().colliders.size()); }

}  // namespace Engine
