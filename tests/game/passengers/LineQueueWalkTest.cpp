#include "LineWorld.h"

namespace bagcheck_test
{
namespace
{

// Passengers on a real line: released one by one at the entrance, they fill the bought places from the
// front, move up when the front passenger leaves, and take the exit or arrest path.
class LineQueueWalk : public LineWorld
{
protected:
    void SetUp() override
    {
        StoreLine(0, 0, 3);
        m_Line = &MakeLine(0);
        for (int i = 0; i < 3; ++i)
        {
            PNJ& passenger = MakePassenger(&m_Line->GetEntity());
            m_Line->PlaceNewPNJ(passenger);
            m_Passengers.emplace_back(&passenger);
        }
    }

    NodeAgent& Walker(int _Index) { return *m_Passengers[static_cast<std::size_t>(_Index)]->m_NodeAgent; }
    engine::Vec3 Position(int _Index) { return Walker(_Index).GetEntity().GetPosition(); }
    engine::Vec3 Place(int _Index)
    {
        return m_Line->m_Path->m_InsertedNodes[static_cast<std::size_t>(_Index)]->GetEntity().GetPosition();
    }
    engine::Vec3 Front() { return m_Line->m_Path->m_WaitingLinePath.back()->GetEntity().GetPosition(); }

    PNJLine* m_Line = nullptr;
    std::vector<engine::Handle<PNJ>> m_Passengers;
};

constexpr float c_Near = 0.05f;
// The front place is the last node of the waiting path: a walker stops there up to one frame short.
constexpr float c_NearFront = 2.f * LineWorld::c_Frame;

TEST_F(LineQueueWalk, PassengersFillTheBoughtPlacesFromTheFront)
{
    // All three stand at the entrance; only one is let go at once.
    EXPECT_FALSE(Walker(0).IsPaused());
    EXPECT_TRUE(Walker(1).IsPaused());
    EXPECT_TRUE(Walker(2).IsPaused());

    Tick(300);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Walker(i).IsPaused()) << i;
    ExpectAt(Position(0), Front(), "first at the front", c_NearFront);
    ExpectAt(Position(1), Place(0), "second at the first place", c_Near);
    ExpectAt(Position(2), Place(1), "third at the second place", c_Near);
    EXPECT_EQ(Walker(0).m_CurrentNode->GetEntity().GetName(), "EndLine");
}

TEST_F(LineQueueWalk, TheQueueMovesUpWhenTheFrontPassengerLeaves)
{
    Tick(300);
    m_Line->ValidatePNJ(*m_Passengers[0]);
    Walker(0).ResumePath();
    Tick(300);
    EXPECT_FALSE(m_Passengers[0]) << "the exit path ends by removing the passenger";
    ExpectAt(Position(1), Front(), "second at the front", c_NearFront);
    ExpectAt(Position(2), Place(0), "third at the first place", c_Near);
}

TEST_F(LineQueueWalk, AnArrestedPassengerStopsAtTheScoldingPoint)
{
    Tick(300);
    m_Line->ArrestPNJ(*m_Passengers[0]);
    Walker(0).ResumePath();
    Tick(300);
    ASSERT_TRUE(m_Passengers[0]);
    EXPECT_TRUE(Walker(0).IsPaused());
    const Node& stoppedAt = *Walker(0).m_CurrentNode;
    EXPECT_NE(stoppedAt.GetEntity().GetName().find("Arrested"), std::string::npos);
    ExpectAt(Position(0), stoppedAt.GetEntity().GetPosition(), "at the scolding point", c_Near);
    ExpectAt(Position(1), Front(), "the next one moved up meanwhile", c_NearFront);
}

} // namespace
} // namespace bagcheck_test
