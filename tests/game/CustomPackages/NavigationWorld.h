/*
 * Gives navigation tests a small world: helpers that create nodes, links, actions and walkers in a
 * scene, a way to run frames, and a log that records what happened. GoogleTest builds a new
 * fixture for each test, so scene and log start empty. The helpers return references to components
 * living on scene entities, which tests keep and change later. Links are registered and actions
 * refreshed by the helpers themselves, so the graph can be used at once.
 */
#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/math/MathTypes.h"
#include "game/CustomPackages/Link_Bezier.h"
#include "game/CustomPackages/Link_Straight.h"
#include "game/CustomPackages/Node.h"
#include "game/CustomPackages/NodeAction.h"
#include "game/CustomPackages/NodeAgent.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace bagcheck_test
{

// An action that writes its label to a shared log, and may do one more thing while it runs.
class RecordingAction : public NodeAction
{
public:
    // The label is logged before the extra step, so actions that step causes to run appear after
    // it.
    void Execute(NodeAgent& /*_Agent*/) override
    {
        if (m_Log)
            m_Log->push_back(m_Label);
        if (m_OnExecute)
            m_OnExecute();
    }

    // Not owned; null means nothing is logged.
    std::vector<std::string>* m_Log = nullptr;
    std::string m_Label;
    std::function<void()> m_OnExecute;
};

// A graph built in code in an empty scene, and frames of a fixed length.
class NavigationWorld : public testing::Test
{
protected:
    Node& MakeNode(const std::string& _Name, engine::Vec3 _Position)
    {
        engine::Entity& entity = m_Scene.CreateEntity(_Name);
        entity.SetPosition(_Position);
        return entity.AddComponent<Node>();
    }
    Link_Straight& Straight(Node& _From, Node& _To)
    {
        auto& link = m_Scene.CreateEntity("Link").AddComponent<Link_Straight>();
        link.SetNode(&_From, &_To);
        return link;
    }
    // The control point is an entity of its own, so a test can bend the curve later by moving it
    // through m_ControlTr.
    Link_Bezier& Bezier(Node& _From, Node& _To, engine::Vec3 _Control)
    {
        engine::Entity& control = m_Scene.CreateEntity("Control");
        control.SetPosition(_Control);
        auto& link = m_Scene.CreateEntity("Curve").AddComponent<Link_Bezier>();
        link.m_ControlTr = &control;
        link.SetNode(&_From, &_To);
        return link;
    }
    // The order is set before the refresh, so the node's list is rebuilt with its final value. An
    // action attached without a refresh does not run.
    template <class T> T& AddAction(Node& _Node, int _Order)
    {
        T& action = _Node.GetEntity().AddComponent<T>();
        action.m_ExecutionOrder = _Order;
        _Node.RefreshActions();
        return action;
    }
    // Log and label may be set after the refresh, because they are read only when the action
    // executes.
    RecordingAction& AddRecorder(Node& _Node, int _Order, const std::string& _Label)
    {
        RecordingAction& action = AddAction<RecordingAction>(_Node, _Order);
        action.m_Log = &m_Log;
        action.m_Label = _Label;
        return action;
    }
    NodeAgent& MakeAgent(float _Speed, const std::string& _Name = "Walker")
    {
        NodeAgent& agent = m_Scene.CreateEntity(_Name).AddComponent<NodeAgent>();
        agent.m_Speed = _Speed;
        return agent;
    }
    static std::vector<engine::Handle<Node>> Path(std::initializer_list<Node*> _Nodes)
    {
        return std::vector<engine::Handle<Node>>(_Nodes.begin(), _Nodes.end());
    }
    // Writes "reached <node>" for every arrival the walker reports.
    void RecordArrivals(NodeAgent& _Agent)
    {
        _Agent.onReached.Subscribe([this](const std::string& _Name) { m_Log.push_back("reached " + _Name); });
    }
    // Runs whole frames one after another: Tick(0.25f, 8) covers two seconds in eight steps, not
    // in one.
    void Tick(float _Dt, int _Frames = 1)
    {
        for (int i = 0; i < _Frames; ++i)
            m_Scene.Tick(_Dt);
    }
    // Looks for the walker itself, where the node's count would only tell how many there are.
    static bool Lists(const Node& _Node, const NodeAgent& _Agent)
    {
        for (const auto& agent : _Node.m_Agents)
            if (agent == &_Agent)
                return true;
        return false;
    }

    engine::Scene m_Scene;
    std::vector<std::string> m_Log;
};

// The tolerance applies to each axis separately, and a miss on one axis does not hide the others.
inline void ExpectNear(engine::Vec3 _Actual, engine::Vec3 _Expected, const std::string& _Where = "",
                       float _Tolerance = 1e-4f)
{
    EXPECT_NEAR(_Actual.x, _Expected.x, _Tolerance) << _Where;
    EXPECT_NEAR(_Actual.y, _Expected.y, _Tolerance) << _Where;
    EXPECT_NEAR(_Actual.z, _Expected.z, _Tolerance) << _Where;
}

// The yaw, in degrees, of an orientation that turns about the vertical only.
inline float YawOf(engine::Quat _Rotation)
{
    const engine::Vec3 forward = engine::Math::Forward(_Rotation);
    // The arguments are x then z, so facing +Z gives 0 and facing +X gives 90 degrees. Results lie
    // between -180 and 180.
    return engine::Math::c_Rad2Deg * std::atan2(forward.x, forward.z);
}

} // namespace bagcheck_test
