#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIGroup.h"
#include "game/core/SingletonMB.h"

// Base of every screen: fades the screen's UI group in and out, and announces it through three
// events per screen type. Screens are never made or destroyed during play, only shown and hidden;
// while a fade runs the screen takes no input.
template <class T> class View : public SingletonMB<T>
{
public:
    // Raised as a fade in starts.
    static inline engine::Event<> OnShow;
    // Raised by every Hide, even on a hidden screen.
    static inline engine::Event<> OnHide;
    // Raised as any fade ends, in or out.
    static inline engine::Event<> OnTransitionFinished;

    void Visit(engine::FieldVisitor& _Visitor) override
    {
        _Visitor.Field("m_FadeInDuration", m_FadeInDuration);
        _Visitor.Field("m_FadeOutDuration", m_FadeOutDuration);
        _Visitor.Field("m_Group", m_Group);
    }

    void Awake() override { Init(); }

    // Every screen starts hidden.
    virtual void Init()
    {
        m_Visible = false;
        SetGroup(0.f, false);
    }

    // Always starts a new fade in from transparent, even on a visible screen.
    virtual void Show()
    {
        Transition(true);
        if (OnShow.HasSubscribers())
            OnShow.Raise();
    }

    virtual void Hide()
    {
        if (m_Visible)
            Transition(false);
        if (OnHide.HasSubscribers())
            OnHide.Raise();
    }

    void Update() override
    {
        if (!m_InTransition)
            return;
        const double elapsed = Now() - m_StartTime;
        // The tolerance keeps float durations such as 0.3 from ending one frame late.
        if (m_Duration > 0.f && elapsed + c_EndTolerance < m_Duration)
        {
            const float t = static_cast<float>(elapsed / m_Duration);
            SetAlpha(m_Visible ? t : 1.f - t);
            return;
        }
        m_InTransition = false;
        SetGroup(m_Visible ? 1.f : 0.f, m_Visible);
        if (OnTransitionFinished.HasSubscribers())
            OnTransitionFinished.Raise();
    }

    // Starts a fade; its opacity starts from 0 (in) or 1 (out) at the next per-frame step, whatever it
    // was.
    void Transition(bool _Visible)
    {
        m_Visible = _Visible;
        m_StartTime = Now();
        m_InTransition = true;
        m_Duration = _Visible ? m_FadeInDuration : m_FadeOutDuration;
        if (engine::UIGroup* group = m_Group.Get())
        {
            group->m_Interactable = false;
            group->m_BlocksInput = false;
        }
    }

    // The state the screen is in or fading towards.
    bool IsVisible() const { return m_Visible; }
    bool IsInTransition() const { return m_InTransition; }

    float m_FadeInDuration = 0.3f;
    float m_FadeOutDuration = 0.3f;
    engine::Handle<engine::UIGroup> m_Group;

protected:
    static constexpr double c_EndTolerance = 1e-4;

    double Now() const { return this->GetScene().GetTime().GetTimeExact(); }

    void SetAlpha(float _Alpha)
    {
        if (engine::UIGroup* group = m_Group.Get())
            group->m_Alpha = _Alpha;
    }

    void SetGroup(float _Alpha, bool _TakesInput)
    {
        if (engine::UIGroup* group = m_Group.Get())
        {
            group->m_Alpha = _Alpha;
            group->m_Interactable = _TakesInput;
            group->m_BlocksInput = _TakesInput;
        }
    }

    bool m_Visible = false;
    // Game clock in seconds, kept exact so that long sessions do not shorten fades.
    double m_StartTime = 0.0;
    float m_Duration = 0.f;
    bool m_InTransition = false;
};
