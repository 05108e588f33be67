/*
 * Passes the run order that node actions share to a field visitor.
 */
#include "game/CustomPackages/NodeAction.h"

#include "engine/content/FieldVisitor.h"

void NodeAction::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_ExecutionOrder", m_ExecutionOrder);
}
