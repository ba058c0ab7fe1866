/*
 * Keeps the tree of transforms and turns local values into world values. Only local position,
 * rotation and scale are stored; world values are worked out on each call by walking up the
 * parents, and setters convert back into the parent's space. A transform without a parent is
 * listed through its object in the scene's roots instead of in a child list. Both lists keep
 * objects marked for destruction, which the counts, indices and searches here pass over.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/detail/Lifecycle.h"

namespace Engine {

std::vector<Transform*> Transform::Children() const {
    std::vector<Transform*> out;
    out.reserve(_children.size());
    for (Transform* c : _children)
        if (!c->gameObject()->IsMarkedForDestroy()) out.push_back(c);
    return out;
}

int Transform::childCount() const {
    int n = 0;
    for (Transform* c : _children)
        if (!c->gameObject()->IsMarkedForDestroy()) ++n;
    return n;
}

// The index counts unmarked children only: with A, a marked B and C, index 1 gives C. Out of range
// gives null.
Transform* Transform::GetChild(int index) const {
    if (index < 0) return nullptr;
    for (Transform* c : _children) {
        if (c->gameObject()->IsMarkedForDestroy()) continue;
        if (index-- == 0) return c;
    }
    return nullptr;
}

// Counts the unmarked siblings that stand before this one. The test for itself comes first, so a
// marked transform gets an index as well. With neither parent nor scene the result is 0.
int Transform::GetSiblingIndex() const {
    int index = 0;
    if (_parent) {
        for (Transform* t : _parent->_children) {
            if (t == this) return index;
            if (!t->gameObject()->IsMarkedForDestroy()) ++index;
        }
    } else if (Scene* scene = gameObject()->scene()) {
        for (GameObject* o : scene->_roots) {
            if (o == gameObject()) return index;
            if (!o->IsMarkedForDestroy()) ++index;
        }
    }
    return index;
}

namespace {
// Moves `item` so that it stands before the index-th unmarked entry (or last).
template <class T, class Marked>
void moveTo(std::vector<T*>& list, T* item, int index, Marked marked) {
    // Taken out first, so the index refers to the list without the item: moving A to 1 in A, B, C
    // leaves B, C, stops at C and gives B, A, C.
    std::erase(list, item);
    // Stays at the end when the index is beyond the unmarked entries.
    std::size_t pos = list.size();
    int seen = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (marked(list[i])) continue;
        if (seen++ == index) {
            pos = i;
            break;
        }
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (index < 0) index = 0;
    if (_parent) {
        moveTo(_parent->_children, this, index, [](Transform* t) { return t->gameObject()->IsMarkedForDestroy(); });
    } else if (Scene* scene = gameObject()->scene()) {
        moveTo(scene->_roots, gameObject(), index, [](GameObject* o) { return o->IsMarkedForDestroy(); });
    }
}

// An index larger than a real list reaches, which moveTo turns into the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

// Walks down one '/'-separated name at a time and takes the first unmarked match at each level
// without going back: if the first "Panel" has no "Title", "Panel/Title" gives null even when a
// second "Panel" has one. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (!child->gameObject()->IsMarkedForDestroy() && child->gameObject()->name() == segment) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as its own child here, which lets SetParent refuse itself as parent with the
// same test.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* o = gameObject();
    if (parent == _parent) return;
    if (o->_destroying || (parent && parent->gameObject()->_destroying)) {
        Log::Error("SetParent: '" + o->name() + "' or its new parent is being destroyed");
        return;
    }
    // A parent from its own subtree would close a loop, and the walks up the parents would never
    // end.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: '" + parent->gameObject()->name() + "' is inside '" + o->name() + "'");
        return;
    }
    // Read before unlinking, since these values still depend on the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    if (_parent) std::erase(_parent->_children, this);
    else if (o->_scene) std::erase(o->_scene->_roots, o);
    _parent = parent;
    Touch();
    // Without a new parent the object becomes a root of the scene it is already in.
    Scene* scene = parent ? parent->gameObject()->_scene : o->_scene;
    if (parent) parent->_children.push_back(this);
    else scene->_roots.push_back(o);
    // The scene is stored in each object, so the whole subtree has to be updated.
    if (scene != o->_scene) {
        struct Move {
            static void tree(Transform* t, Scene* s) {
                t->gameObject()->_scene = s;
                for (Transform* c : t->_children) tree(c, s);
            }
        };
        Move::tree(this, scene);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Undoes the per-axis product of lossyScale: world scale 2 under a parent scale of 4
        // becomes local 0.5. An axis where the parent scale is 0 cannot be divided and takes the
        // world value.
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::One();
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
        Touch();
    }
    // Comes last, when the links, scene and pose are all in their new state.
    Lifecycle::Refresh(o);
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = Matrix4::TRS(_localPosition, _localRotation, _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

// The local position is already in the parent's space, so the transform's own rotation and scale
// play no part.
Vector3 Transform::position() const {
    return _parent ? _parent->localToWorldMatrix().MultiplyPoint(_localPosition) : _localPosition;
}

Quaternion Transform::rotation() const {
    return _parent ? (_parent->rotation() * _localRotation).Normalized() : _localRotation;
}

// Multiplies axis by axis and leaves rotations out, so under rotated, unevenly scaled parents it
// differs from what the full matrix does.
Vector3 Transform::lossyScale() const {
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(Vector3 p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(Quaternion q) {
    q = q.Normalized();
    // Solves parent * local = q for the local rotation; normalizing keeps rounding errors from
    // building up.
    _localRotation = _parent ? (Quaternion::Inverse(_parent->rotation()) * q).Normalized() : q;
    Touch();
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - position();
    // Too close to give a direction, so the rotation is kept. Both sides are squared, which saves
    // a root.
    if (direction.SqrMagnitude() < Mathf::Epsilon * Mathf::Epsilon) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// With relativeToSelf the step is turned by the rotation but not scaled, so its length stays in
// world units.
void Transform::Translate(Vector3 delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, bool relativeToSelf) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeToSelf) {
        // Multiplying on the right turns about the transform's own axes; the other branch
        // multiplies on the left, which turns about the world axes.
        _localRotation = (_localRotation * q).Normalized();
        Touch();
    } else {
        SetRotation(q * rotation());
    }
}

}  // namespace Engine
