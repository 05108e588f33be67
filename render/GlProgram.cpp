/*
 * Compiles and links a pair of shaders, then answers uniform lookups from a map filled on demand.
 * A GL context must be current for these calls and for the destructor, and Uniform needs a program
 * that Build has linked.
 */
#include "render/GlProgram.h"

#include <vector>

namespace render
{

namespace
{
GLuint Compile(GLenum _Stage, const char* _Source, std::string& _Error)
{
    const GLuint shader = glCreateShader(_Stage);
    glShaderSource(shader, 1, &_Source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so log.data() is a valid string even when GL reports no log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    _Error = std::string(_Stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}
} // namespace

GlProgram::~GlProgram()
{
    if (m_Program)
        glDeleteProgram(m_Program);
}

bool GlProgram::Build(const char* _Vertex, const char* _Fragment,
                      std::initializer_list<const char*> _Attributes, std::string& _Error)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, _Vertex, _Error);
    // Skipped after a failed vertex stage, which keeps that stage's message in _Error.
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, _Fragment, _Error) : 0;
    if (!vertex || !fragment)
    {
        if (vertex)
            glDeleteShader(vertex);
        return false;
    }
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vertex);
    glAttachShader(m_Program, fragment);
    GLuint location = 0;
    // Bindings take effect at the link, so they come before it; two names get locations 0 and 1.
    for (const char* name : _Attributes)
        glBindAttribLocation(m_Program, location++, name);
    glLinkProgram(m_Program);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &ok);
    if (ok)
        return true;
    char log[1024] = {};
    glGetProgramInfoLog(m_Program, sizeof(log), nullptr, log);
    _Error = std::string("program link: ") + log;
    return false;
}

GLint GlProgram::Uniform(const char* _Name)
{
    auto found = m_Uniforms.find(_Name);
    if (found != m_Uniforms.end())
        return found->second;
    const GLint location = glGetUniformLocation(m_Program, _Name);
    // A location of -1 is stored as well, so an unused name is queried once.
    m_Uniforms.emplace(_Name, location);
    return location;
}

} // namespace render
