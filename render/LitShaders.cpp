/*
 * Holds the source of the scene's lighting shader and builds one program from it for each floor,
 * shadow, ring, outline or belt pattern. The programs share the vertex stage; the fragment stage
 * differs only by the PATTERN number put in front of it. Build has to succeed before the programs
 * and their uniform locations are used for drawing.
 */
#include "render/LitShaders.h"

#include <string>

namespace render
{

namespace
{
// The world position is passed on because fog and the floor tiles are worked out from it, not from
// the mesh. Normals go through their own matrix and are interpolated, which changes their length,
// so the fragment stage normalises them again. The varyings have to match those declared there, or
// the program does not link.
const char* const c_Vertex = R"(
attribute vec3 a_Position;
attribute vec3 a_Normal;
attribute vec2 a_Uv;
uniform mat4 u_ViewProj;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform vec2 u_UvOffset;
varying vec3 v_Normal;
varying vec2 v_Uv;
varying vec3 v_World;
void main()
{
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv + u_UvOffset;
    gl_Position = u_ViewProj * world;
}
)";

// The pattern changes base or alpha first, then light, glow and fog are applied to the colour
// alone. u_LightDir points towards the light and is used as given, so it has to be a unit vector.
// The ambient runs from ground to sky with n.y: a side wall (0) gets half of each. u_Fog holds the
// start and end distances, which must differ: with 10 and 30, a point 20 away has fog 0.5 and
// takes 0.2 of the fog colour, and the share stops at 0.4. For the ring, a band of 0.2 peaks at
// 0.8 of the radius.
const char* const c_Fragment = R"(
precision mediump float;
uniform vec4 u_Color;
uniform sampler2D u_Texture;
uniform float u_UseTexture;
uniform float u_Emissive;
uniform float u_Highlight;
uniform vec3 u_LightDir;
uniform vec3 u_CameraPos;
uniform vec2 u_Fog;
uniform vec3 u_FogColor;
uniform vec2 u_Pattern;
varying vec3 v_Normal;
varying vec2 v_Uv;
varying vec3 v_World;
void main()
{
    vec3 base = u_Color.rgb;
    float alpha = u_Color.a;
    if (u_UseTexture > 0.5)
    {
        // A picture scrolled past its edge (a scanner's screen) shows the screen's dark there.
        bool outside = v_Uv.x < 0.0 || v_Uv.x > 1.0 || v_Uv.y < 0.0 || v_Uv.y > 1.0;
        vec3 picture = outside ? vec3(0.05, 0.12, 0.22) : texture2D(u_Texture, v_Uv).rgb;
        base *= picture;
    }
    // Each pattern is its own program: a software rasteriser runs every branch of a shader.
#if PATTERN == 1
    // Floor tiles of u_Pattern.y units in a checker of two close shades, so that walking shows.
    vec2 cell = floor(v_World.xz / u_Pattern.y);
    vec2 inTile = fract(v_World.xz / u_Pattern.y);
    float checker = mod(cell.x + cell.y, 2.0);
    float grout = step(0.96, max(inTile.x, inTile.y));
    base *= 1.0 - 0.06 * checker - 0.1 * grout;
#elif PATTERN == 2
    // A soft round shadow: dark in the middle, fading to nothing at the quad's rim.
    alpha *= 1.0 - smoothstep(0.2, 1.0, length(v_Uv - 0.5) * 2.0);
#elif PATTERN == 3
    // A soft ring on the floor, its band u_Pattern.y of the radius wide.
    alpha *= 1.0 - smoothstep(0.0, u_Pattern.y, abs(length(v_Uv - 0.5) * 2.0 - 1.0 + u_Pattern.y));
#elif PATTERN == 4
    // A zone's glowing outline: a bright band u_Pattern.y wide along the edges over a faint fill.
    vec2 edges = min(v_Uv, 1.0 - v_Uv);
    alpha = min(1.0, alpha * mix(0.4, 1.8, 1.0 - smoothstep(0.0, u_Pattern.y, min(edges.x, edges.y))));
#elif PATTERN == 5
    // A conveyor's top: u_Pattern.y light slats along v (a whole number, so the scroll wraps unseen)
    // between dark seams wide enough to be seen moving from afar; the sides stay plain rubber. The
    // slats' edges are soft, so distant ones blend into grey instead of shimmering. The belts scroll
    // them at the speed a judged piece slides away on them.
    float across = abs(fract(v_Uv.y * u_Pattern.y) - 0.5);
    float slat = smoothstep(0.14, 0.26, across);
    float top = step(0.5, normalize(v_Normal).y);
    base *= mix(1.0, mix(0.45, 1.0, slat), top);
#endif
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, u_LightDir), 0.0);
    vec3 ambient = mix(vec3(0.3, 0.29, 0.3), vec3(0.5, 0.54, 0.62), n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient + vec3(0.66, 0.62, 0.55) * diffuse);
    lit = mix(lit, base, u_Emissive) + vec3(0.3, 0.26, 0.12) * u_Highlight;
    float fog = clamp((length(v_World - u_CameraPos) - u_Fog.x) / (u_Fog.y - u_Fog.x), 0.0, 1.0);
    gl_FragColor = vec4(mix(lit, u_FogColor, fog * 0.4), alpha);
}
)";
} // namespace

bool LitShaders::Build(std::string& _Error)
{
    for (int pattern = 0; pattern < c_PatternCount; ++pattern)
    {
        Variant& variant = m_Variants[pattern];
        // The line break ends the directive; without it the shader's first line would become part
        // of the macro.
        const std::string fragment = "#define PATTERN " + std::to_string(pattern) + "\n" + c_Fragment;
        // The order of the names gives locations 0, 1 and 2, which MeshCache::Bind relies on. The
        // first failure ends the loop and leaves the later variants unbuilt.
        if (!variant.m_Program.Build(c_Vertex, fragment.c_str(), {"a_Position", "a_Normal", "a_Uv"}, _Error))
            return false;
        GlProgram& program = variant.m_Program;
        Locations& loc = variant.m_Loc;
        // Locations belong to one program, so each variant keeps its own set. A uniform that a
        // pattern does not read, such as u_Pattern in pattern 0, may come back as -1, and setting
        // it does nothing.
        loc.m_ViewProj = program.Uniform("u_ViewProj");
        loc.m_Model = program.Uniform("u_Model");
        loc.m_NormalMatrix = program.Uniform("u_NormalMatrix");
        loc.m_UvOffset = program.Uniform("u_UvOffset");
        loc.m_Color = program.Uniform("u_Color");
        loc.m_Texture = program.Uniform("u_Texture");
        loc.m_UseTexture = program.Uniform("u_UseTexture");
        loc.m_Emissive = program.Uniform("u_Emissive");
        loc.m_Highlight = program.Uniform("u_Highlight");
        loc.m_LightDir = program.Uniform("u_LightDir");
        loc.m_CameraPos = program.Uniform("u_CameraPos");
        loc.m_Fog = program.Uniform("u_Fog");
        loc.m_FogColor = program.Uniform("u_FogColor");
        loc.m_Pattern = program.Uniform("u_Pattern");
    }
    return true;
}

} // namespace render
