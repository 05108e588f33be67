/*
 * Exposes the link handle of a list entry to field visitors.
 */
#include "game/CustomPackages/NodeLink.h"

#include "engine/content/FieldVisitor.h"
#include "game/CustomPackages/Link.h"

void NodeLink::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Link", m_Link);
}
