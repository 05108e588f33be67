#pragma once

#include "engine/core/Handle.h"

namespace engine
{
class FieldVisitor;
}

class Link;

// One entry of a node's or a path's list of links.
struct NodeLink
{
    void Visit(engine::FieldVisitor& _Visitor);

    engine::Handle<Link> m_Link;
};
