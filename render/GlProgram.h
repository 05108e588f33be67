#pragma once

#include "render/Gl.h"

#include <string>
#include <unordered_map>

namespace render
{

// A linked GLSL ES 1.00 program with its uniform locations looked up once each.
class GlProgram
{
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Attribute names are bound to locations in their order, before linking. False with the log in
    // _Error when a stage does not compile or the program does not link.
    bool Build(const char* _Vertex, const char* _Fragment, std::initializer_list<const char*> _Attributes,
               std::string& _Error);
    void Use() const { glUseProgram(m_Program); }
    // -1 for a uniform the program does not use (setting it is then ignored by GL).
    GLint Uniform(const char* _Name);

private:
    GLuint m_Program = 0;
    std::unordered_map<std::string, GLint> m_Uniforms;
};

} // namespace render
