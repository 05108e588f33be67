/*
 * Turns simple calls such as Press and Move into frames of a real scene, so that tests exercise
 * the input manager, controllers and receivers together. Each input call feeds the scene's Input
 * first and then runs one frame, in which the manager raises its events and the controllers pass
 * them to their receivers. The recording receivers store those calls for comparison.
 * MakeControlled has to run before the input that its object should react to.
 */
#pragma once

// A scene for the touch-event layer: a 1080 x 1920 screen, one InputManager, a main camera at the
// origin looking along +Z, and a canvas with one button; input goes through the scene's Input.

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/CustomPackages/IPositionController.h"
#include "game/CustomPackages/ISwipeController.h"
#include "game/CustomPackages/ITapController.h"
#include "game/CustomPackages/InputController.h"
#include "game/CustomPackages/InputManager.h"

#include <string>
#include <vector>

namespace bagcheck_test
{

// Every call a receiver gets, in order.
struct ReceiverCall
{
    std::string m_Name;
    // A swipe has only one number, which goes into x with y and z at zero, so all kinds of
    // receiver can be compared in the same way.
    engine::Vec3 m_Value;
};

class RecordingPosition : public engine::Component, public IPositionController
{
public:
    void OnStartMove(engine::Vec3 _Pos) override { m_Calls.push_back({"OnStartMove", _Pos}); }
    void OnMove(engine::Vec3 _Offset) override { m_Calls.push_back({"OnMove", _Offset}); }
    void OnEndMove(engine::Vec3 _Pos) override { m_Calls.push_back({"OnEndMove", _Pos}); }
    std::vector<ReceiverCall> m_Calls;
};

// Wraps each float in a vector so that its calls fit ReceiverCall.
class RecordingSwipe : public engine::Component, public ISwipeController
{
public:
    void OnStartMove(float _Pos) override { m_Calls.push_back({"OnStartMove", {_Pos, 0.f, 0.f}}); }
    void OnMove(float _Offset) override { m_Calls.push_back({"OnMove", {_Offset, 0.f, 0.f}}); }
    void OnEndMove(float _Pos) override { m_Calls.push_back({"OnEndMove", {_Pos, 0.f, 0.f}}); }
    std::vector<ReceiverCall> m_Calls;
};

class RecordingTap : public engine::Component, public ITapController
{
public:
    void OnTap(engine::Vec3 _Pos) override { m_Calls.push_back({"OnTap", _Pos}); }
    std::vector<ReceiverCall> m_Calls;
};

class TouchRig
{
public:
    static constexpr float c_Frame = 0.02f;
    // The button's middle, in pixels; it spans 200 x 100 around it.
    static constexpr engine::Vec2 c_ButtonPoint{540.f, 1700.f};

    TouchRig()
    {
        m_Scene.GetInput().SetScreenSize({1080.f, 1920.f});
        m_Manager = &m_Scene.CreateEntity("Managers").AddComponent<InputManager>();
        engine::Entity& camera = m_Scene.CreateEntity("Camera");
        // The tag makes this the main camera; a test can take it away to get a scene without one.
        camera.SetTag(engine::Camera::c_MainCameraTag);
        m_Camera = &camera.AddComponent<engine::Camera>();

        engine::Entity& canvas = m_Scene.CreateEntity("UI");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        engine::Entity& button = m_Scene.CreateEntity("Button", &canvas);
        auto& rect = button.AddComponent<engine::RectTransform>();
        // With both anchors in the zero corner, the anchored position is an offset from that
        // corner, so c_ButtonPoint serves both to place the button and to press it. The button
        // covers x from 440 to 640 and y from 1650 to 1750, clear of the middle of the screen.
        rect.m_AnchorMin = rect.m_AnchorMax = {0.f, 0.f};
        rect.m_AnchoredPosition = c_ButtonPoint;
        rect.m_SizeDelta = {200.f, 100.f};
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
    }

    // An object at _Position carrying controller C (of _Type) and receiver R, created together so that
    // the controller finds its receiver whatever their order.
    template <class C, class R>
    engine::Entity& MakeControlled(InputController::PositionType _Type, engine::Vec3 _Position = {},
                                   float _Sensitivity = 1.f)
    {
        // The position, the type and the sensitivity are also set before EndBuild, so the object
        // is fully configured when the build closes.
        m_Scene.BeginBuild();
        engine::Entity& entity = m_Scene.CreateEntity("Controlled");
        entity.SetPosition(_Position);
        C& controller = entity.template AddComponent<C>();
        controller.m_PositionType = _Type;
        // Sets the sensitivity only on controllers that have such a member. For the others the
        // argument is ignored without an error.
        if constexpr (requires { controller.m_Sensitivity; })
            controller.m_Sensitivity = _Sensitivity;
        entity.template AddComponent<R>();
        m_Scene.EndBuild();
        return entity;
    }

    // The input must be fed before the Tick, as that is the frame meant to see it.
    void Press(engine::Vec2 _Pixels)
    {
        m_Scene.GetInput().PressPrimary(_Pixels);
        m_Scene.Tick(c_Frame);
    }
    void Move(engine::Vec2 _Pixels)
    {
        m_Scene.GetInput().MovePointer(_Pixels);
        m_Scene.Tick(c_Frame);
    }
    void Release(engine::Vec2 _Pixels)
    {
        m_Scene.GetInput().ReleasePrimary(_Pixels);
        m_Scene.Tick(c_Frame);
    }
    // Takes two frames, so the press is seen as held for one frame before it ends.
    void Tap(engine::Vec2 _Pixels)
    {
        Press(_Pixels);
        Release(_Pixels);
    }

    engine::Scene m_Scene;
    // Both pointers refer to components that belong to m_Scene; the rig does not delete them.
    InputManager* m_Manager = nullptr;
    engine::Camera* m_Camera = nullptr;
};

} // namespace bagcheck_test
