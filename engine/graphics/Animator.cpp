/*
 * Makes a fired trigger the current state, restarting its time even when the name repeats.
 */
#include "engine/graphics/Animator.h"

#include "engine/core/Scene.h"

namespace engine
{

void Animator::SetTrigger(const std::string& _Name)
{
    m_State = _Name;
    m_StateTime = GetScene().GetTime().GetTime();
    ++m_TriggerCount;
    // A seventeenth trigger drops the first.
    if (m_History.size() == c_HistoryLength)
        m_History.erase(m_History.begin());
    m_History.push_back(_Name);
}

} // namespace engine
