/*
 * Keeps a material's properties in three lists, one per kind, and looks them up by name. Getters
 * fall back to a default when the name is missing and add no entry; setters overwrite the match or
 * append a new one. The lists are separate, so a colour and a float may share a name. Where a list
 * holds a name twice, the first entry is the one both read and written.
 */
#include "engine/graphics/Material.h"

#include "engine/content/FieldVisitor.h"

namespace engine
{

namespace
{
// Properties are few per material: a linear search by name is the simplest thing that works.
template <class P> P* FindByName(std::vector<P>& _List, std::string_view _Name)
{
    // The returned pointer leads into the vector, so it holds only until an entry is added or
    // removed.
    for (P& property : _List)
        if (property.m_Name == _Name)
            return &property;
    return nullptr;
}

template <class P> const P* FindByName(const std::vector<P>& _List, std::string_view _Name)
{
    for (const P& property : _List)
        if (property.m_Name == _Name)
            return &property;
    return nullptr;
}
} // namespace

void Material::ColorProperty::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Name", m_Name);
    _Visitor.Field("m_Value", m_Value);
}

void Material::FloatProperty::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Name", m_Name);
    _Visitor.Field("m_Value", m_Value);
}

void Material::TextureProperty::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Name", m_Name);
    _Visitor.Field("m_Texture", m_Texture);
    _Visitor.Field("m_Offset", m_Offset);
}

void Material::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Name", m_Name);
    _Visitor.Field("m_Colors", m_Colors);
    _Visitor.Field("m_Floats", m_Floats);
    _Visitor.Field("m_Textures", m_Textures);
}

const Material::ColorProperty* Material::FindColor(std::string_view _Name) const
{
    return FindByName(m_Colors, _Name);
}

const Material::FloatProperty* Material::FindFloat(std::string_view _Name) const
{
    return FindByName(m_Floats, _Name);
}

const Material::TextureProperty* Material::FindTexture(std::string_view _Name) const
{
    return FindByName(m_Textures, _Name);
}

Color Material::GetColor(std::string_view _Name, Color _Default) const
{
    const ColorProperty* property = FindColor(_Name);
    return property ? property->m_Value : _Default;
}

void Material::SetColor(std::string_view _Name, Color _Value)
{
    // _Name is only a view, so a new entry gets its own string copy that outlives the caller's
    // text.
    if (ColorProperty* property = FindByName(m_Colors, _Name))
        property->m_Value = _Value;
    else
        m_Colors.push_back({std::string(_Name), _Value});
}

float Material::GetFloat(std::string_view _Name, float _Default) const
{
    const FloatProperty* property = FindFloat(_Name);
    return property ? property->m_Value : _Default;
}

void Material::SetFloat(std::string_view _Name, float _Value)
{
    if (FloatProperty* property = FindByName(m_Floats, _Name))
        property->m_Value = _Value;
    else
        m_Floats.push_back({std::string(_Name), _Value});
}

std::string Material::GetTexture(std::string_view _Name) const
{
    const TextureProperty* property = FindTexture(_Name);
    // Empty also when only an offset was set, so HasTexture can be true while this returns no
    // name.
    return property ? property->m_Texture : std::string();
}

// Gives both texture setters one shared entry per name, so an offset and a picture set in either
// order end up in the same property. The reference leads into m_Textures and must be used before
// another property is added.
Material::TextureProperty& Material::TextureFor(std::string_view _Name)
{
    if (TextureProperty* property = FindByName(m_Textures, _Name))
        return *property;
    m_Textures.push_back({std::string(_Name), std::string(), Vec2(0.f, 0.f)});
    return m_Textures.back();
}

void Material::SetTexture(std::string_view _Name, std::string _Texture)
{
    TextureFor(_Name).m_Texture = std::move(_Texture);
}

Vec2 Material::GetTextureOffset(std::string_view _Name) const
{
    const TextureProperty* property = FindTexture(_Name);
    return property ? property->m_Offset : Vec2(0.f, 0.f);
}

void Material::SetTextureOffset(std::string_view _Name, Vec2 _Offset)
{
    TextureFor(_Name).m_Offset = _Offset;
}

} // namespace engine
