#include "engine/content/JsonReader.h"

#include "engine/content/ContentLibrary.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{

JsonReader::JsonReader(const nlohmann::json& _Object, std::string _JsonPath, BuildContext& _Context,
                       std::vector<std::string> _Ignored)
    : m_Context(_Context), m_Ignored(std::move(_Ignored))
{
    m_Frames.push_back({&_Object, std::move(_JsonPath), {}});
    if (!_Object.is_object())
        Fail(m_Frames.back().m_Path, "expected an object, found " + Describe(_Object));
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

const nlohmann::json* JsonReader::Find(const char* _Name, std::string& _Path)
{
    Frame& frame = m_Frames.back();
    if (!_Name)
    {
        _Path = frame.m_Path;
        return frame.m_Node;
    }
    _Path = frame.m_Path + "/" + _Name;
    frame.m_Asked.emplace_back(_Name);
    if (!frame.m_Node->is_object())
        return nullptr;
    auto it = frame.m_Node->find(_Name);
    return it == frame.m_Node->end() ? nullptr : &*it;
}

bool JsonReader::CheckUnknownKeys(const Frame& _Frame, const std::string& _Owner,
                                  const std::vector<std::string>& _Ignored)
{
    if (!_Frame.m_Node->is_object() || Failed())
        return !Failed();
    for (auto it = _Frame.m_Node->begin(); it != _Frame.m_Node->end(); ++it)
    {
        const std::string& key = it.key();
        const bool known =
            std::find(_Frame.m_Asked.begin(), _Frame.m_Asked.end(), key) != _Frame.m_Asked.end() ||
            std::find(_Ignored.begin(), _Ignored.end(), key) != _Ignored.end();
        if (!known)
        {
            std::vector<std::string> asked = _Frame.m_Asked;
            std::sort(asked.begin(), asked.end());
            asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
            Fail(_Frame.m_Path + "/" + key,
                 "unknown field '" + key + "' of " + _Owner + " (its fields: " + Join(asked) + ")");
            return false;
        }
    }
    return true;
}

bool JsonReader::Finish(const std::string& _Owner)
{
    return CheckUnknownKeys(m_Frames.front(), _Owner, m_Ignored);
}

void JsonReader::Value(const char* _Name, bool& _Value)
{
    std::string path;
    const nlohmann::json* node = Find(_Name, path);
    if (!node)
        return;
    if (!node->is_boolean())
        return Fail(path, "expected true or false, found " + Describe(*node));
    _Value = node->get<bool>();
}

void JsonReader::Value(const char* _Name, int& _Value)
{
    std::string path;
    const nlohmann::json* node = Find(_Name, path);
    if (!node)
        return;
    if (node->is_number_float())
    {
        const double number = node->get<double>();
        if (std::floor(number) != number)
            return Fail(path, "expected a whole number, found " + Describe(*node));
    }
    else if (!node->is_number())
        return Fail(path, "expected a whole number, found " + Describe(*node));
    const double number = node->get<double>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return Fail(path, "expected a 32-bit whole number, found " + Describe(*node));
    _Value = static_cast<int>(number);
}

bool JsonReader::ReadNumber(const nlohmann::json& _Node, const std::string& _Path, float& _Out)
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

bool JsonReader::ReadTangent(const nlohmann::json& _Node, const std::string& _Path, float& _Out)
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
    std::string path;
    const nlohmann::json* node = Find(_Name, path);
    if (node)
        ReadNumber(*node, path, _Value);
}

void JsonReader::Value(const char* _Name, std::string& _Value)
{
    std::string path;
    const nlohmann::json* node = Find(_Name, path);
    if (!node)
        return;
    if (!node->is_string())
        return Fail(path, "expected a text, found " + Describe(*node));
    _Value = node->get<std::string>();
}

template <std::size_t N> bool JsonReader::ReadFloats(const char* _Name, float (&_Out)[N], std::size_t _Min)
{
    std::string path;
    const nlohmann::json* node = Find(_Name, path);
    if (!node)
        return false;
    if (!node->is_array() || node->size() < _Min || node->size() > N)
    {
        const std::string count =
            _Min == N ? std::to_string(N) : std::to_string(_Min) + " to " + std::to_string(N);
        Fail(path, "expected a list of " + count + " numbers, found " + Describe(*node));
        return false;
    }
    for (std::size_t i = 0; i < node->size(); ++i)
        if (!ReadNumber((*node)[i], path + "/" + std::to_string(i), _Out[i]))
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
    std::string path;
    const nlohmann::json* node = Find(_Name, path);
    if (!node)
        return;
    const auto keys = node->is_object() ? node->find("keys") : nlohmann::json::const_iterator();
    if (!node->is_object() || keys == node->end() || !keys->is_array() || node->size() != 1)
        return Fail(path, "expected a curve {\"keys\": [[time, value, inTangent, outTangent], ...]}, found " +
                              Describe(*node));
    std::vector<Keyframe> frames;
    for (std::size_t i = 0; i < keys->size(); ++i)
    {
        const nlohmann::json& key = (*keys)[i];
        const std::string keyPath = path + "/keys/" + std::to_string(i);
        if (!key.is_array() || (key.size() != 2 && key.size() != 4))
            return Fail(keyPath,
                        "expected a key [time, value] or [time, value, inTangent, outTangent], found " +
                            Describe(key));
        float numbers[4] = {};
        for (std::size_t j = 0; j < key.size(); ++j)
        {
            const std::string numberPath = keyPath + "/" + std::to_string(j);
            if (!(j < 2 ? ReadNumber(key[j], numberPath, numbers[j])
                        : ReadTangent(key[j], numberPath, numbers[j])))
                return;
        }
        frames.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    _Value.SetKeys(std::move(frames));
}

bool JsonReader::ReadEntityTarget(const char* _Name, std::string& _Path, std::string& _Target, bool& _InScene,
                                  bool& _IsNull)
{
    const nlohmann::json* node = Find(_Name, _Path);
    if (!node)
        return false;
    _IsNull = node->is_null();
    if (_IsNull)
        return true;
    const bool isRef =
        node->is_object() && node->size() == 1 && node->contains("ref") && (*node)["ref"].is_string();
    const bool isScene =
        node->is_object() && node->size() == 1 && node->contains("scene") && (*node)["scene"].is_string();
    if (!isRef && !isScene)
    {
        Fail(_Path, "expected a reference {\"ref\": \"id\"} or {\"scene\": \"id\"} or null, found " +
                        Describe(*node));
        return false;
    }
    if (!m_Context.m_Scene)
    {
        Fail(_Path, "a data asset cannot reference scene objects");
        return false;
    }
    _InScene = isScene;
    _Target = (*node)[isRef ? "ref" : "scene"].get<std::string>();
    return true;
}

void JsonReader::EntityReference(const char* _Name, Handle<Entity>& _Value)
{
    std::string path, target;
    bool inScene = false, isNull = false;
    if (!ReadEntityTarget(_Name, path, target, inScene, isNull))
        return;
    if (isNull)
    {
        _Value.Reset();
        return;
    }
    Handle<Entity>* field = &_Value;
    m_Context.m_References.push_back({path,
                                      target,
                                      inScene,
                                      [field](Entity& _Target, std::string&)
                                      {
                                          *field = Handle<Entity>(&_Target);
                                          return true;
                                      },
                                      {}});
}

void JsonReader::ComponentReference(const char* _Name, ComponentSlot& _Slot)
{
    std::string path, target;
    bool inScene = false, isNull = false;
    if (!ReadEntityTarget(_Name, path, target, inScene, isNull))
        return;
    if (isNull)
    {
        _Slot.m_Set(nullptr);
        return;
    }
    auto find = _Slot.m_Find;
    auto set = _Slot.m_Set;
    const std::string& typeName = _Slot.m_TypeName;
    m_Context.m_References.push_back({path,
                                      target,
                                      inScene,
                                      [find, set, &typeName, target](Entity& _Target, std::string& _Error)
                                      {
                                          Component* component = find(_Target);
                                          if (!component)
                                          {
                                              _Error =
                                                  "the entity '" + target + "' has no component " + typeName;
                                              return false;
                                          }
                                          set(component);
                                          return true;
                                      },
                                      {}});
}

void JsonReader::AssetReference(const char* _Name, AssetSlot& _Slot)
{
    std::string path;
    const nlohmann::json* node = Find(_Name, path);
    if (!node)
        return;
    if (node->is_null())
    {
        _Slot.m_Set(nullptr);
        return;
    }
    if (!node->is_object() || node->size() != 1 || !node->contains("asset") || !(*node)["asset"].is_string())
        return Fail(path, "expected an asset reference {\"asset\": \"data/...\"} or null, found " +
                              Describe(*node));
    const std::string assetPath = (*node)["asset"].get<std::string>();
    std::string why;
    if (!m_Context.m_Library.CanRead(assetPath, why))
        return Fail(path, "cannot load the asset '" + assetPath + "': " + why);
    if (m_Context.m_Library.IsLoadingAsset(assetPath, why))
        return Fail(path, "a cycle of asset references: " + why);
    ContentError error;
    auto asset = m_Context.m_Library.LoadAsset(assetPath, error);
    if (!asset)
        return m_Context.Fail(error);
    if (!_Slot.m_Set(asset))
        Fail(path,
             "expected an asset of type " + _Slot.m_TypeName + ", found '" + assetPath + "' of another type");
}

void JsonReader::TemplateReference(const char* _Name, Prefab& _Value)
{
    std::string path;
    const nlohmann::json* node = Find(_Name, path);
    if (!node)
        return;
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

bool JsonReader::BeginList(const char* _Name, std::size_t& _Count)
{
    std::string path;
    const nlohmann::json* node = Find(_Name, path);
    if (!node)
        return false;
    if (!node->is_array())
    {
        Fail(path, "expected a list, found " + Describe(*node));
        return false;
    }
    _Count = node->size();
    m_Frames.push_back({node, path, {}});
    return true;
}

void JsonReader::BeginElement(std::size_t _Index)
{
    const Frame& list = m_Frames.back();
    m_Frames.push_back({&(*list.m_Node)[_Index], list.m_Path + "/" + std::to_string(_Index), {}});
}

void JsonReader::EndElement()
{
    m_Frames.pop_back();
}

void JsonReader::EndList()
{
    m_Frames.pop_back();
}

bool JsonReader::BeginRecord(const char* _Name)
{
    std::string path;
    const nlohmann::json* node = Find(_Name, path);
    if (!node)
        return false;
    if (!node->is_object())
    {
        Fail(path, "expected an object, found " + Describe(*node));
        return false;
    }
    m_Frames.push_back({node, path, {}});
    return true;
}

void JsonReader::EndRecord()
{
    const Frame frame = m_Frames.back();
    m_Frames.pop_back();
    CheckUnknownKeys(frame, "this record", {});
}

void JsonReader::ActionReference(const char* _Name, UIAction& _Value)
{
    std::string path;
    const nlohmann::json* node = Find(_Name, path);
    if (!node)
        return;
    if (node->is_null())
    {
        _Value = UIAction();
        return;
    }
    const auto text = [node](const char* _Key) { return node->contains(_Key) && (*node)[_Key].is_string(); };
    const bool isRef = node->is_object() && text("ref");
    const bool isScene = node->is_object() && text("scene");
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
    if (!types.FindComponent(component))
        return Fail(path + "/component", "unknown component type '" + component + "'");
    const TypeRegistry::Operation* operation = types.FindOperation(component, operationName);
    if (!operation)
        return Fail(path + "/operation",
                    "the component type " + component + " has no operation '" + operationName +
                        "' (its operations: " + Join(types.OperationNames(component)) + ")");

    const std::string target = (*node)[isRef ? "ref" : "scene"].get<std::string>();
    UIAction* field = &_Value;
    PendingReference reference;
    reference.m_JsonPath = path;
    reference.m_Target = target;
    reference.m_InScene = isScene;
    reference.m_Apply = [field, find = operation->m_Find, invoke = operation->m_Invoke, component,
                         operationName, target](Entity& _Target, std::string& _Error)
    {
        Component* found = find(_Target);
        if (!found)
        {
            _Error = "the entity '" + target + "' has no component " + component + " for the operation '" +
                     operationName + "'";
            return false;
        }
        *field = UIAction(found, operationName, invoke);
        return true;
    };
    m_Context.m_References.push_back(std::move(reference));
}

} // namespace engine
