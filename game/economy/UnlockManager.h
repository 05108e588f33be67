#pragma once

#include "engine/core/Handle.h"
#include "game/core/SingletonMB.h"

#include <functional>

namespace engine
{
class Camera;
class Entity;
class FieldVisitor;
class Prefab;
} // namespace engine
class Unlockable;
class UnlockView;

// Makes the unlock pop-up: a showcase model filmed by a camera of its own, and the screen with its
// description.
class UnlockManager : public SingletonMB<UnlockManager>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    // The model is made under this object; _OnClosed runs once when the pop-up is closed.
    void OpenUnlock(const engine::Prefab& _UnlockablePrefab, std::function<void()> _OnClosed);
    void CloseUnlock();

    // Films the pop-up's model; enabled only while the pop-up is open.
    engine::Handle<engine::Camera> m_Camera;
    engine::Handle<UnlockView> m_UnlockView;
    engine::Handle<Unlockable> m_Unlockable;
    std::function<void()> m_OnClosed;

private:
    void SetCameraEnabled(bool _Enabled);
    void DestroyModel();

    // The whole model, also when its template lacks an Unlockable.
    engine::Handle<engine::Entity> m_Model;
};
