/*
 * Runs a policeman through walking in, waiting, scolding once and walking off. Two flags arrive
 * independently, its own arrival through OnReach and the passenger's through
 * PNJReachedScoldingPoint, and Update starts the scolding only when both are set, whichever came
 * first. When the time is up it reports to PNJManager and resumes its path.
 */
#include "game/passengers/Policeman.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animator.h"
#include "game/CustomPackages/NodeAgent.h"
#include "game/passengers/PNJManager.h"
#include "game/passengers/WalkerParts.h"

void Policeman::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_NodeAgent", m_NodeAgent);
    _Visitor.Field("m_ScoldingAnimationDuration", m_ScoldingAnimationDuration);
    _Visitor.Field("m_Animator", m_Animator);
    _Visitor.Field("m_AngryTrigger", m_AngryTrigger);
    _Visitor.Field("m_WalkTrigger", m_WalkTrigger);
    _Visitor.Field("m_IdleTrigger", m_IdleTrigger);
}

void Policeman::Awake()
{
    WalkerParts::Bind(*this, m_NodeAgent, m_Animator,
                      [this](const std::string& _NodeName) { OnReach(_NodeName); });
    Fire(m_WalkTrigger);
    // Raised last, so that listeners receive a policeman whose walker and animator are already
    // bound.
    onAwoken.Raise(*this);
}

void Policeman::OnDestroy()
{
    WalkerParts::Unbind(*this, m_NodeAgent);
}

void Policeman::OnReach(const std::string& _NodeName)
{
    // A partial match, so a numbered copy of the node name counts too. m_InPlace stays set, which
    // makes later arrivals on the way out do nothing.
    if (m_InPlace || _NodeName.find("Node_Arresting") == std::string::npos)
        return;
    m_InPlace = true;
    // A passenger already in place starts the scolding, which fires its own trigger after this one.
    Fire(m_IdleTrigger);
}

void Policeman::Update()
{
    if (!m_MustScold)
    {
        if (!m_InPlace || !m_PNJInPlace)
            return;
        StartScolding();
    }
    // The frame in which the scolding starts counts towards its duration.
    m_Time += GetScene().GetTime().GetDeltaTime();
    // With a duration of 1 and frames of 0.25 s, the scolding ends in its fourth frame, the
    // starting one included.
    if (m_Time < m_ScoldingAnimationDuration)
        return;
    if (PNJManager* manager = PNJManager::Instance())
        manager->PolicemanHasScolded(m_RelatedPNJId);
    if (NodeAgent* agent = m_NodeAgent.Get())
        agent->ResumePath();
    m_MustScold = false;
    Fire(m_WalkTrigger);
}

void Policeman::StartScolding()
{
    m_MustScold = true;
    if (NodeAgent* agent = m_NodeAgent.Get())
        agent->m_Speed = c_LeavingSpeed;
    Fire(m_AngryTrigger);
    // Cleared so that Update does not start again once m_MustScold drops, as m_InPlace remains
    // true.
    m_PNJInPlace = false;
}

void Policeman::Fire(const std::string& _Trigger)
{
    if (engine::Animator* animator = m_Animator.Get(); animator && !_Trigger.empty())
        animator->SetTrigger(_Trigger);
}
