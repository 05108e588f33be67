#include "game/economy/BuyableZone.h"

#include "engine/content/FieldVisitor.h"
#include "engine/physics/Collider.h"

void BuyableZone::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Collider", m_Collider);
}
