/*
 * Checks that the policeman's waiting point lies near each line's scolding point, but not so near
 * that the bodies overlap. Check looks for root entities with a Desk component; CheckDeskSet finds
 * the desk's own waiting point, CheckLines walks the children for line templates, and CheckLine
 * measures the distance and records problems. Node references are resolved through Places, which
 * maps id paths to entities and their positions relative to a root. A waiting point on the line's
 * own path takes precedence over the desk's.
 */
#include "PolicePointRule.h"

#include <cmath>
#include <cstdio>

// The documents are held by reference and must outlive the rule.
PolicePointRule::PolicePointRule(const ContentDocuments& _Documents) : m_Documents(_Documents) {}

std::vector<engine::ContentError> PolicePointRule::Check()
{
    // Both are cleared so that a second run reports everything again; a path left in
    // m_CheckedPaths would be passed over in silence.
    m_Problems.clear();
    m_CheckedPaths.clear();
    for (const ContentDocument& document : m_Documents.All())
    {
        if (!document.m_Json.is_object() || !document.m_Json.contains("entities") ||
            !document.m_Json["entities"].is_array())
            continue;
        const nlohmann::json& entities = document.m_Json["entities"];
        // Only top-level entities are taken as desk sets; a Desk on a child does not start a
        // check.
        for (std::size_t i = 0; i < entities.size(); ++i)
            if (ComponentIndex(entities[i], "Desk") >= 0)
                CheckDeskSet(document, entities[i], "/entities/" + std::to_string(i));
    }
    return m_Problems;
}

// _Root must have a Desk component: an index of -1 cast to std::size_t would point far outside the
// array.
void PolicePointRule::CheckDeskSet(const ContentDocument& _Document, const nlohmann::json& _Root,
                                   const std::string& _Path)
{
    const Places places = CollectPlaces(_Root);
    const nlohmann::json& desk = _Root["components"][static_cast<std::size_t>(ComponentIndex(_Root, "Desk"))];
    // An empty result is no problem yet, because lines with a waiting point of their own do not
    // need the desk's. CheckLine reports it for a line that does.
    const std::optional<engine::Vec3> deskWait =
        NamedPoint(desk, "m_PolicemanPathToFollowNodes", "Node_Arresting", places);
    // Passed by reference through the recursion, so that the numbering carries on from one branch
    // to the next.
    int lineIndex = 0;
    if (_Root.contains("children"))
        CheckLines(_Document, _Root["children"], _Path + "/children", engine::Vec3(0.f, 0.f, 0.f), deskWait,
                   lineIndex);
}

void PolicePointRule::CheckLines(const ContentDocument& _Desk, const nlohmann::json& _Children,
                                 const std::string& _Path, engine::Vec3 _Origin,
                                 const std::optional<engine::Vec3>& _DeskWait, int& _LineIndex)
{
    if (!_Children.is_array())
        return;
    // Depth first, children in order: the order in which the line manager finds the lines.
    for (std::size_t i = 0; i < _Children.size(); ++i)
    {
        const nlohmann::json& child = _Children[i];
        const std::string path = _Path + "/" + std::to_string(i);
        // Offsets add up on the way down, which gives a nested line its place relative to the desk
        // set's root, the same origin that the desk's waiting point has.
        const engine::Vec3 position = _Origin + PositionOf(child);
        const ContentDocument* lineDocument = nullptr;
        const nlohmann::json* line =
            child.contains("template") ? TemplateRoot(&child, &lineDocument) : nullptr;
        if (line && ComponentIndex(*line, "PNJLine") >= 0)
            CheckLine(_Desk, path, position, *line, _DeskWait, _LineIndex++);
        if (child.contains("children"))
            CheckLines(_Desk, child["children"], path + "/children", position, _DeskWait, _LineIndex);
    }
}

// Measures one line against its own waiting point if it has one, otherwise against the desk's.
// _Line must have a PNJLine component, which CheckLines has tested.
void PolicePointRule::CheckLine(const ContentDocument& _Desk, const std::string& _Path,
                                engine::Vec3 _LinePosition, const nlohmann::json& _Line,
                                const std::optional<engine::Vec3>& _DeskWait, int _LineIndex)
{
    const nlohmann::json& line =
        _Line["components"][static_cast<std::size_t>(ComponentIndex(_Line, "PNJLine"))];
    const ContentDocument* pathDocument = nullptr;
    const nlohmann::json* pathRoot =
        TemplateRoot(line.contains("m_Path") ? &line["m_Path"] : nullptr, &pathDocument);
    const int pathIndex = pathRoot ? ComponentIndex(*pathRoot, "PathData") : -1;
    // A line without path data is the loader's to report.
    if (pathIndex < 0)
        return;
    // A valid index also means that pathRoot and pathDocument are set, since TemplateRoot fills in
    // the document whenever it returns a root.
    const nlohmann::json& pathData = (*pathRoot)["components"][static_cast<std::size_t>(pathIndex)];
    // These positions count from the path template's root, not from the line or the desk set.
    const Places places = CollectPlaces(*pathRoot);
    const std::string name = "line " + std::to_string(_LineIndex);
    const std::optional<engine::Vec3> scolding = NamedPoint(pathData, "m_ArrestPath", "Arrested", places);
    if (!scolding)
    {
        m_Problems.push_back({_Desk.m_File, _Path,
                              "expected a scolding point (a node named with 'Arrested') on the m_ArrestPath "
                              "of " +
                                  name + "'s path " + pathDocument->m_Path});
        return;
    }
    const std::string expected = "; expected between " + Units(c_BodiesApart) + " and " + Units(c_Beside) +
                                 ", beside its passenger with the bodies apart";
    if (const std::optional<engine::Vec3> own =
            NamedPoint(pathData, "m_PolicemanPath", "Node_Arresting", places))
    {
        // Both points lie on the same path, so where the line stands does not matter and the
        // distance is the same in each desk set. The problem is therefore filed under the path's
        // document.
        const float apart = Apart(*own, *scolding);
        // Every desk set that uses this path would say the same: once is enough.
        if ((apart > c_Beside || apart < c_BodiesApart) && m_CheckedPaths.insert(pathDocument->m_Path).second)
            m_Problems.push_back(
                {pathDocument->m_File,
                 "/entities/0/components/" + std::to_string(pathIndex) + "/m_PolicemanPath",
                 "the policeman waits " + Units(apart) + " from the scolding point" + expected});
        // The desk's point is not measured once the line has its own, even if that one was just
        // reported.
        return;
    }
    if (!_DeskWait)
    {
        m_Problems.push_back({_Desk.m_File, _Path,
                              "expected a policeman waiting point for " + name +
                                  ": a node named with 'Node_Arresting' on the m_PolicemanPath of " +
                                  pathDocument->m_Path +
                                  " or on the desk set's m_PolicemanPathToFollowNodes"});
        return;
    }
    // The line's own copy of its path data stands at m_PathPos inside the line.
    const engine::Vec3 scoldingInDesk =
        _LinePosition + ReadVector(line.contains("m_PathPos") ? &line["m_PathPos"] : nullptr) + *scolding;
    // Both points now count from the desk set's root. A line at (2, 0, 0) with m_PathPos (0, 0, 1)
    // and a scolding point of (1, 0, 3) puts it at (3, 0, 4); a policeman at (3, 0, 5) is then 1
    // unit away.
    const float apart = Apart(*_DeskWait, scoldingInDesk);
    // This distance depends on where the desk set places the line, so it is reported per desk set
    // and not held back by m_CheckedPaths.
    if (apart > c_Beside || apart < c_BodiesApart)
        m_Problems.push_back({_Desk.m_File, _Path,
                              "the desk set's policeman waits " + Units(apart) +
                                  " from the scolding point of " + name + expected +
                                  " (or give the line its own m_PolicemanPath)"});
}

// Follows a value's "template" name to the first entity of that document. Any missing or mistyped
// step gives null, and _Document is written only on success, so callers must test the result
// before using it. The returned pointer leads into the document set.
const nlohmann::json* PolicePointRule::TemplateRoot(const nlohmann::json* _Value,
                                                    const ContentDocument** _Document) const
{
    if (!_Value || !_Value->is_object() || !_Value->contains("template") ||
        !(*_Value)["template"].is_string())
        return nullptr;
    const ContentDocument* document = m_Documents.Find((*_Value)["template"].get<std::string>());
    if (!document || !document->m_Json.is_object() || !document->m_Json.contains("entities"))
        return nullptr;
    const nlohmann::json& entities = document->m_Json["entities"];
    if (!entities.is_array() || entities.empty())
        return nullptr;
    *_Document = document;
    return &entities[0];
}

PolicePointRule::Places PolicePointRule::CollectPlaces(const nlohmann::json& _Root)
{
    // The root's own placement is the instance's, not the template's: positions count from it.
    Places places;
    // The scope is the id path that references are looked up by. Without a string id on the root
    // it stays empty, and the children's paths begin with their own ids.
    std::string scope;
    if (_Root.contains("id") && _Root["id"].is_string())
    {
        scope = _Root["id"].get<std::string>();
        places[scope] = Place{&_Root, engine::Vec3(0.f, 0.f, 0.f)};
    }
    CollectChildren(_Root, scope, engine::Vec3(0.f, 0.f, 0.f), places);
    return places;
}

void PolicePointRule::CollectChildren(const nlohmann::json& _Entity, const std::string& _Scope,
                                      engine::Vec3 _Origin, Places& _Places)
{
    if (!_Entity.contains("children") || !_Entity["children"].is_array())
        return;
    for (const nlohmann::json& child : _Entity["children"])
    {
        // The offset counts even for a child without an id, so that its descendants still end up
        // in the right place.
        const engine::Vec3 position = _Origin + PositionOf(child);
        std::string scope = _Scope;
        if (child.contains("id") && child["id"].is_string())
        {
            const std::string id = child["id"].get<std::string>();
            // With root "path", child "nodes" and grandchild "n1" the key is "path/nodes/n1". If
            // "nodes" had no id, it would add no step and the key would be "path/n1".
            scope = _Scope.empty() ? id : _Scope + "/" + id;
            // If two entities have the same id path, the later one in the walk replaces the
            // earlier.
            _Places[scope] = Place{&child, position};
        }
        CollectChildren(child, scope, position, _Places);
    }
}

std::optional<engine::Vec3> PolicePointRule::NamedPoint(const nlohmann::json& _Component, const char* _Field,
                                                        const char* _Part, const Places& _Places)
{
    if (!_Component.contains(_Field) || !_Component[_Field].is_array())
        return std::nullopt;
    // The first reference that resolves to a node with a matching name wins. Malformed references
    // and those that resolve to nothing are skipped without a problem.
    for (const nlohmann::json& reference : _Component[_Field])
    {
        if (!reference.is_object() || !reference.contains("ref") || !reference["ref"].is_string())
            continue;
        const auto found = _Places.find(reference["ref"].get<std::string>());
        if (found == _Places.end())
            continue;
        const nlohmann::json& node = *found->second.m_Entity;
        // The name needs only to contain the part, with the same case: "Node_Arresting_2" matches
        // "Node_Arresting". "Arrested" is not found in "Node_Arresting", so the two kinds of point
        // are not confused.
        if (node.contains("name") && node["name"].is_string() &&
            node["name"].get<std::string>().find(_Part) != std::string::npos)
            return found->second.m_Position;
    }
    return std::nullopt;
}

// Gives the first component of the type, or -1 when the entity has none or is malformed. Callers
// must rule out -1 before they index with it.
int PolicePointRule::ComponentIndex(const nlohmann::json& _Entity, const char* _Type)
{
    if (!_Entity.is_object() || !_Entity.contains("components") || !_Entity["components"].is_array())
        return -1;
    const nlohmann::json& components = _Entity["components"];
    // The object test comes first because value throws on anything that is not an object.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i].is_object() && components[i].value("type", std::string()) == _Type)
            return static_cast<int>(i);
    return -1;
}

// A missing transform or position counts as no offset from the parent.
engine::Vec3 PolicePointRule::PositionOf(const nlohmann::json& _Entity)
{
    if (!_Entity.is_object() || !_Entity.contains("transform") || !_Entity["transform"].is_object())
        return engine::Vec3(0.f, 0.f, 0.f);
    const nlohmann::json& transform = _Entity["transform"];
    return ReadVector(transform.contains("position") ? &transform["position"] : nullptr);
}

engine::Vec3 PolicePointRule::ReadVector(const nlohmann::json* _Value)
{
    if (!_Value || !_Value->is_array() || _Value->size() != 3)
        return engine::Vec3(0.f, 0.f, 0.f);
    // All three must be numbers or none is used: [1, 2, "x"] gives (0, 0, 0), not (1, 2, 0).
    for (const nlohmann::json& each : *_Value)
        if (!each.is_number())
            return engine::Vec3(0.f, 0.f, 0.f);
    return engine::Vec3((*_Value)[0].get<float>(), (*_Value)[1].get<float>(), (*_Value)[2].get<float>());
}

float PolicePointRule::Apart(engine::Vec3 _A, engine::Vec3 _B)
{
    // Height is left out, so (0, 0, 0) and (3, 9, 4) are 5 apart.
    return std::hypot(_A.x - _B.x, _A.z - _B.z);
}

std::string PolicePointRule::Units(float _Distance)
{
    char text[32];
    // The text is rounded but the limits are tested on the full value, so a distance just past a
    // limit can print as the limit itself.
    std::snprintf(text, sizeof(text), "%.2f units", static_cast<double>(_Distance));
    return text;
}
