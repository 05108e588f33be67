/*
 * Runs the in-game bar: rule widgets are made by RuleListBuilder, while marks are created here and
 * remembered in m_PictoList so that ErasePicto can remove them. Successive InstantiatePicto calls
 * add up until then.
 */
#include "game/ui/ProgressionView.h"

#include "game/luggage/LuggageChara.h"
#include "game/ui/RuleListBuilder.h"

void ProgressionView::Visit(engine::FieldVisitor& _Visitor)
{
    View<ProgressionView>::Visit(_Visitor);
    _Visitor.Field("m_Joystick", m_Joystick);
    _Visitor.Field("m_RulesParent", m_RulesParent);
    _Visitor.Field("m_RulesSeparator", m_RulesSeparator);
    _Visitor.Field("m_PictoContainer", m_PictoContainer);
    _Visitor.Field("m_GoodPicto", m_GoodPicto);
    _Visitor.Field("m_BadPicto", m_BadPicto);
}

void ProgressionView::GenerateRulesUI(const RuleMap& _Rules)
{
    if (engine::Entity* parent = m_RulesParent.Get())
        RuleListBuilder::Build(_Rules, &LuggageChara::CreateUIRule_InGame, m_RulesSeparator, *parent);
}

void ProgressionView::InstantiatePicto(const std::vector<bool>& _Picto)
{
    engine::Entity* container = m_PictoContainer.Get();
    if (!container)
        return;
    // An input of true, false gives a good mark and then a bad one; an instantiation that yields
    // null is not recorded.
    for (const bool good : _Picto)
        if (engine::Entity* mark = (good ? m_GoodPicto : m_BadPicto).Instantiate(GetScene(), container))
            m_PictoList.emplace_back(mark);
}

void ProgressionView::ErasePicto()
{
    // A mark that was destroyed in the meantime yields null here and is skipped.
    for (const engine::Handle<engine::Entity>& mark : m_PictoList)
        if (engine::Entity* alive = mark.Get())
            alive->Destroy();
    m_PictoList.clear();
}
