#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <string>

class NodeAgent;

namespace engine
{
class Animator;
}

// Sent for a passenger whose luggage was rightly refused: walks to its waiting point, and once both it
// and the passenger are in place scolds for a fixed time, then lets both walk on, itself faster.
class Policeman : public engine::Component
{
public:
    // World units per second once the scolding has started.
    static constexpr float c_LeavingSpeed = 4.f;
    // Raised as each one wakes, so that a listener never has to search the scene for new ones.
    static inline engine::Event<Policeman&> onAwoken;

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Init(int _Id) { m_RelatedPNJId = _Id; }
    void PNJReachedScoldingPoint() { m_PNJInPlace = true; }
    void OnReach(const std::string& _NodeName);

    int GetRelatedPNJId() const { return m_RelatedPNJId; }
    NodeAgent* GetNodeAgent() const { return m_NodeAgent.Get(); }
    float GetTime() const { return m_Time; }
    bool MustScold() const { return m_MustScold; }
    bool IsInPlace() const { return m_InPlace; }
    bool IsPNJInPlace() const { return m_PNJInPlace; }

    engine::Handle<NodeAgent> m_NodeAgent;
    float m_ScoldingAnimationDuration = 1.f;
    engine::Handle<engine::Animator> m_Animator;
    std::string m_AngryTrigger;
    // Fired as it sets out and again once the scolding is over, so that it walks away rather than
    // staying angry; the idle one while it waits at its point (template).
    std::string m_WalkTrigger;
    std::string m_IdleTrigger;

private:
    void StartScolding();
    void Fire(const std::string& _Trigger);

    int m_RelatedPNJId = -1;
    float m_Time = 0.f;
    bool m_MustScold = false;
    bool m_InPlace = false;
    bool m_PNJInPlace = false;
};
