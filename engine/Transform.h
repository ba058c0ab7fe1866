#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
// Every object has exactly one; it cannot be removed.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class Transform final : public Component {
public:
    Transform* parent() const { return _parent; }
    // With worldPositionStays the world position, rotation and (as far as possible) scale
    // are kept; otherwise the local values are. A parent in another scene moves the object
    // (and its children) into that scene. A cycle is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;

    // Children in order, without those marked for destruction.
    std::vector<Transform*> Children() const;
    int childCount() const;
    Transform* GetChild(int index) const;  // nullptr when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a '/'-separated path of names ("Panel/Button").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        Touch();
    }
    void SetLocalRotation(Quaternion q) {
        _localRotation = q.Normalized();
        Touch();
    }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Touch();
    }
    void SetLocalEulerAngles(Vector3 e) {
        _localRotation = Quaternion::Euler(e);
        Touch();
    }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    // Product of the scales up the chain (exact without rotated non-uniform scale).
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.position(), worldUp); }
    void Translate(Vector3 delta, bool relativeToSelf = true);
    void Rotate(Vector3 eulerDegrees, bool relativeToSelf = true);

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

    std::string TypeName() const override { return "Transform"; }

    // Grows whenever any transform's local pose or parent changes, so caches of world poses
    // (the ray-cast world) can tell whether they are still current.
    static std::uint64_t poseStamp() { return s_poseStamp; }

private:
    static inline std::uint64_t s_poseStamp = 0;
    static void Touch() { ++s_poseStamp; }

    friend class GameObject;
    friend struct Lifecycle;
    friend class ObjectBatch;
    Transform() = default;

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;  // all, including those marked for destruction
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
};

}  // namespace Engine
