/*
 * Hands one level's authored fields to a visitor under names spelled exactly like the members,
 * "m_Mulitplier" included.
 */
#include "game/economy/AirportLvl.h"

#include "engine/content/FieldVisitor.h"
#include "game/luggage/LuggageChara.h"

void AirportLvl::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Mulitplier", m_Mulitplier);
    _Visitor.Field("m_UpgradePrice", m_UpgradePrice);
    _Visitor.Field("m_UnlockedCurrChara", m_UnlockedCurrChara);
    _Visitor.Field("m_Airport", m_Airport);
}
