#pragma once

#include <string>

namespace engine
{
class Material;
class MeshRenderer;
} // namespace engine

// A machine's screen: one material of its renderer, whose picture is both its main and its emission
// texture so that it glows with what it shows.
class MachineScreen
{
public:
    static constexpr const char* c_MainTexProperty = "_MainTex";
    static constexpr const char* c_EmissionProperty = "_EmissionMap";

    // The material at _Index of _Renderer; none without a renderer or for an index outside its list.
    static engine::Material* MaterialAt(engine::MeshRenderer* _Renderer, int _Index);
    static void Show(engine::Material& _Screen, const std::string& _Texture);
};
