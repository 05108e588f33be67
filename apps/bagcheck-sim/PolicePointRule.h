#pragma once

#include "ContentDocuments.h"

#include "engine/content/ContentError.h"
#include "engine/math/MathTypes.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Every line of every desk set has a point where its policeman waits beside the passenger it scolds:
// the node named with "Node_Arresting" on the line's own policeman path (or, for a line without one,
// on the desk set's), near enough to the arrest path's node named with "Arrested" to scold face to
// face, and far enough for the two bodies not to overlap. Read from the plain JSON, positions only (the
// desk sets and lines are not turned).
class PolicePointRule
{
public:
    static constexpr float c_Beside = 1.5f;
    static constexpr float c_BodiesApart = 0.6f;

    explicit PolicePointRule(const ContentDocuments& _Documents);

    // One problem per line without such a point, or per line path whose point is misplaced.
    std::vector<engine::ContentError> Check();

private:
    struct Place
    {
        const nlohmann::json* m_Entity = nullptr;
        engine::Vec3 m_Position{0.f, 0.f, 0.f};
    };
    // A template's entities by the ids its references use, with positions from its root.
    using Places = std::map<std::string, Place>;

    void CheckDeskSet(const ContentDocument& _Document, const nlohmann::json& _Root,
                      const std::string& _Path);
    void CheckLines(const ContentDocument& _Desk, const nlohmann::json& _Children, const std::string& _Path,
                    engine::Vec3 _Origin, const std::optional<engine::Vec3>& _DeskWait, int& _LineIndex);
    void CheckLine(const ContentDocument& _Desk, const std::string& _Path, engine::Vec3 _LinePosition,
                   const nlohmann::json& _Line, const std::optional<engine::Vec3>& _DeskWait, int _LineIndex);
    // The root entity of the template a {"template": path} value names, with its document.
    const nlohmann::json* TemplateRoot(const nlohmann::json* _Value, const ContentDocument** _Document) const;

    static Places CollectPlaces(const nlohmann::json& _Root);
    static void CollectChildren(const nlohmann::json& _Entity, const std::string& _Scope,
                                engine::Vec3 _Origin, Places& _Places);
    // The position of the first node of the list _Field of _Component whose name holds _Part.
    static std::optional<engine::Vec3> NamedPoint(const nlohmann::json& _Component, const char* _Field,
                                                  const char* _Part, const Places& _Places);
    // The index of _Entity's first component of type _Type, or -1.
    static int ComponentIndex(const nlohmann::json& _Entity, const char* _Type);
    static engine::Vec3 PositionOf(const nlohmann::json& _Entity);
    static engine::Vec3 ReadVector(const nlohmann::json* _Value);
    static float Apart(engine::Vec3 _A, engine::Vec3 _B);
    static std::string Units(float _Distance);

    const ContentDocuments& m_Documents;
    std::set<std::string> m_CheckedPaths;
    std::vector<engine::ContentError> m_Problems;
};
