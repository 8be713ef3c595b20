#pragma once
// Common base of scene objects and components: something whose life ends with a
// destroy while C++ references to it may still be around. It is always owned by a
// shared_ptr, so weak handles (Ref) can tell "gone" from "alive" instead of
// dangling: a destroyed object compares as null.
#include <memory>

namespace platform {

class SceneEntity : public std::enable_shared_from_this<SceneEntity> {
public:
    SceneEntity() = default;
    SceneEntity(const SceneEntity&) = delete;
    SceneEntity& operator=(const SceneEntity&) = delete;
    virtual ~SceneEntity() = default;

    // False once destroyed, even while some coroutine still holds its memory.
    bool alive() const { return !destroyed_; }

protected:
    void markDestroyed() { destroyed_ = true; }

private:
    bool destroyed_ = false;
};

}  // namespace platform
