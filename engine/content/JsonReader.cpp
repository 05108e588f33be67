/*
 * Reads JSON objects into the fields that a Visit method lists, with a stack of frames that
 * follows the walk down. Find looks up a field and notes its name in the context's m_AskedFields;
 * a frame's names run from its m_FirstAsked to the end, and EndRecord or Finish compares them with
 * the object's keys. Plain values, assets and templates are stored at once, while references to
 * entities, components and operations are queued in the context. Finish has to run after the
 * fields are read and before the destructor, which drops the names.
 */
#include "engine/content/JsonReader.h"

#include "engine/content/ContentLibrary.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{

// The names of this reader start at the present end of the shared list, where an outer reader may
// already have some. Only the last step of _Path is copied, so the steps above it must outlive the
// reader.
JsonReader::JsonReader(const nlohmann::json& _Object, const JsonPath& _Path, BuildContext& _Context,
                       const char* _Ignored)
    : m_Context(_Context), m_Top{&_Object, _Path, _Context.m_AskedFields.size()}, m_Ignored(_Ignored)
{
    if (!_Object.is_object())
        Fail(m_Top.m_Path, "expected an object, found " + Describe(_Object));
}

// JsonPath keeps just a view, so the text is moved into m_OwnPath first. Members are initialised
// in declaration order, so m_OwnPath must stay declared ahead of m_Top.
JsonReader::JsonReader(const nlohmann::json& _Object, std::string _JsonPath, BuildContext& _Context,
                       const char* _Ignored)
    : m_Context(_Context),
      m_OwnPath(std::move(_JsonPath)), m_Top{&_Object, JsonPath(m_OwnPath), _Context.m_AskedFields.size()},
      m_Ignored(_Ignored)
{
    if (!_Object.is_object())
        Fail(m_Top.m_Path, "expected an object, found " + Describe(_Object));
}

// Cuts the shared list back to where it stood at the start, so that it ends with the outer
// reader's names again. Readers on one context must therefore end in reverse order of creation.
JsonReader::~JsonReader()
{
    m_Context.m_AskedFields.resize(m_Top.m_FirstAsked);
}

std::string JsonReader::Join(const std::vector<std::string>& _Names)
{
    std::string joined;
    for (const std::string& name : _Names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined.empty() ? "none" : joined;
}

std::string JsonReader::Describe(const nlohmann::json& _Value)
{
    switch (_Value.type())
    {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return std::string("the boolean ") + (_Value.get<bool>() ? "true" : "false");
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "the number " + _Value.dump();
    case nlohmann::json::value_t::string:
    {
        std::string text = _Value.get<std::string>();
        if (text.size() > 40)
            text = text.substr(0, 40) + "...";
        return "the text \"" + text + "\"";
    }
    case nlohmann::json::value_t::array:
        return "a list of " + std::to_string(_Value.size());
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "an unreadable value";
    }
}

void JsonReader::Push(const nlohmann::json& _Node, const JsonPath& _Step)
{
    m_Nested.push_back({&_Node, _Step, m_Context.m_AskedFields.size()});
    // Each frame's path goes on from the one below; growing the stack may have moved them all.
    for (std::size_t i = 0; i < m_Nested.size(); ++i)
        m_Nested[i].m_Path.m_Parent = i == 0 ? &m_Top.m_Path : &m_Nested[i - 1].m_Path;
}

void JsonReader::Pop()
{
    // The list ends with the parent's names again. This comes before pop_back because the start is
    // read from the closing frame.
    m_Context.m_AskedFields.resize(m_Nested.back().m_FirstAsked);
    m_Nested.pop_back();
}

// A null name stands for the frame's own node, which is how list elements are read, and is not
// noted as asked. When a key is missing the result is null, and callers leave the field at its
// present value.
const nlohmann::json* JsonReader::Find(const char* _Name)
{
    const Frame& frame = Top();
    if (!_Name)
        return frame.m_Node;
    const nlohmann::json* value = nullptr;
    if (frame.m_Node->is_object())
    {
        const auto& object = frame.m_Node->get_ref<const nlohmann::json::object_t&>();
        if (const auto it = object.find(std::string_view(_Name)); it != object.end())
            value = &it->second;
    }
    // Noted even when missing: the null value matches no key of the object, but the name still
    // appears among the known fields in an unknown-key error.
    m_Context.m_AskedFields.push_back({_Name, value});
    return value;
}

bool JsonReader::CheckUnknownKeys(const Frame& _Frame, std::string_view _Owner, const char* _Ignored)
{
    // After a failure the later fields were skipped, so their keys would look unknown; the check
    // then gives false without a second message.
    if (!_Frame.m_Node->is_object() || Failed())
        return !Failed();
    const auto firstAsked =
        m_Context.m_AskedFields.begin() + static_cast<std::ptrdiff_t>(_Frame.m_FirstAsked);
    const auto lastAsked = m_Context.m_AskedFields.end();
    for (const auto& [key, value] : _Frame.m_Node->get_ref<const nlohmann::json::object_t&>())
    {
        // A key was asked for exactly when the search for it found its value.
        const nlohmann::json* found = &value;
        if (std::any_of(firstAsked, lastAsked,
                        [found](const AskedField& _Asked) { return _Asked.m_Value == found; }) ||
            (_Ignored && key == _Ignored))
            continue;
        std::vector<std::string> asked;
        for (auto each = firstAsked; each != lastAsked; ++each)
            asked.emplace_back(each->m_Name);
        // A field may have been asked for twice, and std::unique removes only neighbours: "speed",
        // "name", "speed" become "name", "speed".
        std::sort(asked.begin(), asked.end());
        asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
        Fail(JsonPath(_Frame.m_Path, key),
             "unknown field '" + key + "' of " + std::string(_Owner) + " (its fields: " + Join(asked) + ")");
        return false;
    }
    return true;
}

bool JsonReader::Finish(std::string_view _Owner)
{
    return CheckUnknownKeys(m_Top, _Owner, m_Ignored);
}

// The Value overloads share one rule: an absent key or a wrong value leaves _Value as it was, so
// defaults set by the class survive.
void JsonReader::Value(const char* _Name, bool& _Value)
{
    const nlohmann::json* node = Find(_Name);
    if (!node)
        return;
    if (!node->is_boolean())
        return Fail(PathOf(_Name), "expected true or false, found " + Describe(*node));
    _Value = node->get<bool>();
}

void JsonReader::Value(const char* _Name, int& _Value)
{
    const nlohmann::json* node = Find(_Name);
    if (!node)
        return;
    // The value counts, not the spelling: 3.0 is read as 3, while 2.5 is refused.
    if (node->is_number_float())
    {
        const double number = node->get<double>();
        if (std::floor(number) != number)
            return Fail(PathOf(_Name), "expected a whole number, found " + Describe(*node));
    }
    else if (!node->is_number())
        return Fail(PathOf(_Name), "expected a whole number, found " + Describe(*node));
    // A double holds each 32-bit integer exactly, so the limits compare exactly: 2147483647 passes
    // and 2147483648 is refused. The test must come before the cast, which is undefined out of
    // range.
    const double number = node->get<double>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return Fail(PathOf(_Name), "expected a 32-bit whole number, found " + Describe(*node));
    _Value = static_cast<int>(number);
}

// On failure _Out is left alone and the result lets a caller's loop stop at the first bad number.
bool JsonReader::ReadNumber(const nlohmann::json& _Node, const JsonPath& _Path, float& _Out)
{
    if (!_Node.is_number())
    {
        Fail(_Path, "expected a number, found " + Describe(_Node));
        return false;
    }
    // Beyond the float range the conversion is undefined; no authored value needs that much.
    const double number = _Node.get<double>();
    if (std::fabs(number) > std::numeric_limits<float>::max())
    {
        Fail(_Path, "expected a number within the float range, found " + Describe(_Node));
        return false;
    }
    _Out = static_cast<float>(number);
    return true;
}

bool JsonReader::ReadTangent(const nlohmann::json& _Node, const JsonPath& _Path, float& _Out)
{
    // JSON has no infinity; a stepped key spells it as JavaScript does.
    if (_Node.is_string() && (_Node == "Infinity" || _Node == "-Infinity"))
    {
        _Out = (_Node == "Infinity" ? 1.f : -1.f) * std::numeric_limits<float>::infinity();
        return true;
    }
    if (_Node.is_number())
        return ReadNumber(_Node, _Path, _Out);
    Fail(_Path, "expected a tangent (a number, \"Infinity\" or \"-Infinity\"), found " + Describe(_Node));
    return false;
}

void JsonReader::Value(const char* _Name, float& _Value)
{
    const nlohmann::json* node = Find(_Name);
    if (node)
        ReadNumber(*node, PathOf(_Name), _Value);
}

void JsonReader::Value(const char* _Name, std::string& _Value)
{
    const nlohmann::json* node = Find(_Name);
    if (!node)
        return;
    if (!node->is_string())
        return Fail(PathOf(_Name), "expected a text, found " + Describe(*node));
    _Value = node->get_ref<const std::string&>();
}

// False covers both an absent field and a failed read. The numbers land in the caller's local
// array and the value is built only on true, so a list with a bad third number changes nothing.
template <std::size_t N> bool JsonReader::ReadFloats(const char* _Name, float (&_Out)[N], std::size_t _Min)
{
    const nlohmann::json* node = Find(_Name);
    if (!node)
        return false;
    const JsonPath path = PathOf(_Name);
    // With N = 4 and _Min = 3, a list of 3 leaves _Out[3] as the caller set it; lists of 2 or 5
    // are refused.
    if (!node->is_array() || node->size() < _Min || node->size() > N)
    {
        const std::string count =
            _Min == N ? std::to_string(N) : std::to_string(_Min) + " to " + std::to_string(N);
        Fail(path, "expected a list of " + count + " numbers, found " + Describe(*node));
        return false;
    }
    for (std::size_t i = 0; i < node->size(); ++i)
        if (!ReadNumber((*node)[i], JsonPath(path, i), _Out[i]))
            return false;
    return true;
}

void JsonReader::Value(const char* _Name, Vec2& _Value)
{
    float values[2] = {};
    if (ReadFloats(_Name, values))
        _Value = Vec2(values[0], values[1]);
}

void JsonReader::Value(const char* _Name, Vec3& _Value)
{
    float values[3] = {};
    if (ReadFloats(_Name, values))
        _Value = Vec3(values[0], values[1], values[2]);
}

void JsonReader::Value(const char* _Name, Vec4& _Value)
{
    // Colours may leave out alpha, which is then opaque.
    float values[4] = {0.f, 0.f, 0.f, 1.f};
    if (ReadFloats(_Name, values, 3))
        _Value = Vec4(values[0], values[1], values[2], values[3]);
}

void JsonReader::Value(const char* _Name, Quat& _Value)
{
    float values[3] = {};
    if (ReadFloats(_Name, values))
        _Value = Math::Euler(Vec3(values[0], values[1], values[2]));
}

void JsonReader::Value(const char* _Name, AnimationCurve& _Value)
{
    const nlohmann::json* node = Find(_Name);
    if (!node)
        return;
    const JsonPath path = PathOf(_Name);
    // The default iterator belongs to no container, so is_object must be tested before it is
    // compared with end(). The size test refuses extra keys, since this object gets no frame and
    // CheckUnknownKeys does not look inside it.
    const auto keys = node->is_object() ? node->find("keys") : nlohmann::json::const_iterator();
    if (!node->is_object() || keys == node->end() || !keys->is_array() || node->size() != 1)
        return Fail(path, "expected a curve {\"keys\": [[time, value, inTangent, outTangent], ...]}, found " +
                              Describe(*node));
    // Gathered aside and handed over at the end, so a bad key leaves the old curve whole.
    std::vector<Keyframe> frames;
    const JsonPath keysPath(path, "keys");
    for (std::size_t i = 0; i < keys->size(); ++i)
    {
        const nlohmann::json& key = (*keys)[i];
        const JsonPath keyPath(keysPath, i);
        if (!key.is_array() || (key.size() != 2 && key.size() != 4))
            return Fail(keyPath,
                        "expected a key [time, value] or [time, value, inTangent, outTangent], found " +
                            Describe(key));
        // Starts at zero, so a key without tangents gets zero for both: [0.5, 2] becomes {0.5, 2,
        // 0, 0}.
        float numbers[4] = {};
        for (std::size_t j = 0; j < key.size(); ++j)
        {
            const JsonPath numberPath(keyPath, j);
            if (!(j < 2 ? ReadNumber(key[j], numberPath, numbers[j])
                        : ReadTangent(key[j], numberPath, numbers[j])))
                return;
        }
        frames.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    _Value.SetKeys(std::move(frames));
}

// True has two meanings: null, with _IsNull set and _Target untouched, or a well-formed reference.
// False means absent or failed, and both callers then leave the field alone.
bool JsonReader::ReadEntityTarget(const char* _Name, std::string& _Target, bool& _InScene, bool& _IsNull)
{
    const nlohmann::json* node = Find(_Name);
    if (!node)
        return false;
    _IsNull = node->is_null();
    if (_IsNull)
        return true;
    // One key, "ref" or "scene", holding a text.
    const auto only = node->is_object() && node->size() == 1 ? node->begin() : node->end();
    const bool isText = only != node->end() && only->is_string();
    const bool isRef = isText && only.key() == "ref";
    const bool isScene = isText && only.key() == "scene";
    if (!isRef && !isScene)
    {
        Fail(PathOf(_Name), "expected a reference {\"ref\": \"id\"} or {\"scene\": \"id\"} or null, found " +
                                Describe(*node));
        return false;
    }
    // A context without a scene is one that reads a data asset. The null case has returned by now,
    // so null is accepted there too.
    if (!m_Context.m_Scene)
    {
        Fail(PathOf(_Name), "a data asset cannot reference scene objects");
        return false;
    }
    _InScene = isScene;
    _Target = only->get_ref<const std::string&>();
    return true;
}

// The target may not be built yet, so the reference is queued with the field's address, and the
// object holding the field must not move until it is filled. List elements meet this because
// FieldVisitor::List sizes the vector before visiting them. The path becomes text now, as its
// steps will be gone by then.
void JsonReader::EntityReference(const char* _Name, Handle<Entity>& _Value)
{
    std::string target;
    bool inScene = false, isNull = false;
    if (!ReadEntityTarget(_Name, target, inScene, isNull))
        return;
    if (isNull)
    {
        _Value.Reset();
        return;
    }
    Handle<Entity>* field = &_Value;
    m_Context.m_References.push_back({PathOf(_Name).ToString(),
                                      std::move(target),
                                      inScene,
                                      [field](const PendingReference&, Entity& _Target, std::string&)
                                      {
                                          *field = Handle<Entity>(&_Target);
                                          return true;
                                      },
                                      {}});
}

void JsonReader::ComponentReference(const char* _Name, ComponentSlot& _Slot)
{
    std::string target;
    bool inScene = false, isNull = false;
    if (!ReadEntityTarget(_Name, target, inScene, isNull))
        return;
    if (isNull)
    {
        _Slot.Set(nullptr);
        return;
    }
    // The slot is a local of FieldVisitor::Reference and is gone before the reference is filled,
    // so the call-back takes the static Type and the field's address out of it.
    m_Context.m_References.push_back(
        {PathOf(_Name).ToString(),
         std::move(target),
         inScene,
         [type = &_Slot.m_Type, field = _Slot.m_Field](const PendingReference& _Reference, Entity& _Target,
                                                       std::string& _Error)
         {
             // Searched only when the reference is filled, because the target's components may be
             // added after this field is read.
             Component* component = type->m_Find(_Target);
             if (!component)
             {
                 _Error = "the entity '" + _Reference.m_Target + "' has no component " + type->m_Name();
                 return false;
             }
             type->m_Store(field, component);
             return true;
         },
         {}});
}

void JsonReader::AssetReference(const char* _Name, AssetSlot& _Slot)
{
    const nlohmann::json* node = Find(_Name);
    if (!node)
        return;
    const JsonPath path = PathOf(_Name);
    if (node->is_null())
    {
        _Slot.m_Set(nullptr);
        return;
    }
    // contains() comes before the subscript, since operator[] on a const json must not be given a
    // missing key.
    if (!node->is_object() || node->size() != 1 || !node->contains("asset") || !(*node)["asset"].is_string())
        return Fail(path, "expected an asset reference {\"asset\": \"data/...\"} or null, found " +
                              Describe(*node));
    const std::string assetPath = (*node)["asset"].get<std::string>();
    std::string why;
    if (!m_Context.m_Library.CanRead(assetPath, why))
        return Fail(path, "cannot load the asset '" + assetPath + "': " + why);
    // Must precede LoadAsset: when A refers to B and B back to A, the read of B stops here instead
    // of going into A again.
    if (m_Context.m_Library.IsLoadingAsset(assetPath, why))
        return Fail(path, "a cycle of asset references: " + why);
    ContentError error;
    auto asset = m_Context.m_Library.LoadAsset(assetPath, error);
    // An error from inside the other asset is passed on as it came, instead of being put at this
    // field's path.
    if (!asset)
        return m_Context.Fail(error);
    if (!_Slot.m_Set(asset))
        Fail(path,
             "expected an asset of type " + _Slot.m_TypeName + ", found '" + assetPath + "' of another type");
}

void JsonReader::TemplateReference(const char* _Name, Prefab& _Value)
{
    const nlohmann::json* node = Find(_Name);
    if (!node)
        return;
    const JsonPath path = PathOf(_Name);
    if (node->is_null())
    {
        _Value = Prefab();
        return;
    }
    if (!node->is_object() || node->size() != 1 || !node->contains("template") ||
        !(*node)["template"].is_string())
        return Fail(path, "expected a template reference {\"template\": \"prefabs/...\"} or null, found " +
                              Describe(*node));
    const std::string templatePath = (*node)["template"].get<std::string>();
    std::string why;
    if (!m_Context.m_Library.CanRead(templatePath, why))
        return Fail(path, "cannot load the template '" + templatePath + "': " + why);
    ContentError error;
    Prefab prefab = m_Context.m_Library.LoadTemplate(templatePath, error);
    if (!prefab)
        return m_Context.Fail(error);
    _Value = std::move(prefab);
}

// True means that a frame was pushed which EndList must pop, even for an empty list, where _Count
// becomes 0. False pushes nothing, and FieldVisitor::List then returns without calling EndList.
bool JsonReader::BeginList(const char* _Name, std::size_t& _Count)
{
    const nlohmann::json* node = Find(_Name);
    if (!node)
        return false;
    if (!node->is_array())
    {
        Fail(PathOf(_Name), "expected a list, found " + Describe(*node));
        return false;
    }
    _Count = node->size();
    // A list that is itself an element sits where the element does.
    Push(*node, _Name ? PathOf(_Name) : JsonPath());
    return true;
}

// The frame holds the element itself, which is then read with a null name. A record in a list
// takes three frames: list, element and record. The record's own step is empty, so a path reads
// "/m_Items/2/m_Speed".
void JsonReader::BeginElement(std::size_t _Index)
{
    const Frame& list = Top();
    Push((*list.m_Node)[_Index], JsonPath(list.m_Path, _Index));
}

void JsonReader::EndElement()
{
    Pop();
}

void JsonReader::EndList()
{
    Pop();
}

bool JsonReader::BeginRecord(const char* _Name)
{
    const nlohmann::json* node = Find(_Name);
    if (!node)
        return false;
    if (!node->is_object())
    {
        Fail(PathOf(_Name), "expected an object, found " + Describe(*node));
        return false;
    }
    Push(*node, _Name ? PathOf(_Name) : JsonPath());
    return true;
}

void JsonReader::EndRecord()
{
    // Goes before Pop, which drops the names it needs. The result can be ignored because a failure
    // is already reported, and the frame must be popped either way.
    CheckUnknownKeys(Top(), "this record", nullptr);
    Pop();
}

void JsonReader::ActionReference(const char* _Name, UIAction& _Value)
{
    const nlohmann::json* node = Find(_Name);
    if (!node)
        return;
    const JsonPath path = PathOf(_Name);
    if (node->is_null())
    {
        _Value = UIAction();
        return;
    }
    const auto text = [node](const char* _Key) { return node->contains(_Key) && (*node)[_Key].is_string(); };
    const bool isRef = node->is_object() && text("ref");
    const bool isScene = node->is_object() && text("scene");
    // Exactly one of "ref" and "scene" is allowed: isRef == isScene refuses both together as well
    // as neither. So "ref", "scene" and "component" fail although there are three of them.
    if (!node->is_object() || node->size() != 3 || isRef == isScene || !text("component") ||
        !text("operation"))
        return Fail(path, "expected an operation {\"ref\": \"id\", \"component\": \"Type\", \"operation\": "
                          "\"Name\"} (or \"scene\" instead of \"ref\") or null, found " +
                              Describe(*node));
    if (!m_Context.m_Scene)
        return Fail(path, "a data asset cannot reference scene objects");
    const std::string component = (*node)["component"].get<std::string>();
    const std::string operationName = (*node)["operation"].get<std::string>();
    const TypeRegistry& types = m_Context.m_Library.GetTypes();
    // Type and operation are looked up now, so a misspelt name is reported at its own key without
    // waiting for the entity to exist.
    const TypeRegistry::ComponentType* componentType = types.FindComponent(component);
    if (!componentType)
        return Fail(JsonPath(path, "component"), "unknown component type '" + component + "'");
    const TypeRegistry::Operation* operation = types.FindOperation(component, operationName);
    if (!operation)
        return Fail(JsonPath(path, "operation"),
                    "the component type " + component + " has no operation '" + operationName +
                        "' (its operations: " + Join(types.OperationNames(component)) + ")");

    PendingReference reference;
    reference.m_JsonPath = path.ToString();
    reference.m_Target = (*node)[isRef ? "ref" : "scene"].get<std::string>();
    reference.m_InScene = isScene;
    // The registry outlives the build; its names are the ones just read.
    reference.m_Apply = [field = &_Value, operation, componentType](const PendingReference& _Reference,
                                                                    Entity& _Target, std::string& _Error)
    {
        // Whether the entity has the component can be told only here, once the target is known;
        // without one the field keeps its former action.
        Component* found = operation->m_Find(_Target);
        if (!found)
        {
            _Error = "the entity '" + _Reference.m_Target + "' has no component " + componentType->m_Name +
                     " for the operation '" + operation->m_Name + "'";
            return false;
        }
        *field = UIAction(found, operation->m_Name, operation->m_Invoke);
        return true;
    };
    m_Context.m_References.push_back(std::move(reference));
}

} // namespace engine
