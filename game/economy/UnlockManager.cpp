/*
 * Opens the pop-up by replacing the model, switching the camera on and filling the view, and
 * closes it by undoing these steps and then running the callback. The view's close button leads
 * back to CloseUnlock, so that is the one place where the pop-up ends. A missing camera, view or
 * model is skipped and the rest still works.
 */
#include "game/economy/UnlockManager.h"

#include "engine/content/FieldVisitor.h"
#include "engine/content/Prefab.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Camera.h"
#include "game/economy/UnlockView.h"
#include "game/economy/Unlockable.h"

#include <utility>

void UnlockManager::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Camera", m_Camera);
}

void UnlockManager::Awake()
{
    m_UnlockView = UnlockView::Instance();
    SetCameraEnabled(false);
}

void UnlockManager::OpenUnlock(const engine::Prefab& _UnlockablePrefab, std::function<void()> _OnClosed)
{
    // A second pop-up replaces the first model rather than stacking another on it.
    DestroyModel();
    engine::Entity* model =
        _UnlockablePrefab ? _UnlockablePrefab.Instantiate(GetScene(), &GetEntity()) : nullptr;
    if (model)
    {
        // Overwrites whatever placement the template was saved with, so that each model stands at
        // this object's origin.
        model->SetLocalPosition(engine::Vec3(0.f, 0.f, 0.f));
        model->SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
        m_Model = model;
        m_Unlockable = model->GetComponent<Unlockable>();
    }
    // Null when no model was made or it has no Unlockable; the description is then empty and the
    // camera keeps its former field of view.
    const Unlockable* unlockable = m_Unlockable.Get();
    SetCameraEnabled(true);
    if (engine::Camera* camera = m_Camera.Get(); camera && unlockable)
        camera->m_FieldOfView = unlockable->m_FieldOfView;
    if (UnlockView* view = m_UnlockView.Get())
    {
        view->SetDesc(unlockable ? unlockable->m_Desc : std::string());
        view->Show();
    }
    m_OnClosed = std::move(_OnClosed);
}

void UnlockManager::CloseUnlock()
{
    if (UnlockView* view = m_UnlockView.Get())
        view->Hide();
    SetCameraEnabled(false);
    DestroyModel();
    // Forgotten before it runs, so that a second close, or a close from inside it, runs nothing.
    std::function<void()> onClosed = std::move(m_OnClosed);
    // A moved-from std::function has no specified content, so it is emptied explicitly before the
    // callback can call back in.
    m_OnClosed = nullptr;
    if (onClosed)
        onClosed();
}

void UnlockManager::SetCameraEnabled(bool _Enabled)
{
    if (engine::Camera* camera = m_Camera.Get())
        camera->SetEnabled(_Enabled);
}

void UnlockManager::DestroyModel()
{
    if (engine::Entity* model = m_Model.Get())
        model->Destroy();
    // Both handles are emptied at once, so that an opening that makes no model cannot pick up the
    // previous one's description.
    m_Model.Reset();
    m_Unlockable.Reset();
}
