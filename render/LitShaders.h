#pragma once

#include "render/GlProgram.h"

namespace render
{

// The lit scene program (a directional light, sky and ground ambient, soft fog) with each fragment
// pattern compiled in, built once for every scene pass.
class LitShaders
{
public:
    // 0 none, 1 floor tiles, 2 soft blob, 3 ring, 4 zone outline, 5 conveyor slats.
    static constexpr int c_PatternCount = 6;

    struct Locations
    {
        GLint m_ViewProj = -1, m_Model = -1, m_NormalMatrix = -1, m_UvOffset = -1, m_Color = -1,
              m_Texture = -1, m_UseTexture = -1, m_Emissive = -1, m_Highlight = -1,
              m_LightDir = -1, m_CameraPos = -1, m_Fog = -1, m_FogColor = -1, m_Pattern = -1;
    };

    // False with the GL's log in _Error when a program does not build.
    bool Build(std::string& _Error);
    const GlProgram& GetProgram(int _Pattern) const { return m_Variants[_Pattern].m_Program; }
    const Locations& GetLocations(int _Pattern) const { return m_Variants[_Pattern].m_Loc; }

private:
    struct Variant
    {
        GlProgram m_Program;
        Locations m_Loc;
    };
    Variant m_Variants[c_PatternCount];
};

} // namespace render
