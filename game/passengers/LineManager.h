#pragma once

#include "engine/content/Prefab.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/core/SingletonMB.h"

#include <map>
#include <string>
#include <vector>

namespace engine
{
class Entity;
class FieldVisitor;
} // namespace engine

class IncrementalManager;
class Node;
class PNJLine;
class PNJManager;
class Policeman;
class SaveManager;

// Makes the desk set that matches the number of lines bought, initialises its lines, and carries out
// the line upgrades bought between days: another line, a desk step and a queue place, the last two in
// rotation over the lines.
class LineManager : public SingletonMB<LineManager>
{
public:
    static inline const std::string c_NewLineKey = "NEW_LINE";
    static inline const std::string c_LineMultiplierKey = "LINE_MULTIPLIER";
    static inline const std::string c_BuySlotKey = "BUY_SLOT";

    void Visit(engine::FieldVisitor& _Visitor) override;
    // Builds the desk set of the stored "NEW_LINE" step and its lines.
    void Awake() override;

    // Handler of the upgrade manager's notifications; acts on purchases only.
    void IncrementalLevelUp(const std::string& _Key, int _StepIndex, float _Value, bool _Unlocked);

    // The next desk set replaces the current one, with its lines and their passengers.
    void BuyLine();
    bool IsMaxLine() const;
    // One desk step for the first line behind line 0's step, else for line 0.
    void IncreaseLineStep();
    // Every line is at its top desk step.
    bool IsMaxStep() const;
    // One queue place for the first line with fewer places than line 0, else for line 0.
    void BuyNewSlot();
    // Every line has its largest number of places.
    bool IsMaxSlot() const;

    // None for an index the current desk set does not have.
    PNJLine* GetLine(int _LineId) const;
    const std::map<int, engine::Handle<PNJLine>>& GetLines() const { return m_Lines; }
    // The line a rotated purchase goes to: the first line behind line 0 by _Count, lowest index
    // first; line 0 when all are level with it.
    template <class Count>
    static PNJLine* RotationTarget(const std::map<int, engine::Handle<PNJLine>>& _Lines, Count _Count)
    {
        const auto first = _Lines.find(0);
        PNJLine* lineZero = first != _Lines.end() ? first->second.Get() : nullptr;
        if (!lineZero)
            return nullptr;
        for (const auto& [index, line] : _Lines)
            if (index >= 1 && line && _Count(*line) < _Count(*lineZero))
                return line.Get();
        return lineZero;
    }

    // Puts the policeman on the path of its passenger's line, or the current desk set's where the line
    // has none.
    void PlacePoliceman(Policeman& _ToPlace);
    // The current desk set's anchor, for the camera of the upgrade phase.
    engine::Entity* GetUpgradeTarget() const;

    engine::Vec3 m_DesksPos{0.f, 0.f, 0.f};
    std::vector<engine::Prefab> m_Desks; // index = number of lines bought so far
    engine::Prefab m_LinePrefab;         // kept with the authored data; nothing uses it
    float m_MultiplierMax = 1.f;         // kept with the authored data; nothing uses it
    int m_DeskLvl = 0;
    std::map<int, engine::Handle<PNJLine>> m_Lines; // the current desk set's lines, 0 first
    engine::Handle<engine::Entity> m_CurrentDesk;
    engine::Handle<IncrementalManager> m_IncrementalManager;
    engine::Handle<PNJManager> m_PNJManager;
    engine::Handle<SaveManager> m_SaveManager;

private:
    // Makes m_Desks[m_DeskLvl] under the manager; false when there is no such template.
    bool MakeDeskSet();
    // The desk set's lines in the order of its hierarchy.
    std::vector<PNJLine*> FindLines() const;
    void InitLines(const std::vector<PNJLine*>& _Lines);
    // The policeman path of the line of _Policeman's passenger; none when there is no such line.
    const std::vector<engine::Handle<Node>>* PolicemanPathOf(const Policeman& _Policeman) const;
};
