/*
 * Holds what the kinds of characteristic share: their authored fields, an unlock state kept by the
 * save manager under m_SaveKey, and the making of rule widgets. Both widget methods go through one
 * helper, which instantiates the template under the parent and lets the concrete kind fill it
 * through the virtual InitUIRule.
 */
#include "game/luggage/LuggageChara.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/core/SaveManager.h"
#include "game/ui/UIRule.h"

void LuggageChara::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_IsUnlockAtStart", m_IsUnlockAtStart);
    _Visitor.Field("m_SaveKey", m_SaveKey);
    _Visitor.Field("m_UnlockablePrefab", m_UnlockablePrefab);
    _Visitor.Field("m_UIRule_StartDay", m_UIRule_StartDay);
    _Visitor.Field("m_UIRule_InGame", m_UIRule_InGame);
}

// A kind that does not override this leaves its widget as authored.
void LuggageChara::InitUIRule(UIRule&) const {}

bool LuggageChara::IsUnlocked() const
{
    if (m_IsUnlockAtStart)
        return true;
    // Without a save manager, a kind that is not unlocked from the start counts as locked.
    const SaveManager* save = SaveManager::Instance();
    return save && save->IsCharaUnlocked(m_SaveKey);
}

void LuggageChara::UnlockChara() const
{
    if (SaveManager* save = SaveManager::Instance())
        save->SetCharaUnlocked(m_SaveKey);
}

engine::Entity* LuggageChara::CreateUIRule_StartDay(engine::Entity& _Parent) const
{
    return CreateUIRule(m_UIRule_StartDay, _Parent);
}

engine::Entity* LuggageChara::CreateUIRule_InGame(engine::Entity& _Parent) const
{
    return CreateUIRule(m_UIRule_InGame, _Parent);
}

engine::Entity* LuggageChara::CreateUIRule(const engine::Prefab& _Template, engine::Entity& _Parent) const
{
    // A new child always lands last among its parent's children, which is where the widget belongs.
    engine::Entity* widget = _Template.Instantiate(_Parent.GetScene(), &_Parent);
    if (!widget)
        return nullptr;
    // A widget without a UIRule component is still returned, only not filled in.
    if (UIRule* rule = widget->GetComponent<UIRule>())
        InitUIRule(*rule);
    return widget;
}

// Call this only while a scene is loaded, since the result is used at once.
engine::Random& LuggageChara::Random()
{
    return engine::Scene::Loaded()->GetRandom();
}
