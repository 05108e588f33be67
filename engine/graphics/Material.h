#pragma once

#include "engine/math/MathTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class FieldVisitor;

// One material of a mesh renderer, as data: colour, float and texture properties found by name
// ("_Color", "_Alpha", "_MainTex", ...). The renderer reads them; a property never set reads as the
// default the reader gives.
//
// Authored: {"m_Name": "Body", "m_Colors": [{"m_Name": "_Color", "m_Value": [1, 0, 0, 1]}],
//            "m_Floats": [{"m_Name": "_Alpha", "m_Value": 0}],
//            "m_Textures": [{"m_Name": "_MainTex", "m_Texture": "xray_suitcase", "m_Offset": [0, 0]}]}
class Material
{
public:
    struct ColorProperty
    {
        std::string m_Name;
        Color m_Value{1.f, 1.f, 1.f, 1.f};
        void Visit(FieldVisitor& _Visitor);
    };
    struct FloatProperty
    {
        std::string m_Name;
        float m_Value = 0.f;
        void Visit(FieldVisitor& _Visitor);
    };
    // A texture is named by text; the renderer maps names to pictures.
    struct TextureProperty
    {
        std::string m_Name;
        std::string m_Texture;
        Vec2 m_Offset{0.f, 0.f};
        void Visit(FieldVisitor& _Visitor);
    };

    void Visit(FieldVisitor& _Visitor);

    bool HasColor(std::string_view _Name) const { return FindColor(_Name) != nullptr; }
    Color GetColor(std::string_view _Name, Color _Default = Color(1.f, 1.f, 1.f, 1.f)) const;
    void SetColor(std::string_view _Name, Color _Value);

    bool HasFloat(std::string_view _Name) const { return FindFloat(_Name) != nullptr; }
    float GetFloat(std::string_view _Name, float _Default = 0.f) const;
    void SetFloat(std::string_view _Name, float _Value);

    bool HasTexture(std::string_view _Name) const { return FindTexture(_Name) != nullptr; }
    // Empty when the property was never set.
    std::string GetTexture(std::string_view _Name) const;
    void SetTexture(std::string_view _Name, std::string _Texture);
    Vec2 GetTextureOffset(std::string_view _Name) const;
    // Adds the texture property (without a picture) when it is missing.
    void SetTextureOffset(std::string_view _Name, Vec2 _Offset);

    std::string m_Name;
    std::vector<ColorProperty> m_Colors;
    std::vector<FloatProperty> m_Floats;
    std::vector<TextureProperty> m_Textures;

private:
    const ColorProperty* FindColor(std::string_view _Name) const;
    const FloatProperty* FindFloat(std::string_view _Name) const;
    const TextureProperty* FindTexture(std::string_view _Name) const;
    TextureProperty& TextureFor(std::string_view _Name);
};

} // namespace engine
