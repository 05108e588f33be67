/*
 * Builds the queue of one line behind its front place and keeps count of the bought places. Init
 * makes all the places at once and threads each into the waiting path and its links, while
 * BuyNewNode only marks a place that already stands there and raises the count. Init has to run
 * first, because buying looks the place up in m_InsertedNodes, which Init fills.
 */
#include "game/passengers/PathData.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/CustomPackages/Link.h"
#include "game/CustomPackages/Node.h"
#include "game/CustomPackages/NodeAction_Stop.h"
#include "game/CustomPackages/NodeAction_WaitingLineBehaviour.h"
#include "game/fx/SpotMarker.h"

#include <algorithm>

namespace
{
constexpr engine::Vec3 c_QueueForward{0.f, 0.f, 1.f};
constexpr int c_StopOrder = 1;
constexpr int c_WaitingLineOrder = 2;
} // namespace

// m_NbNode and m_InsertedNodes are left out because Init sets both. Init takes its distances as
// arguments and does not read the two visited here.
void PathData::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_WaitingLinePath", m_WaitingLinePath);
    _Visitor.Field("m_WaitingLineLinks", m_WaitingLineLinks);
    _Visitor.Field("m_ValidatePath", m_ValidatePath);
    _Visitor.Field("m_ArrestPath", m_ArrestPath);
    _Visitor.Field("m_PolicemanPath", m_PolicemanPath);
    _Visitor.Field("m_SpotMarker", m_SpotMarker);
    _Visitor.Field("m_NewLine", m_NewLine);
    // Every place is made when the line is, and the hall holds no longer queue.
    _Visitor.Field("m_NbNodeMax", m_NbNodeMax, engine::Within<int>{1, c_MostPlaces});
    _Visitor.Field("m_DistBetweenNode", m_DistBetweenNode);
    _Visitor.Field("m_DistToFirstNode", m_DistToFirstNode);
}

void PathData::Init(int _NbNode, float _DistBtwNode, float _DistToFirstNode)
{
    // A stored count outside 1..max only comes from altered data; kept in range so that the place
    // bought next always exists.
    m_NbNode = std::clamp(_NbNode, 1, std::max(1, m_NbNodeMax));
    m_InsertedNodes.clear();
    if (m_WaitingLinePath.size() < 2 || m_WaitingLineLinks.empty())
        return;
    // The last node is the front place and the one before it ends the approach; the new places go
    // between these two.
    Node* front = m_WaitingLinePath.back().Get();
    Node* before = m_WaitingLinePath[m_WaitingLinePath.size() - 2].Get();
    if (!front || !before)
        return;
    auto* waiting = before->GetEntity().GetComponent<NodeAction_WaitingLineBehaviour>();

    // Each pass adds a place behind the previous one, so the queue grows backwards. With
    // m_NbNodeMax 5, the front at z = 10 and both distances 1, the four places stand at z = 9, 8,
    // 7 and 6, and the path reads before, 6, 7, 8, 9, front.
    for (int i = 0; i < m_NbNodeMax - 1; ++i)
    {
        Node* reference = i == 0 ? front : m_InsertedNodes.back().Get();
        Node* place = MakePlace(*reference, i == 0 ? _DistToFirstNode : _DistBtwNode);
        engine::Entity* linkEntity = m_NewLine.Instantiate(GetScene(), &GetEntity());
        Link* newLink = linkEntity ? linkEntity->GetComponent<Link>() : nullptr;
        Link* lastLink = m_WaitingLineLinks.back().Get();
        // The front place counts as bought, hence the minus one: with m_NbNode 3, passes 0 and 1
        // get a marker.
        if (i < m_NbNode - 1)
            MakeMarker(*place);

        place->GetEntity().AddComponent<NodeAction_Stop>().m_ExecutionOrder = c_StopOrder;
        auto& waitingLine = place->GetEntity().AddComponent<NodeAction_WaitingLineBehaviour>();
        waitingLine.m_ExecutionOrder = c_WaitingLineOrder;
        waitingLine.m_NextNode = reference;
        place->RefreshActions();

        // The new link covers the stretch from before to the new place, and the former last link
        // is cut down to place and reference. The next pass cuts the new one in the same way.
        if (newLink)
        {
            newLink->SetNode(before, place);
            m_WaitingLineLinks.emplace_back(newLink);
        }
        if (lastLink)
            lastLink->SetNode(place, reference);
        // Searched again on each pass, since an insertion may invalidate iterators into the
        // vector.
        const auto afterBefore = std::find(m_WaitingLinePath.begin(), m_WaitingLinePath.end(), before) + 1;
        m_WaitingLinePath.insert(afterBefore, engine::Handle<Node>(place));
        if (waiting)
            waiting->m_NextNode = place;
        m_InsertedNodes.emplace_back(place);
    }
}

void PathData::BuyNewNode()
{
    // With 3 bought, places 0 and 1 are marked, so the next one has index 2.
    const std::size_t next = static_cast<std::size_t>(m_NbNode - 1);
    if (next >= m_InsertedNodes.size() || !m_InsertedNodes[next])
        return;
    if (SpotMarker* marker = MakeMarker(*m_InsertedNodes[next]))
        marker->PlayPulse();
    m_NbNode += 1;
}

Node* PathData::MakePlace(Node& _Reference, float _Distance)
{
    engine::Entity& entity = GetScene().CreateEntity("Node", &GetEntity());
    entity.SetPosition(_Reference.GetEntity().GetPosition() - _Distance * c_QueueForward);
    return &entity.AddComponent<Node>();
}

SpotMarker* PathData::MakeMarker(const Node& _Place)
{
    engine::Entity* marker = m_SpotMarker.Instantiate(GetScene(), &GetEntity());
    if (!marker)
        return nullptr;
    marker->SetPosition(_Place.GetEntity().GetPosition());
    marker->SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
    return marker->GetComponent<SpotMarker>();
}
